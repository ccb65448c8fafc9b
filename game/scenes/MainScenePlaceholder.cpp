/*
 * Builds a small working menu under the scene name "MainScene": a camera over the first stage
 * background, a canvas with a card on it, and buttons that call back into the card. The card holds
 * the chosen stage number. It is set when the card starts, moved by the arrow buttons and passed
 * to GameManager by the play button. The upper limit comes from PlayerInfo for the current game
 * mode, capped by GameData::maxStage.
 */
#include "game/scenes/MainScenePlaceholder.h"

#include <algorithm>
#include <string>

#include "engine/core/GameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"
#include "game/manager/PlayerInfo.h"
#include "game/manager/SoundManager.h"

namespace canopy {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

// Until the main menu arrives: a title card that starts any opened stage of the current mode.
class TitleCard : public engine::Component {
public:
    // Filled in by build() after the component is added, so refresh() tests both before writing.
    engine::Ref<engine::Text> stageText, notice;
    int stage = 1;

    // Picks the first stage to show: the one in GameManager::nowStageNumber if that is above 0,
    // otherwise the profile's challenge stage. With no profile or manager the challenge stage
    // counts as 1.
    void start() override {
        // The menu is silent: a stage's music ends when the menu opens.
        if (auto* sound = SoundManager::getInstance()) sound->offBgm();
        GameManager* gm = GameManager::getInstance();
        PlayerInfo* profile = PlayerInfo::getInstance();
        int challenge = profile && gm ? profile->getChallengeStageNumber(gm->getGameMode()) : 1;
        stage = GameManager::nowStageNumber > 0 ? GameManager::nowStageNumber : challenge;
        // The inner max keeps the upper bound at 1 or more, because std::clamp is undefined when
        // its upper bound is below its lower one. With challenge 7, maxStage 5 and nowStageNumber
        // 9, the bound is 5 and the card shows stage 5.
        stage = std::clamp(stage, 1, std::max(1, std::min(challenge, GameData::maxStage)));
        refresh();
    }
    void update() override {
        if (engine::Input::backKeyDown()) engine::GameLoop::requestQuit();
    }
    // Moves the choice by `by`, clamps it to the opened range, then walks down past numbers that
    // have no stage. Where stage 5 does not exist, a step forward from 4 tries 5 and comes back to
    // 4. Stage 1 is accepted without the check, which also ends the walk.
    void step(int by) {
        GameManager* gm = GameManager::getInstance();
        PlayerInfo* profile = PlayerInfo::getInstance();
        int challenge = profile && gm ? profile->getChallengeStageNumber(gm->getGameMode()) : 1;
        int last = std::min(challenge, GameData::maxStage);
        int next = std::clamp(stage + by, 1, std::max(1, last));
        if (gm) {
            while (next > 1 && !gm->isExistStage(next)) next--;
        }
        stage = next;
        refresh();
    }
    void play() {
        if (GameManager* gm = GameManager::getInstance()) gm->gotoStage(stage);
    }
    // Rewrites both texts from current state. It runs only from start() and step(), so a change in
    // the profile's load problem appears at the next of those calls.
    void refresh() {
        if (stageText) stageText->text = "Stage " + std::to_string(stage);
        PlayerInfo* profile = PlayerInfo::existing();
        if (notice) notice->text = profile ? profile->loadProblem() : "";
    }
};

GameObject& uiNode(engine::Scene& s, const char* name, GameObject& parent, Vec2 pos, Vec2 size) {
    GameObject& o = s.createObject(name, &parent.transform());
    RectTransform& r = RectTransform::ensure(o);
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return o;
}

engine::Text& label(GameObject& o, const std::string& t, float size, engine::Color c = {1, 1, 1, 1}) {
    auto& tx = o.addComponent<engine::Text>();
    tx.text = t;
    tx.fontSize = size;
    tx.color = c;
    // Keeps the text out of hit testing, so it does not take presses meant for a button it
    // overlaps.
    tx.raycastTarget = false;
    return tx;
}

// Relies on a naming rule: the pressed picture is the normal name plus "_pressed", so
// "Sprites/UI/btn_play" also looks up "Sprites/UI/btn_play_pressed".
engine::Button& iconButton(GameObject& o, const std::string& sprite) {
    o.addComponent<engine::Image>().sprite = engine::SpriteLibrary::get(sprite);
    auto& b = o.addComponent<engine::Button>();
    b.spriteState.pressed = engine::SpriteLibrary::get(sprite + "_pressed");
    return b;
}

void build(engine::Scene& s) {
    GameObject& cam = s.createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().setLocalPosition({0, 0, -10});
    cam.addComponent<engine::Camera>().orthographicSize = 5.25f;
    // The first stage background, its clouds drifting behind the card.
    if (GameData* data = GameData::getInstance(); data && !data->skeletonBackgrounds.empty())
        s.instantiate(data->skeletonBackgrounds.front());

    GameObject& canvas = s.createObject("MainCanvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::CanvasScaler>().referenceResolution = {1280, 720};
    RectTransform::ensure(canvas);
    s.createObject("EventSystem").addComponent<engine::EventSystem>();
    // The card sits on the canvas itself, above the buttons whose callbacks hold a reference to
    // it. Those callbacks must not outlive it.
    auto& card = canvas.addComponent<TitleCard>();

    GameObject& panel = uiNode(s, "Panel", canvas, {0, -20}, {720, 480});
    panel.addComponent<engine::Image>().sprite = engine::SpriteLibrary::get("Sprites/UI/panel");
    label(uiNode(s, "Title", canvas, {0, 270}, {900, 110}), "Canopy Sling", 96, {0.2f, 0.36f, 0.1f, 1});
    constexpr engine::Color ink{0.33f, 0.19f, 0.08f, 1};
    card.stageText = &label(uiNode(s, "StageNumber", panel, {0, 90}, {400, 80}), "Stage 1", 60, ink);
    GameObject& prev = uiNode(s, "PrevButton", panel, {-240, 90}, {96, 96});
    prev.transform().setLocalScale({-1, 1, 1});  // the next arrow, mirrored
    iconButton(prev, "Sprites/UI/btn_next").onClick.add([&card] { card.step(-1); });
    iconButton(uiNode(s, "NextButton", panel, {240, 90}, {96, 96}), "Sprites/UI/btn_next").onClick.add([&card] {
        card.step(1);
    });
    GameObject& play = uiNode(s, "PlayButton", panel, {0, -70}, {160, 160});
    iconButton(play, "Sprites/UI/btn_play").onClick.add([&card] { card.play(); });
    label(uiNode(s, "Hint", panel, {0, -175}, {640, 50}), "Pick an opened stage and press play", 28, ink);
    card.notice = &label(uiNode(s, "Notice", canvas, {0, -330}, {1200, 40}), "", 24);
}

}  // namespace

// Uses the name that MainScene.h gives for the full menu, so a request for "MainScene" reads the
// same with either one.
void registerMainScenePlaceholder() { engine::SceneManager::registerScene("MainScene", build); }

}  // namespace canopy
