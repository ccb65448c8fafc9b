#include "game/scenes/StageHud.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/manager/StageUIManager.h"
#include "game/ui/ButtonBinding.h"
#include "game/ui/StageHudView.h"

namespace canopy {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

namespace {

// Dark brown lettering on the parchment panels.
constexpr engine::Color kInk{0.33f, 0.19f, 0.08f, 1};

struct Builder {
    engine::Scene& s;

    GameObject& node(const char* name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
        GameObject& o = s.createObject(name, &parent.transform());
        RectTransform& r = RectTransform::ensure(o);
        r.setAnchors(anchor, anchor);
        r.pivot = anchor;
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        return o;
    }
    GameObject& fill(const char* name, GameObject& parent) {
        GameObject& o = s.createObject(name, &parent.transform());
        RectTransform& r = RectTransform::ensure(o);
        r.setAnchors({0, 0}, {1, 1});
        r.sizeDelta = {0, 0};
        return o;
    }
    engine::Image& image(GameObject& o, const std::string& sprite, engine::Color c = {1, 1, 1, 1}) {
        auto& img = o.addComponent<engine::Image>();
        img.sprite = engine::SpriteLibrary::get(sprite);
        img.color = c;
        return img;
    }
    engine::Text& text(GameObject& o, const std::string& t, float size,
                       engine::TextAlign a = engine::TextAlign::Center) {
        auto& tx = o.addComponent<engine::Text>();
        tx.text = t;
        tx.fontSize = size;
        tx.alignment = a;
        tx.raycastTarget = false;
        return tx;
    }
    engine::Button& button(GameObject& o, const std::string& sprite) {
        image(o, sprite);
        auto& b = o.addComponent<engine::Button>();
        b.spriteState.pressed = engine::SpriteLibrary::get(sprite + "_pressed");
        return b;
    }
    engine::Button& wideButton(const char* name, GameObject& parent, Vec2 pos, const std::string& label) {
        GameObject& o = node(name, parent, {0.5f, 0.5f}, pos, {240, 80});
        auto& b = button(o, "Sprites/UI/btn_wide");
        GameObject& l = fill("Label", o);
        text(l, label, 34).color = {1, 1, 1, 1};
        return b;
    }
};

}  // namespace

void buildStageHud(engine::Scene& s) {
    GameObject& hud = s.createObject("StageUI");
    s.createObject("TargetEndPosition", &hud.transform());
    auto& router = hud.addComponent<StageUIManager>();

    GameObject& canvasObj = s.createObject("StageCanvas");
    canvasObj.addComponent<engine::Canvas>();
    canvasObj.addComponent<engine::CanvasScaler>().referenceResolution = {1280, 720};
    RectTransform::ensure(canvasObj);
    s.createObject("EventSystem").addComponent<engine::EventSystem>();
    Builder b{s};
    auto& view = canvasObj.addComponent<StageHudView>();
    view.router = &router;

    // Counters along the top edge.
    GameObject& bananas = b.node("BananaCounter", canvasObj, {0, 1}, {20, -16}, {200, 64});
    b.image(b.node("Icon", bananas, {0, 0.5f}, {0, 0}, {64, 64}), "Sprites/UI/hud_banana").raycastTarget = false;
    view.bananaText =
        &b.text(b.node("Count", bananas, {0, 0.5f}, {72, 0}, {130, 64}), "0/0", 38, engine::TextAlign::Left);
    GameObject& monkeys = b.node("MonkeyCounter", canvasObj, {0, 1}, {230, -16}, {200, 64});
    b.image(b.node("Icon", monkeys, {0, 0.5f}, {0, 0}, {64, 64}), "Sprites/UI/hud_monkey").raycastTarget = false;
    view.monkeyText =
        &b.text(b.node("Count", monkeys, {0, 0.5f}, {72, 0}, {130, 64}), "0/0", 38, engine::TextAlign::Left);
    view.stageText = &b.text(b.node("StageNumber", canvasObj, {0.5f, 1}, {0, -20}, {300, 56}), "Stage", 36);
    GameObject& score = b.node("ScorePanel", canvasObj, {1, 1}, {-150, -14}, {360, 72});
    b.image(score, "Sprites/UI/hud_score_bg").raycastTarget = false;
    view.scoreText = &b.text(b.fill("Score", score), "0", 38);
    for (int i = 0; i < 3; ++i) {
        GameObject& star = b.node(("Star" + std::to_string(i)).c_str(), canvasObj, {1, 1},
                                  {-370.0f + 44.0f * static_cast<float>(i), -88}, {40, 40});
        view.stars[static_cast<std::size_t>(i)] = &b.image(star, "Sprites/UI/star_small_off");
        view.stars[static_cast<std::size_t>(i)]->raycastTarget = false;
    }
    GameObject& pause = b.node("PauseButton", canvasObj, {1, 1}, {-16, -14}, {104, 104});
    ButtonBinding::bind(b.button(pause, "Sprites/UI/btn_pause"), StageUIManager::kPauseOwner, 0,
                        [&view] { view.pausePressed(); });
    GameObject& skip = b.node("SkipButton", canvasObj, {1, 0}, {-24, 24}, {112, 112});
    ButtonBinding::bind(b.button(skip, "Sprites/UI/btn_skip"), StageUIManager::kSkipOwner, 0,
                        [&router] { router.skipButton(); });
    view.skipButton = &skip;

    // Pop-ups, drawn over a dimming layer.
    GameObject& dim = b.fill("Dim", canvasObj);
    b.image(dim, "Sprites/UI/dim", {1, 1, 1, 0.45f});
    view.dim = &dim;
    GameObject& banner = b.node("Banner", canvasObj, {0.5f, 0.5f}, {0, 60}, {800, 200});
    view.bannerImage = &b.image(banner, "Sprites/UI/banner_clear");
    view.bannerText = &b.text(b.fill("Text", banner), "", 60);
    view.banner = &banner;

    GameObject& panel = b.node("ResultPanel", canvasObj, {0.5f, 0.5f}, {0, 0}, {720, 480});
    b.image(panel, "Sprites/UI/panel");
    view.resultTitle = &b.text(b.node("Title", panel, {0.5f, 1}, {0, -40}, {600, 70}), "", 52);
    view.resultTitle->color = kInk;
    for (int i = 0; i < 3; ++i) {
        GameObject& star = b.node(("BigStar" + std::to_string(i)).c_str(), panel, {0.5f, 0.5f},
                                  {-110.0f + 110.0f * static_cast<float>(i), 60}, {96, 96});
        view.bigStars[static_cast<std::size_t>(i)] = &b.image(star, "Sprites/UI/star_off");
    }
    view.resultScore = &b.text(b.node("ResultScore", panel, {0.5f, 0.5f}, {0, -30}, {600, 60}), "", 40);
    view.resultScore->color = kInk;
    ButtonBinding::bind(b.wideButton("RetryButton", panel, {-250, -150}, "Retry"), "ResultPopUP", 2,
                        [&view] { view.retry(); });
    auto& next = b.wideButton("NextButton", panel, {0, -150}, "Next");
    ButtonBinding::bind(next, "ResultPopUP", 3, [&view] { view.next(); });
    view.nextButton = &next.gameObject();
    ButtonBinding::bind(b.wideButton("MenuButton", panel, {250, -150}, "Menu"), "ResultPopUP", 1,
                        [&view] { view.menu(); });
    view.resultPanel = &panel;

    GameObject& goon = b.node("GoonPanel", canvasObj, {0.5f, 0.5f}, {0, 0}, {720, 480});
    b.image(goon, "Sprites/UI/panel");
    b.text(b.node("Title", goon, {0.5f, 1}, {0, -40}, {600, 70}), "Out of monkeys!", 52).color = kInk;
    view.goonText = &b.text(b.node("Offer", goon, {0.5f, 0.5f}, {0, 30}, {640, 60}), "", 34);
    view.goonText->color = kInk;
    view.goldText = &b.text(b.node("Gold", goon, {0.5f, 0.5f}, {0, -30}, {640, 50}), "", 30);
    view.goldText->color = kInk;
    ButtonBinding::bind(b.wideButton("ContinueButton", goon, {-150, -150}, "Continue"), "GoonPopUp", 2,
                        [&view] { view.continueStage(); });
    ButtonBinding::bind(b.wideButton("DeclineButton", goon, {150, -150}, "No thanks"), "GoonPopUp", 3,
                        [&view] { view.decline(); });
    view.goonPanel = &goon;

    GameObject& card = b.node("InfoCard", canvasObj, {0.5f, 0.5f}, {0, 0}, {720, 480});
    b.image(card, "Sprites/UI/panel").raycastTarget = false;
    view.cardTitle = &b.text(b.node("Title", card, {0.5f, 1}, {0, -50}, {600, 70}), "", 52);
    view.cardTitle->color = kInk;
    view.cardText = &b.text(b.node("Body", card, {0.5f, 0.5f}, {0, 10}, {640, 60}), "", 30);
    view.cardText->color = kInk;
    b.text(b.node("Hint", card, {0.5f, 0}, {0, 60}, {640, 50}), "Tap to go on", 28).color = {0.35f, 0.22f, 0.1f, 1};
    view.infoCard = &card;
    view.problemText = &b.text(b.node("Notice", canvasObj, {0.5f, 0}, {0, 20}, {1200, 40}), "", 24);
}

}  // namespace canopy
