/*
 * Carries the game from scene to scene and shuts it down in order. Plain changes load a scene at
 * once, while the delayed ones may first ask for an advert and wait. Leaving goes through exit(),
 * which backs up the challenge progress, saves the profile and requests the quit a second later;
 * the close handler set in awake() leads there too. The object is created on first use and marked
 * persistent, so the current stage number and mode outlast scene changes.
 */
#include "game/manager/GameManager.h"

#include <utility>

#include "engine/core/GameLoop.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/content/GameManagerPrefab.h"
#include "game/manager/Adapter.h"
#include "game/manager/GameData.h"
#include "game/manager/MESSAGE.h"
#include "game/platform/PlayerOptions.h"
#include "game/platform/Util.h"
#include "game/platform/services/AppEvents.h"
#include "game/platform/services/MoreManager.h"
#include "game/profile/PlayerInfo.h"

namespace canopy {

// Falls back to a search when the cached pointer is unset or dead, and may return null; code that
// must not create a manager, such as the close handler, uses this.
GameManager* GameManager::existing() {
    if (instance_ && instance_->alive()) return instance_;
    instance_ = engine::SceneManager::findObjectOfType<GameManager>(true);
    return instance_;
}

GameManager* GameManager::getInstance() {
    if (GameManager* gm = existing()) return gm;
    auto& root = engine::SceneManager::instantiate(content::gameManagerPrefab());
    engine::SceneManager::markPersistent(root);
    return existing();
}

void GameManager::awake() {
    isQuitting = false;
    instance_ = this;
    gameMode = GameMode::Normal;
    // The player's interface size and keys, as kept.
    PlayerOptions::apply();
    // Closing the window or a termination signal quits in order; asked again while that runs
    // (everything is saved by then), it quits at once.
    engine::GameLoop::setCloseHandler([] {
        // The handler captures nothing and looks the manager up at each call, so it holds no
        // pointer that could go stale. Without a manager the quit is requested straight away.
        GameManager* gm = existing();
        if (gm && !gm->isExiting()) {
            gm->exit();
            return;
        }
        if (gm) quitThroughExit = true;
        engine::GameLoop::requestQuit();
    });
}

void GameManager::start() {
    GameData* data = gameObject().getComponent<GameData>();
    // The tuning data on this same object comes first; the shared instance is the fallback.
    if (!data) data = GameData::getInstance();
    if (data) engine::Physics2D::setGravity({0, data->GravitySetting});
}

void GameManager::onDestroy() {
    isQuitting = true;
    // A manager that has been replaced must not remove the pointer and close handler of its
    // successor.
    if (instance_ == this) {
        instance_ = nullptr;
        engine::GameLoop::setCloseHandler(nullptr);
    }
}

void GameManager::onApplicationPause(bool paused) {
    // Coming back from the background counts as an app activation.
    if (paused) return;
    // Activation needs the event service running, so when it is not, the call is handed to init()
    // as its callback.
    if (AppEvents::isInitialized())
        AppEvents::activateApp();
    else
        AppEvents::init([] { AppEvents::activateApp(); });
}

void GameManager::gotoMain() { engine::SceneManager::load("MainScene"); }

void GameManager::gotoStage(int stageNumber) {
    // For a stage that does not exist nothing loads and nowStageNumber keeps its value.
    if (!isExistStage(stageNumber)) return;
    nowStageNumber = stageNumber;
    engine::SceneManager::load("StageScene");
}

void GameManager::gotoMain(float delayTime) {
    PlayerInfo* profile = PlayerInfo::getInstance();
    // The advert and the delay are for profiles with a review count of 0 and no purchase; others,
    // and a game without a profile, change scene at once.
    if (!profile || profile->getReviewCount() != 0 || profile->isPurchase()) {
        gotoMain();
        return;
    }
    // The number is ignored here, because the toMain branch drops its argument.
    startSequence(delayedChange(999, delayTime, true));
}

void GameManager::gotoStage(int stageNumber, float delayTime) {
    PlayerInfo* profile = PlayerInfo::getInstance();
    if (!profile || profile->getReviewCount() != 0 || profile->isPurchase()) {
        gotoStage(stageNumber);
        return;
    }
    startSequence(delayedChange(stageNumber, delayTime, false));
}

engine::Sequence GameManager::delayedChange(int stageNumber, float delay, bool toMain) {
    if (Adapter* bus = Adapter::getInstance()) bus->send(MESSAGE::ADMOB_FULL);
    nextSceneFunction next;
    if (toMain)
        next = [this](int) { gotoMain(); };
    else
        next = [this](int n) { gotoStage(n); };
    // Real time: the advert (and a paused game) must not hold the change back.
    co_await engine::waitRealtime(delay);
    // Set before the load, so that a game paused or slowed at this point does not carry its time
    // scale into the next scene.
    engine::Time::setTimeScale(1);
    next(stageNumber);
}

void GameManager::gotoMapTool() { engine::SceneManager::load("MapToolScene"); }

void GameManager::gotoMoreGames() {
    MoreManager::LoadMoreGameScene([] { engine::SceneManager::load("MainScene"); });
}

void GameManager::changeMain(GameMode mode) {
    // Choosing the current mode again does nothing at all, not even the change to the main scene.
    if (mode == gameMode) return;
    gameMode = mode;
    nowStageNumber = 0;
    // The profile keeps the mode played last; like every saved value it is written at once.
    if (PlayerInfo* profile = PlayerInfo::existing()) profile->save();
    gotoMain();
}

std::string GameManager::getNowScene() const { return engine::SceneManager::activeName(); }

void GameManager::exit() {
    // A second call while the first is running would save again and start another quit sequence.
    if (exiting_) return;
    exiting_ = true;
    savePrefab();
    if (PlayerInfo* profile = PlayerInfo::getInstance()) {
        for (GameMode m : {GameMode::Normal, GameMode::Hard, GameMode::Strong, GameMode::Wind})
            profile->getModeStars(m);
        profile->save();
    }
    startSequence(quitAfterSave());
}

engine::Sequence GameManager::quitAfterSave() {
    // Real time, so the quit also comes when the game is paused with its time scale at 0.
    co_await engine::waitRealtime(1.0);
    quitThroughExit = true;
    engine::GameLoop::requestQuit();
}

// Keeps one backup number per mode in the settings store, apart from the profile. It normally just
// rises: with a valid 40 stored, a current 12 leaves it at 40 and a current 41 replaces it.
void GameManager::savePrefab() {
    PlayerInfo* profile = PlayerInfo::getInstance();
    if (!profile) return;
    const std::array<std::pair<const char*, GameMode>, 4> backups{
        {{"CSN", GameMode::Normal}, {"CSH", GameMode::Hard}, {"CSW", GameMode::Wind}, {"CSS", GameMode::Strong}}};
    for (const auto& [key, mode] : backups) {
        const int current = profile->getChallengeStageNumber(mode);
        // A stored number past the last stage is no backup of anything: replace it.
        const int stored = engine::SettingsStore::getInt(key);
        if (!engine::SettingsStore::hasKey(key) || current >= stored || stored > PlayerInfo::kMaxChallengeStage)
            engine::SettingsStore::setInt(key, current);
    }
    engine::SettingsStore::save();
}

// Tries the player's language, then English, and gives nullopt when neither exists. With code "ko"
// the picture "title" is sought as Png/title_ko, then Png/title_en. The name counts for pictures
// alone; texts are found by language code.
std::optional<std::string> GameManager::getLangugeFileName(FILETTYPE type, const std::string& name) {
    const std::string code = Util::GetLangugeTrimCode();
    if (type == FILETTYPE::Png) {
        const std::string base = "Png/" + name + "_";
        if (engine::Resources::pictureExists(base + code)) return base + code;
        if (engine::Resources::pictureExists(base + "en")) return base + "en";
        return std::nullopt;
    }
    if (engine::Resources::textExists("Tex/" + code)) return "Tex/" + code;
    if (engine::Resources::textExists("Tex/en")) return std::string("Tex/en");
    return std::nullopt;
}

std::string GameManager::cut3CountString(const std::string& text) {
    const std::size_t n = text.size();
    if (n < 3) return text;
    // The leftover characters come first, so groups of three line up from the right: "1234567" has
    // r = 1 and becomes "1 234 567".
    const std::size_t r = n % 3;
    std::string out = text.substr(0, r);
    for (std::size_t i = r; i < n; i += 3) {
        // A length that is a multiple of three starts with a whole group, not a space.
        if (!out.empty()) out += ' ';
        out += text.substr(i, 3);
    }
    return out;
}

}  // namespace canopy
