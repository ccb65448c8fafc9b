#include "game/ui/PopUp.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawnBounds.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScalesWithInterface.h"
#include "game/manager/SoundManager.h"
#include "game/platform/PlayerOptions.h"
#include "game/platform/services/AdmobManager.h"
#include "game/ui/ButtonBinding.h"

namespace canopy {

namespace {

// Overshoots a little and settles: the panel pops rather than slides.
float easeOutBack(float t) {
    // Runs from 0 at t = 0 to 1 at t = 1, peaking near 1.10 at t = 0.58; opening() turns that peak
    // into a scale of about 1.04.
    constexpr float c = 1.7f;
    float u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}

// The panel's size at rest: grown with the player's interface size as far as all it draws
// stays inside the screen, 2 % clear of each edge (it grows about its pivot).
float restScale(const engine::RectTransform* r) {
    if (!r) return 1;
    const engine::RectTransform* space = r->parentRect();
    while (space && space->parentRect()) space = space->parentRect();
    const float now = r->localScale().x;
    if (!space || now <= 0) return 1;
    const engine::Rect panel = r->screenRect(), screen = space->screenRect();
    const auto drawn = engine::drawnScreenRect(r->transform());
    const engine::Rect covered = drawn ? engine::united(panel, *drawn) : panel;
    const float px = panel.x + r->pivot.x * panel.w, py = panel.y + r->pivot.y * panel.h;  // origin bottom-left
    const float mx = 0.02f * screen.w, my = 0.02f * screen.h;
    float s = engine::ScalesWithInterface::factor();
    // Each side: the room from the pivot to the screen's edge over what the panel needs there
    // at its designed size.
    auto side = [&](float room, float need) {
        if (need > 0) s = std::min(s, room / (need / now));
    };
    side(px - (screen.x + mx), px - covered.x);
    side(screen.x + screen.w - mx - px, covered.x + covered.w - px);
    side(py - (screen.y + my), py - covered.y);
    side(screen.y + screen.h - my - py, covered.y + covered.h - py);
    return std::max(s, 1.0f);
}

void setScale(engine::RectTransform* r, float s) {
    if (r) {
        const float k = s * restScale(r);
        r->setLocalScale({k, k, 1});
    }
}

// The walk stops at an inactive object, so buttons in a hidden branch keep the state they had.
void eachActiveButton(engine::Transform& t, bool interactable) {
    if (!t.gameObject().activeSelf()) return;
    if (auto* b = t.gameObject().getComponent<engine::Button>()) b->setInteractable(interactable);
    for (engine::Transform* c : t.children()) eachActiveButton(*c, interactable);
}

}  // namespace

void PopUp::show() {
    // On its way out: showing again cancels the closing, and the pop-up opens as new, since
    // it already counted as hidden.
    if (closing_) {
        closing_ = false;
        stopAllSequences();
        setScale(tweenTarget.get(), 1);
    }
    if (shown_ && gameObject().activeSelf()) return;
    shown_ = true;
    if (!gameObject().activeSelf()) gameObject().setActive(true);
    growToRestBox();
    opening_ = false;
    if (tweenTarget) {
        opening_ = true;
        startSequence(opening());
    }
    onShown();
}

void PopUp::hide() {
    if (!gameObject().activeSelf() || closing_) return;
    stopAllSequences();
    opening_ = false;
    shown_ = false;
    closing_ = tweenTarget.get() != nullptr;
    onHidden();
    // onHidden may have shown this pop-up again (which ends the closing) or removed it.
    if (!closing_ || !gameObject().activeSelf()) return finishClose();
    startSequence(closing());
}

void PopUp::finishClose() {
    if (shown_) return;
    closing_ = false;
    setScale(tweenTarget.get(), 1);
    if (gameObject().activeSelf()) gameObject().setActive(false);
    onClosed();
}

bool PopUp::isShown() const { return gameObject().activeInHierarchy() && !closing_; }

bool PopUp::isSettled() const { return isShown() && !opening_; }

engine::Sequence PopUp::opening() {
    double start = engine::Time::realtime();
    // Reduced motion: the panel is there at once; its buttons wait as long all the same.
    const bool still = PlayerOptions::reducedMotion();
    setScale(tweenTarget.get(), still ? 1.0f : 0.6f);
    while (true) {
        float t = static_cast<float>((engine::Time::realtime() - start) / kOpenSeconds);
        if (t >= 1) break;
        if (!still) setScale(tweenTarget.get(), 0.6f + 0.4f * easeOutBack(t));
        co_await engine::nextFrame();
    }
    setScale(tweenTarget.get(), 1);
    opening_ = false;
}

engine::Sequence PopUp::closing() {
    double start = engine::Time::realtime();
    while (true) {
        float t = static_cast<float>((engine::Time::realtime() - start) / kCloseSeconds);
        if (t >= 1) break;
        if (!PlayerOptions::reducedMotion()) setScale(tweenTarget.get(), 1 - 0.35f * t * t);
        co_await engine::nextFrame();
    }
    finishClose();
}

void PopUp::offButtons() { eachActiveButton(transform(), false); }

void PopUp::onButtons() { eachActiveButton(transform(), true); }

ButtonBinding& PopUp::bindButton(engine::Button& button, int number) {
    engine::Ref<PopUp> self(this);
    // The callback tests its own reference first, so a click that outlives the pop-up does
    // nothing.
    auto& b = ButtonBinding::bind(button, std::string(popupName()), number, [self, number] {
        if (self) self->press(number);
    });
    b.popup = this;
    return b;
}

void PopUp::press(int number) {
    if (auto* sound = SoundManager::getInstance()) sound->usingEffectSound(EffectSound::Button);
    btnCallback(number);
}

void PopUp::growToRestBox() {
    if (tweenTarget || restBox.x <= 0 || restBox.y <= 0) return;
    auto* root = getComponent<engine::RectTransform>();
    const engine::RectTransform* space = root ? root->parentRect() : nullptr;
    if (!space) return;
    const float s = engine::ScalesWithInterface::within(restBox, {space->rect().w, space->rect().h}, {0.96f, 0.96f});
    if (root->localScale().x != s) root->setLocalScale({s, s, 1});
}

void PopUp::update() {
    if (!isShown()) return;
    growToRestBox();
    // Where the panel will be at rest (not where its opening bounce has it now).
    if (const engine::RectTransform* panel = tweenTarget.get(); panel && panel->localScale().x > 0) {
        const engine::Rect now = panel->screenRect();
        const float k = restScale(panel) / panel->localScale().x;
        const float ax = now.x + panel->pivot.x * now.w, cy = now.y + now.h / 2;
        AdmobManager::keepMediumClearOf({ax - panel->pivot.x * now.w * k, cy - now.h * k / 2, now.w * k, now.h * k});
    }
    whileShown();
    int back = backKeyButton();
    if (back >= 0 && isShown() && routerShowsThis() && engine::Input::takeBackKey()) press(back);
}

}  // namespace canopy
