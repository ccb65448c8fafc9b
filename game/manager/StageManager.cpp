/*
 * Runs one play of a stage, from building the map to recording the result. Throws, collected
 * targets and exits feed counters; when these show the turn is over, a sequence waits for the
 * objects to come to rest and then starts the clear or the fail sequence, which opens the matching
 * popup. State changes go through setState, whose entry actions set game time, wake the physics
 * objects or save the stars. Sequences span many frames, so they hold objects by Ref and test them
 * again after waiting. Items, wind, score and screen fitting hang on the same object.
 */
#include "game/manager/StageManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraPinchToZoom.h"
#include "game/camera/CameraShake.h"
#include "game/manager/Adapter.h"
#include "game/manager/EditInformation.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"
#include "game/manager/SoundManager.h"
#include "game/manager/StageUIManager.h"
#include "game/monkeys/Monkey.h"
#include "game/objects/Background.h"
#include "game/objects/Brick.h"
#include "game/objects/EffectPool.h"
#include "game/objects/IndexSetting.h"
#include "game/objects/ShootingTree.h"
#include "game/objects/Target.h"
#include "game/platform/ItemIntroduction.h"
#include "game/platform/services/Analytics.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/ProfileTransaction.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplaySession.h"

namespace canopy {

using engine::SceneManager;
using engine::Sequence;
using engine::Time;
using STAGE_POP = StageUIManager::STAGE_POP;

namespace {
constexpr float kMaxAspect = 21.0f / 9.0f;  // the letterbox limits of the screen fitting
constexpr float kMinAspect = 4.0f / 3.0f;

void playSound(EffectSound s) {
    if (auto* sound = SoundManager::getInstance()) sound->usingEffectSound(s);
}

// A linear search over the ids already handled; it is what makes repeated reports of one target,
// bonus or monkey count once.
bool contains(const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); }

struct ModeEvent {
    const char* enter;
    const char* enterParam;
    const char* cont;
    const char* contParam;
};
// Gives the analytics event names and parameter names for entering and for continuing a stage. Any
// mode without a case of its own, Normal included, falls to the default row.
ModeEvent modeEvent(GameMode m) {
    switch (m) {
        case GameMode::Hard:
            return {"HardStageEnter", "HStageNo", "HardContinueEnter", "HContinueStageNo"};
        case GameMode::Strong:
            return {"StrongStageEnter", "SStageNo", "StrongContinueEnter", "SContinueStageNo"};
        case GameMode::Wind:
            return {"WindStageEnter", "WStageNo", "WindContinueEnter", "WContinueStageNo"};
        default:
            return {"StageEnter", "StageNo", "ContinueEnter", "ContinueStageNo"};
    }
}

// Falls back to Normal when there is no game manager.
GameMode currentMode() {
    GameManager* gm = GameManager::existing();
    return gm ? gm->getGameMode() : GameMode::Normal;
}
}  // namespace

// The names stand in the numeric order of StageState, so a new state needs its name at the same
// position and a larger bound below; a value outside the range gives UNKNOWN.
std::string_view StageManager::stateName(StageState s) {
    static constexpr std::string_view names[] = {"START", "PLAY", "CLEAR", "FAIL", "GOON", "RESULT"};
    int i = static_cast<int>(s);
    return i >= 0 && i < 6 ? names[i] : "UNKNOWN";
}

StageManager* StageManager::getInstance() {
    if (instance_ && instance_->alive()) return instance_;
    instance_ = SceneManager::findObjectOfType<StageManager>();
    return instance_;
}

void StageManager::awake() { instance_ = this; }

void StageManager::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

bool StageManager::isMapToolMode() const { return EditInformation::getInstance() != nullptr; }

// The order matters: the map is created before the monkeys are set and the bricks collected, and
// the stage number is set before the analytics event, the wind and the tutorial check read it.
void StageManager::start() {
    engine::Input::setMultiTouchEnabled(true);
    canvasScaler = SceneManager::active().findObjectOfType<engine::CanvasScaler>();
    tree = SceneManager::findObjectOfType<ShootingTree>();
    goonCount = 0;
    nowGetBonus = 0;
    GameMode mode = currentMode();

    if (!isMapToolMode()) {
        setAllTargetsNumber(GameManager::createMap(GameManager::nowStageNumber));
        // A map without targets ends the setup here, so no monkeys are set, no bricks are
        // collected and no music starts.
        if (allTargetsNumber == 0) {
            engine::Log::error("Targets Null");
            return;
        }
        if (tree) tree->setMonkeys();
        setNowStageNumber(GameManager::nowStageNumber);
        changeResolution();
        startSequence(ironLock());
        // A watched replay is not a play of the stage.
        Adapter* bus = ReplaySession::watching() ? nullptr : Adapter::getInstance();
        if (bus) {
            ModeEvent e = modeEvent(mode);
            bus->send(MESSAGE::FIREBASE_EVENT, e.enter, e.enterParam, std::to_string(stageNumber));
        }
        if (mode == GameMode::Wind) windSetting(stageNumber);
        if (mode == GameMode::Strong) strongSetting();
    } else {
        // The map tool plays the stage laid out in the scene.
        EditInformation* info = EditInformation::getInstance();
        if (GameManager* gm = GameManager::getInstance()) gm->freezeIronObject();
        if (tree) tree->setMonkeys();
        setAllTargetsNumber(static_cast<int>(SceneManager::findAllWithTag("TargetObject").size()));
        setNowStageNumber(info->StageNumber);
        setScores(info->TwoStarScore, info->ThreeStarScore);
        startSequence(ironLock());
    }

    // Collected once, after the map exists. The stop check and the items walk this list later and
    // skip the bricks that are gone by then.
    for (Brick* b : SceneManager::active().findObjectsOfType<Brick>()) bricks.emplace_back(b);

    // The HUD shows the first monkey's skill from the first frame, not an empty frame until
    // the monkey is loaded into the band.
    if (StageUIManager* hud = StageUIManager::getInstance(); hud && tree)
        hud->setNowMonkeySkilUI(0, tree->getMonkeysLength());

    PlayerInfo* profile = PlayerInfo::getInstance();
    if (profile && profile->getIsBgm())
        if (auto* sound = SoundManager::getInstance()) sound->onBgm();

    // The tutorial opens on its stages in Normal mode: stage 1 every time, the others until
    // they have stars. A watched replay opens it when its play did.
    if (const Replay* replay = ReplaySession::current()) {
        if (replay->tutorial)
            if (auto* ui = StageUIManager::getInstance()) ui->openPopup(STAGE_POP::TUTORIAL);
        // The flag comes from the recording, not from the watcher's own stars, so the replay opens
        // with the same popup as the play it repeats.
        isTutorialStage = replay->tutorial;
        return;
    }
    if (isMapToolMode() || mode != GameMode::Normal) return;
    // With stage 7 on the tutorial list, the popup opens while the profile holds no stars for it
    // and stays away after the first clear. Without a profile there are no stars to check, so it
    // opens.
    if (stageNumber != 1 && profile && profile->getStar(stageNumber, mode) > 0) return;
    GameData* data = GameData::getInstance();
    if (!data) return;
    const auto& tut = data->tutorialStageNumber;
    if (std::find(tut.begin(), tut.end(), stageNumber) != tut.end()) {
        if (auto* ui = StageUIManager::getInstance()) ui->openPopup(STAGE_POP::TUTORIAL);
        isTutorialStage = true;
    }
}

// Waits in real time, so a stopped or changed time scale does not delay the freeze; the half
// second lets the new map run briefly first.
Sequence StageManager::ironLock() {
    co_await engine::waitRealtime(0.5);
    if (GameManager* gm = GameManager::getInstance()) gm->freezeIronObject();
}

void StageManager::update() {
    // The first press anywhere starts play; the entry actions of PLAY then run once, through
    // setState.
    if (state == StageState::START && engine::Input::getMouseButtonDown(0)) setState(StageState::PLAY);

    if (GameManager* gm = GameManager::existing()) {
        if (engine::CanvasScaler* scaler = canvasScaler.get()) {
            engine::Vec2 res = scaler->referenceResolution;
            // Compares the squared distance, so a difference below about 0.00001 units counts as
            // no change. The new size is stored before refitting, so the fitting runs once per
            // change and not in every frame.
            if ((res - gm->cnavasResolution).sqrLength() >= 1e-10f) {
                gm->cnavasResolution = res;
                changeResolution();
            }
        }
    }

    // A touch that begins while something is selected in the UI ends the update here, even when
    // the selection is no button, so the back key is not looked at in that frame.
    auto* events = engine::EventSystem::current();
    if (events && events->currentSelectedGameObject() && engine::Input::touchCount() > 0 &&
        engine::Input::getTouch(0).phase == engine::TouchPhase::Began) {
        engine::GameObject* sel = events->currentSelectedGameObject();
        auto* rect = sel->getComponent<engine::RectTransform>();
        if (rect && sel->getComponentInChildren<engine::Button>()) startSequence(pressAnimation(rect));
        return;
    }

    // The back key is asked for last, after the popup and state checks, so it is taken only when
    // the pause popup can really open.
    StageUIManager* ui = StageUIManager::getInstance();
    if (ui && ui->getNowPopUp() == STAGE_POP::NONE && state == StageState::PLAY && engine::Input::takeBackKey())
        ui->openPopup(STAGE_POP::PAUSE);
}

// Losing focus does nothing here; the pause popup opens when focus returns, so the player comes
// back to a paused stage. An open popup or a state other than PLAY is left alone.
void StageManager::onApplicationFocus(bool focused) {
    if (!focused) return;
    StageUIManager* ui = StageUIManager::getInstance();
    if (ui && ui->getNowPopUp() == STAGE_POP::NONE && state == StageState::PLAY) ui->openPopup(STAGE_POP::PAUSE);
}

// Setting the current state again is ignored, so the entry actions in changeState run once per
// real change.
void StageManager::setState(StageState s) {
    if (s == state) return;
    state = s;
    changeState();
}

void StageManager::changeState() {
    switch (state) {
        case StageState::PLAY: {
            StageUIManager* ui = StageUIManager::getInstance();
            // An open tutorial keeps the time scale it has; game time is not started behind it.
            if (!ui || ui->getNowPopUp() != STAGE_POP::TUTORIAL) Time::setTimeScale(GameData::timeScale);
            if (tree) tree->setCurMonkey(0);
            // Until play starts the bricks and targets wait without this call. It runs again when
            // a continue brings the stage back to PLAY. Bricks tagged SubObject are left out.
            for (Brick* b : SceneManager::active().findObjectsOfType<Brick>())
                if (b->gameObject().tag != "SubObject") b->onColliderAndRigidbody();
            for (Target* t : SceneManager::active().findObjectsOfType<Target>()) t->onColliderAndRigidbody();
            // Adding nothing still redraws the score and the stars, so the HUD is right from the
            // first moment of play.
            addScore(0);
            break;
        }
        case StageState::GOON:
            Time::setTimeScale(0);
            break;
        case StageState::RESULT: {
            Time::setTimeScale(0);
            ReplayRecorder::stageResult();
            // Neither the map tool's test play nor a watched replay is the player's progress.
            if (isMapToolMode() || ReplaySession::watching()) break;
            // The target count is tested here because getStar gives zero only in FAIL and GOON,
            // and the state is already RESULT. Without the test a failed stage would earn at least
            // one star.
            int stars = nowGetTargets >= allTargetsNumber ? getStar() : 0;
            if (nowGetTargets >= allTargetsNumber && stars > 0) {
                if (PlayerInfo* profile = PlayerInfo::getInstance()) {
                    // The stars, the clear count and the next challenge stage in one write.
                    ProfileTransaction clear(*profile);
                    GameMode mode = currentMode();
                    profile->setStar(stageNumber, stars, mode);
                    // Only clearing the furthest stage opens the next one: with the challenge at
                    // 12, clearing 12 moves it to 13, while clearing 5 again leaves it at 12.
                    if (profile->getChallengeStageNumber(mode) == stageNumber)
                        profile->setChallengeStageNumber(stageNumber + 1, mode);
                    clear.commit();
                }
            }
            break;
        }
        default:
            break;
    }
}

void StageManager::setAllTargetsNumber(int number) {
    allTargetsNumber = number;
    if (auto* ui = StageUIManager::getInstance()) ui->changeBananaImageText(number, 0);
}

void StageManager::setNowStageNumber(int number) {
    stageNumber = number;
    if (auto* ui = StageUIManager::getInstance()) ui->changeStageImageText(number);
}

// The id is listed at the touch, while the count rises about a second later in play. So targetsID
// can be ahead of nowGetTargets, and the code that decides the turn looks at both.
void StageManager::getTargets(int id) {
    if (contains(targetsID, id)) return;
    playSound(EffectSound::GetTarget);
    startSequence(countTarget());
    targetsID.push_back(id);
}

Sequence StageManager::countTarget() {
    // A target collected outside play (one that falls into a kill zone while the fail sequence
    // runs) counts at once and changes no state: left uncounted, a clear after a continue would
    // show "Stage Clear!" and record nothing.
    if (state != StageState::PLAY) {
        nowGetTargets++;
        if (auto* ui = StageUIManager::getInstance()) ui->changeBananaImageText(allTargetsNumber, nowGetTargets);
        co_return;
    }
    // The delay is in game time. The state may change during it, which is why it is read again
    // below before a clear is declared.
    co_await engine::waitSeconds(1.0);
    nowGetTargets++;
    if (auto* ui = StageUIManager::getInstance()) ui->changeBananaImageText(allTargetsNumber, nowGetTargets);
    // A count that ends after the turn was decided changes no state either.
    if (nowGetTargets >= allTargetsNumber && !isStopChacking && state == StageState::PLAY) {
        startStopCheck();
        setState(StageState::CLEAR);
    }
}

void StageManager::getBonusPoints(int id) {
    if (contains(bonusID, id)) return;
    playSound(EffectSound::GetBonus);
    bonusID.push_back(id);
    nowGetBonus++;
}

// Ends the turn when enough monkeys have left, or at the first new exit after every target was
// counted. Exits outside PLAY are ignored, and so is a second report of the same id.
void StageManager::exitMonkey(int id) {
    if (state != StageState::PLAY) return;
    // Zero means not counted yet, so the monkeys are counted at the first exit. A continue sets
    // the number itself, and this block is then skipped.
    if (maxMonkey == 0) {
        maxMonkey = static_cast<int>(SceneManager::findAllWithTag("Monkey").size());
        monkeyID.clear();
    }
    if (contains(monkeyID, id)) return;
    monkeyID.push_back(id);
    nowMonkey++;
    if ((nowMonkey >= maxMonkey || nowGetTargets >= allTargetsNumber) && !isStopChacking) startStopCheck();
}

// The flag is raised before the sequence is started, so another exit or target count arriving
// meanwhile cannot start a second check.
void StageManager::startStopCheck() {
    isStopChacking = true;
    startSequence(objectAllStopChack());
}

// Each pass assumes rest, and a single mover takes that back: a brick faster than 0.1, a sub
// object faster than 0.02, or a monkey still in THOW or COLL. An open popup also holds the
// decision back. Bodies are looked at about once a second of game time, until a pass finds rest,
// the skip is used or the wait limit is reached.
Sequence StageManager::objectAllStopChack() {
    StageUIManager* ui = StageUIManager::getInstance();
    if (ui) ui->offItemButtons();
    int repeat = 0;
    bool allStop = false;
    isStopChacking = true;
    std::vector<engine::Ref<engine::GameObject>> monkeys, subs;
    for (auto* g : SceneManager::findAllWithTag("Monkey")) monkeys.emplace_back(g);
    for (auto* g : SceneManager::findAllWithTag("SubObject")) subs.emplace_back(g);

    while (!allStop) {
        allStop = true;
        for (auto& b : bricks) {
            if (!b) continue;
            if (auto* body = b->gameObject().getComponent<engine::Rigidbody2D>(); body && body->speed() > 0.1f)
                allStop = false;
        }
        for (auto& s : subs) {
            if (!s) continue;
            if (auto* body = s->getComponent<engine::Rigidbody2D>(); body && body->speed() > 0.02f) allStop = false;
        }
        for (auto& m : monkeys) {
            if (!m) continue;
            if (auto* monkey = m->getComponent<Monkey>()) {
                auto st = monkey->getState();
                if (st == Monkey::MonkeyState::THOW || st == Monkey::MonkeyState::COLL) allStop = false;
            }
        }
        ui = StageUIManager::getInstance();
        if (ui && ui->getNowPopUp() != STAGE_POP::NONE) allStop = false;
        repeat++;
        if (!isSkipusing) {
            co_await engine::waitSeconds(1.0);
            ui = StageUIManager::getInstance();
            // The skip button appears only after the first wait, and the popup is fetched afresh
            // because the UI may have changed during it.
            if (!isSkipusing && ui) ui->onSkipButton();
        }
        GameData* data = GameData::getInstance();
        // The limit is counted in passes: with a setting of 8, the eighth pass ends the wait even
        // if something still moves or a popup is open. Without game data there is no limit, only
        // rest or the skip.
        if (isSkipusing || (data && data->MaxWaitTimeSetting <= static_cast<float>(repeat))) allStop = true;
    }
    isStopChacking = false;
    // Targets touched but not yet counted are enough for a clear. With three targets, two counted
    // and the third touched half a second ago, nowGetTargets is 2 but targetsID holds 3, so the
    // stage is cleared.
    if (nowGetTargets < allTargetsNumber && static_cast<int>(targetsID.size()) < allTargetsNumber)
        startSequence(failSequence());
    else
        startSequence(clearSequence());
    ui = StageUIManager::getInstance();
    if (ui) ui->offSkipbutton();
}

// Monkeys still IDLE were not thrown and earn a bonus. The state may already be CLEAR when the
// last target's count decided the turn, hence the test first.
Sequence StageManager::clearSequence() {
    if (state != StageState::CLEAR) setState(StageState::CLEAR);
    std::vector<engine::Ref<Monkey>> idle;
    if (tree) {
        for (int i = 0; i < tree->getMonkeysLength(); ++i) {
            Monkey* m = tree->getMonkey(i);
            if (m && m->getState() == Monkey::MonkeyState::IDLE) idle.emplace_back(m);
        }
    }
    int n = static_cast<int>(idle.size());
    if (isSkipusing) {
        // The skip gives the whole bonus at once, the same 100000 per monkey that
        // addAllMonkeyScore pays out in steps.
        addScore(n * 100000);
    } else {
        startSequence(addAllMonkeyScore(n));
        for (auto& m : idle)
            if (m) m->exit();
        co_await engine::waitSeconds(2.0);
    }
    while (!isAddAllScoreEnd && !isSkipusing) co_await engine::waitSeconds(1.0);
    // The clear was decided on the targets touched; the last second's counts finish before the
    // banner stops game time, or the result would record no stars.
    const int touched = std::min(allTargetsNumber, static_cast<int>(targetsID.size()));
    while (nowGetTargets < touched) co_await engine::nextFrame();
    if (auto* ui = StageUIManager::getInstance()) ui->openPopup(STAGE_POP::CLEAR);
}

// With the skip used, the popup comes after one frame instead of a second.
Sequence StageManager::failSequence() {
    if (state != StageState::FAIL) setState(StageState::FAIL);
    if (isSkipusing)
        co_await engine::nextFrame();
    else
        co_await engine::waitSeconds(1.0);
    if (auto* ui = StageUIManager::getInstance()) ui->openPopup(STAGE_POP::FAIL);
}

// Pays 20 steps of 5000 for each monkey, one step per physics step: two monkeys give 40 steps and
// 200000 points. For zero monkeys the loop is empty and the end flag, which clearSequence waits
// for, is set straight away.
Sequence StageManager::addAllMonkeyScore(int allMonkey) {
    for (int i = 0; i < 20 * allMonkey; ++i) {
        addScore(5000);
        co_await engine::nextPhysicsStep();
    }
    isAddAllScoreEnd = true;
}

// The count stays a valid index into needGoonGold: with ten prices the highest value is 9, and
// later continues keep the last price. Without game data the same 9 is used.
void StageManager::setGoOnCount(int count) {
    GameData* data = GameData::getInstance();
    int cap = data ? static_cast<int>(data->needGoonGold.size()) - 1 : 9;
    goonCount = std::min(count, cap);
}

// Begins a new turn on the same map. Score, collected targets and bonuses are kept; only the
// monkey counts and the turn's flags are reset.
void StageManager::goonStage() {
    monkeyID.clear();
    nowMonkey = 0;
    // A fixed count keeps exitMonkey from counting the tagged monkeys again: the second new exit
    // ends this turn.
    maxMonkey = 2;
    isStopChacking = false;
    isSkipusing = false;
    addGuideLineScale(false);
    if (tree) tree->setMonkeys();
    // The monkeys are set before this, because entering PLAY makes the first one current.
    if (state != StageState::PLAY) setState(StageState::PLAY);
    playSound(EffectSound::GoOn);
    if (auto* ui = StageUIManager::getInstance()) ui->onItemButtons();
    logContinueEvent();
}

void StageManager::logContinueEvent() {
    // The continue event goes to the analytics service directly, not through the bus.
    ModeEvent e = modeEvent(currentMode());
    Analytics::logEvent(e.cont, {{e.contParam, std::to_string(stageNumber)}, {"Continue", std::int64_t{goonCount}}});
}

void StageManager::pause() { Time::setTimeScale(0); }

// Returns to the game's own time scale, which need not be 1.
void StageManager::resume() { Time::setTimeScale(GameData::timeScale); }

void StageManager::pauseButton() {
    if (state != StageState::PLAY) return;
    if (auto* ui = StageUIManager::getInstance()) {
        ui->openPopup(STAGE_POP::PAUSE);
        playSound(EffectSound::Button);
    }
}

// Fits the camera and the background to the canvas. The size is first held between the two aspect
// limits: 2000 by 720 is treated as 1680 by 720, and 1280 by 1024 as 1280 by 960.
void StageManager::changeResolution() {
    engine::Vec2 ref{1280, 720};
    if (auto* scaler = SceneManager::active().findObjectOfType<engine::CanvasScaler>())
        ref = scaler->referenceResolution;
    float rx = ref.x, ry = ref.y, h = ry;
    if (rx / ry > kMaxAspect)
        rx = ry * kMaxAspect;
    else if (rx / ry < kMinAspect)
        h = rx / kMinAspect;
    float aspect = rx / h;
    engine::Camera* cam = engine::Camera::main();
    CameraPinchToZoom* zoomer = cam ? cam->getComponent<CameraPinchToZoom>() : nullptr;
    Background* background = SceneManager::active().findObjectOfType<Background>();
    // Up to 16:9 the zoom limit is fixed at 5.25, or 6.75 below 3:2, so 1280 by 960 gets 6.75. The
    // background keeps its normal size.
    if (aspect <= 16.0f / 9.0f) {
        float zoom = 5.25f;
        if (aspect < 1.5f) {
            for (IndexSetting* idx : SceneManager::active().findObjectsOfType<IndexSetting>()) {
                // Only ground objects with this index are changed, and only their second child: it
                // is stretched to 1.6 times its height and moved down for the larger view.
                if (idx->Index != 26 || idx->gameObject().tag != "GroundObject") continue;
                if (engine::Transform* c1 = idx->transform().child(1)) {
                    c1->setLocalScale({1, 1.6f, 1});
                    c1->setLocalPosition({0, -0.8f, 0});
                }
            }
            zoom = 6.75f;
        }
        if (zoomer) {
            zoomer->maxZoom = zoom;
            if (aspect < 1.5f) zoomer->setSize(zoom);
        } else if (cam) {
            // Without a zoom controller the camera starts fully zoomed out, at the limit.
            cam->orthographicSize = zoom;
        }
        if (background) background->transform().setLocalScale({1, 1, 0});
    } else {
        // Wider screens get a smaller limit: a width of 1600 gives 5.25 - 4 * 0.25 = 4.25. The
        // background is stretched by the same ratio, here 1.25 across.
        float z = 5.25f - 4.0f * (rx / 1280.0f - 1.0f);
        if (zoomer) zoomer->maxZoom = z;
        if (background) background->transform().setLocalScale({rx / 1280.0f, h / 720.0f, 0});
        // Only ever lowers the size, so a camera already zoomed in further stays as it is.
        if (cam && z < cam->orthographicSize) cam->orthographicSize = z;
    }
}

// Shrinks the button by 0.05 in five steps and grows it back. It waits in real time, so it also
// runs while a popup has stopped game time. The button may vanish with its popup, so the Ref is
// tested after each wait.
Sequence StageManager::pressAnimation(engine::Ref<engine::RectTransform> rect) {
    // One animation at a time: a second one would take the half-shrunk scale as its starting size
    // and leave the button smaller.
    if (isButtonAnimPlaying || !rect) co_return;
    isButtonAnimPlaying = true;
    engine::Transform& t = rect->transform();
    float s = t.localScale().x;
    for (int i = 0; i < 5; ++i) {
        engine::Vec3 sc = t.localScale();
        t.setLocalScale({sc.x - 0.01f, sc.y - 0.01f, sc.z - 0.01f});
        co_await engine::waitRealtime(0.01);
        if (!rect) co_return;
    }
    // Exact values are set at the turning point and at the end, so rounding in the small steps
    // does not add up over many presses.
    t.setLocalScale({s - 0.05f, s - 0.05f, s - 0.05f});
    for (int i = 0; i < 5; ++i) {
        engine::Vec3 sc = t.localScale();
        t.setLocalScale({sc.x + 0.01f, sc.y + 0.01f, sc.z + 0.01f});
        co_await engine::waitRealtime(0.01);
        if (!rect) co_return;
    }
    t.setLocalScale({s, s, s});
    isButtonAnimPlaying = false;
}

void StageManager::addScore(int score) {
    nowScore += score;
    if (auto* ui = StageUIManager::getInstance()) {
        ui->changeScoreImageText(nowScore);
        ui->setStar(starsFor(nowScore));
    }
}

void StageManager::setScores(int two, int three) {
    twoStarScore = two;
    threeStarScore = three;
}

// The three-star limit is tested first and both limits are inclusive. With limits of 30000 and
// 50000, a score of 29999 gives one star, 30000 two and 50000 three; the result is never zero.
int StageManager::starsFor(int score) const {
    if (score >= threeStarScore) return 3;
    if (score < twoStarScore) return 1;
    return 2;
}

// Also redraws the stars, so asking for them in FAIL or GOON empties the display.
int StageManager::getStar() {
    int stars = (state == StageState::FAIL || state == StageState::GOON) ? 0 : starsFor(nowScore);
    if (auto* ui = StageUIManager::getInstance()) ui->setStar(stars);
    return stars;
}

namespace {
// A band covers the stages up to and including lastStage; the table must stay in rising order, as
// the search takes the first that fits. The last entry catches every higher number.
struct WindBand {
    int lastStage;
    float angleFrom, angleTo, low, high;
};
// By stage number: the wind's angle above or below the horizon (degrees) and its strength.
constexpr WindBand kWindBands[] = {
    {10, 15, 30, 40, 50},  {30, 15, 35, 40, 60},       {60, 20, 35, 50, 60},  {100, 20, 40, 50, 70},
    {150, 20, 40, 60, 70}, {200, 20, 40, 60, 80},      {250, 25, 45, 70, 80}, {300, 25, 45, 70, 90},
    {400, 25, 45, 80, 90}, {INT_MAX, 25, 45, 80, 100},
};
}  // namespace

void StageManager::windSetting(int _stageNumber) {
    // The wind has a generator of its own: what else draws random numbers (idle animations,
    // exits, effects) never changes the wind a seed gives.
    engine::RandomStream& random = engine::Random::stream("wind");
    float sign = random.range(0, 9) % 2 == 1 ? 1.0f : -1.0f;
    const WindBand* band = &kWindBands[0];
    // Stage 10 stops at the first band, stage 11 at the second, and 401 runs through to the last.
    for (const WindBand& b : kWindBands) {
        band = &b;
        if (_stageNumber <= b.lastStage) break;
    }
    float angle = random.range(band->angleFrom, band->angleTo);
    windPower = random.range(band->low, band->high);
    // A launcher in the middle of the field gets only a breeze.
    if (tree && std::fabs(tree->transform().position().x) < 0.5f) windPower = random.range(10.0f, 30.0f);
    // Applied after the random draws, so an override replaces the result without changing how many
    // numbers the stream has given. The sign is split from the angle, because the code below joins
    // them again.
    if (windOverride) {
        sign = windOverride->angle < 0 ? -1.0f : 1.0f;
        angle = std::fabs(windOverride->angle);
        windPower = windOverride->power;
    }
    windAngle = sign * angle;
    GameData* data = GameData::getInstance();
    const float low = data ? data->WindMinSetting : 0, high = data ? data->WindMaxSetting : 0;
    const float rad = angle * 3.14159265f / 180.0f;
    // The wind blows towards positive x, and the sign picks up or down: 30 degrees with a negative
    // sign gives the direction (0.87, -0.5) before the strength is applied.
    v2Wind = engine::Vec2{std::cos(rad), sign * std::sin(rad)} * (low + (high - low) * windPower);
    if (auto* ui = StageUIManager::getInstance()) ui->windModeSetting();
}

// Pays for an item from the stock, else with gold, and starts its effect. Each outcome is noted
// for the replay, in the order the items were asked for, so a watched replay can take the same
// branch from nextDecision without touching the watcher's profile.
void StageManager::useItem(int itemNumber) {
    const std::string& scene = SceneManager::active().name();
    if (scene != "StageScene" && scene != "MapToolScene") return;
    // Outside PLAY an item is still accepted while the tree is IDLE, for example before the first
    // press.
    if (state != StageState::PLAY && !(tree && tree->getState() == ShootingTree::TreeState::IDLE)) return;
    // The number becomes an enum value and an index into the prices, so anything but 0 to 2 is
    // turned away before either use.
    if (itemNumber < 0 || itemNumber > 2) return;
    playSound(EffectSound::Button);
    const ITEM item = static_cast<ITEM>(itemNumber);
    PlayerInfo* profile = PlayerInfo::getInstance();
    StageUIManager* ui = StageUIManager::getInstance();
    // Shared by the paid, the stocked and the replayed use, so the three cannot differ in what the
    // item does. It is called before this method returns, so capturing the locals by reference
    // holds.
    auto run = [&] {
        if (ui && ItemIntroduction::firstUse(itemNumber)) ui->introduceItem(itemNumber);
        switch (item) {
            case ITEM::EarthQuake:
                startSequence(earthQuake());
                break;
            case ITEM::SnowStorm:
                startSequence(snowStorm());
                break;
            case ITEM::TargetAcquisition:
                startSequence(targetAcquisition());
                break;
        }
    };
    if (ReplaySession::watching()) {
        // The player's stock and gold answered when the replay was played; the watcher's stay
        // as they are.
        const Decision d = ReplaySession::nextDecision();
        if (d == Decision::Done) run();
        if (d == Decision::Short && ui) ui->openPopup(STAGE_POP::ITEMFAIL);
        return;
    }
    if (profile && profile->getItem(item) > 0) {
        // Takes one and saves; one that could not be saved is not used (the player is told).
        const bool used = profile->useItem(item);
        ReplayRecorder::noteDecision(used ? Decision::Done : Decision::Nothing);
        if (used) run();
    } else if (profile && ui) {
        // Paid on the spot; short of gold, the player is told and nothing is spent.
        if (profile->getGold() - kItemPrice[itemNumber] < 0) {
            ReplayRecorder::noteDecision(Decision::Short);
            ui->openPopup(STAGE_POP::ITEMFAIL);
        } else if (profile->useGold(kItemPrice[itemNumber])) {
            ReplayRecorder::noteDecision(Decision::Done);
            run();
        } else {
            ReplayRecorder::noteDecision(Decision::Nothing);
        }
    } else {
        ReplayRecorder::noteDecision(Decision::Nothing);
    }
    // Redraws the items after any attempt, as the stock or the gold may have changed.
    if (ui) ui->changeItemSet();
}

// Blocks the screen and the item buttons for about a second of game time, and cuts the bricks'
// ground joints halfway through, while the map is shaking.
Sequence StageManager::earthQuake() {
    StageUIManager* ui = StageUIManager::getInstance();
    if (ui) {
        ui->onBlind(0);
        ui->disabledItemButtons();
    }
    playSound(EffectSound::UsingEarthQuake);
    if (engine::GameObject* all = SceneManager::find("AllCamera"))
        if (auto* shaker = all->getComponentInChildren<CameraShake>()) shaker->Shake();
    engine::Ref<engine::GameObject> map = SceneManager::find("Map");
    engine::Ref<engine::Animator> shake = map ? map->getComponent<engine::Animator>() : nullptr;
    if (shake) {
        // A disabled animator is started by enabling it. The effect disables it again at the end,
        // so the next earthquake normally takes this path.
        if (shake->enabled())
            shake->play("ShakeAnim", 0);
        else
            shake->setEnabled(true);
    }
    co_await engine::waitSeconds(0.5);
    for (auto& b : bricks)
        if (b) b->cutGroundJoint();
    // The shake can leave the map off its place, so it is put back to the origin.
    if (map) map->transform().setLocalPosition({0, 0, 0});
    if (shake && shake->enabled()) shake->setEnabled(false);
    co_await engine::waitSeconds(0.5);
    if ((ui = StageUIManager::getInstance())) {
        ui->offBlind();
        ui->undisabledItemButtons();
    }
}

// The bricks turn to ice between the first and second fade calls, a quarter of a second in, and
// the last call follows a quarter of a second later.
Sequence StageManager::snowStorm() {
    if (auto* ui = StageUIManager::getInstance()) ui->snowFadeInOut(0);
    playSound(EffectSound::UsingSnowStorm);
    co_await engine::waitSeconds(0.25);
    for (auto& b : bricks)
        if (b) b->changeIce();
    if (auto* ui = StageUIManager::getInstance()) ui->snowFadeInOut(1);
    co_await engine::waitSeconds(0.25);
    if (auto* ui = StageUIManager::getInstance()) ui->snowFadeInOut(2);
}

// Picks one uncollected target at random, shows the choice with a marker and sends the target up.
// Play goes on during the waits, so any target, or the marker itself, may be gone at each step and
// is checked again.
Sequence StageManager::targetAcquisition() {
    StageUIManager* ui = StageUIManager::getInstance();
    if (ui) ui->onBlind(0);
    std::vector<engine::Ref<Target>> targets;
    for (engine::GameObject* g : SceneManager::findAllWithTag("TargetObject"))
        if (Target* t = g->getComponent<Target>()) targets.emplace_back(t);
    engine::Ref<engine::GameObject> mark = SceneManager::find("Mark");
    // Takes the HUD as an argument so that callers pass the one that exists after their wait, not
    // the pointer fetched at the beginning.
    auto endNow = [](StageUIManager* hud) {
        if (!hud) return;
        hud->undisabledItemButtons();
        hud->offBlind();
    };
    if (targets.empty() || !mark) {
        co_await engine::nextFrame();
        endNow(StageUIManager::getInstance());
        co_return;
    }
    if (ui) ui->disabledItemButtons();
    // These helpers capture locals by reference; the locals live in the coroutine's frame, so they
    // stay valid across the waits.
    auto renderers = [&](bool on) {
        if (!mark) return;
        for (engine::Renderer* r : mark->getComponentsInChildren<engine::Renderer>(true)) r->setEnabled(on);
    };
    renderers(true);
    // Covers a bad index, a destroyed target and one already on its way up.
    auto available = [&](std::size_t i) { return i < targets.size() && targets[i] && !targets[i]->getIsSendUp(); };
    auto markOn = [&](std::size_t i) {
        if (!mark || !targets[i]) return;
        mark->transform().setParent(&targets[i]->transform(), false);
        mark->transform().setLocalPosition({0, 0, -0.1f});
    };
    auto markIsOn = [&](std::size_t i) {
        return mark && targets[i] && mark->transform().parent() == &targets[i]->transform();
    };

    // The marker sweeps over every target once...
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (!available(i)) continue;
        playSound(EffectSound::UsingTargetAcquisition);
        markOn(i);
        co_await engine::waitSeconds(0.2);
    }
    // ...then hops from the first towards the one it picks.
    std::size_t chosen = static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(targets.size())));
    // With five targets and the fourth chosen, the marker visits the first four in turn, passing
    // over those already gone.
    for (std::size_t i = 0; i <= chosen && i < targets.size(); ++i) {
        if (!available(i)) continue;
        // The sweep may have left the marker on this very target; the sound is played only when it
        // really moves.
        if (!markIsOn(i)) playSound(EffectSound::UsingTargetAcquisition);
        markOn(i);
        co_await engine::waitSeconds(0.2);
        if (!available(chosen)) {
            // The chosen one went while the marker hopped: the one it is on now will do.
            chosen = i;
            break;
        }
    }
    // The chosen target can also be lost after the hops, or the fallback can itself be gone; then
    // the first one still available is taken.
    if (!available(chosen)) {
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (available(i)) {
                chosen = i;
                markOn(i);
                break;
            }
    }
    if (available(chosen)) {
        auto* lockOn = mark ? mark->getComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
        if (lockOn) {
            lockOn->setAnimation(0, "animation", false);
            // The wait follows the length of the animation, so the effect and the collection come
            // when it has played out.
            co_await engine::waitSeconds(lockOn->animationDuration("animation"));
            if (EffectPool* fx = EffectPool::getInstance(); fx && mark)
                fx->usingNormalEffect(mark->transform().position().xy());
        } else {
            co_await engine::waitSeconds(0.15);
        }
    }
    // Detached before the target is sent up, so the marker does not travel or disappear with its
    // parent and can be used again.
    if (mark) mark->transform().setParent(nullptr, true);
    renderers(false);
    if (available(chosen)) {
        targets[chosen]->sendUpTarget();
    } else {
        // Nothing left to collect: the item comes back, even when it was paid with gold.
        if (PlayerInfo* profile = PlayerInfo::getInstance()) profile->buyItme(ITEM::TargetAcquisition, 1);
        if (auto* hud = StageUIManager::getInstance()) hud->changeItemSet();
    }
    co_await engine::waitSeconds(1.0);
    endNow(StageUIManager::getInstance());
}

// The vine strength is read after strongModeSetting has run on the target, so startingVines counts
// the targets that begin with a vine under that setting.
void StageManager::strongSetting() {
    startingVines = 0;
    for (Target* t : SceneManager::active().findObjectsOfType<Target>()) {
        t->strongModeSetting();
        if (t->getVineHp() > 0) startingVines++;
    }
}

// The texture is changed only when the flag really flips, so goonStage can ask for the normal line
// without checking whether the longer one was on.
void StageManager::addGuideLineScale(bool isAdd) {
    if (isAdd == isAddGuideLine) return;
    isAddGuideLine = isAdd;
    if (tree) tree->changeGuideTexture(isAdd);
}

}  // namespace canopy
