/*
 * Slides a side panel in and out and closes it on an outside tap or the back key. The two timed
 * sequences set isOpening and isClosing, and whileShown reads these flags to move the panel frame
 * by frame. Time ends a slide, not position: after the wait the sequence sets the exact resting
 * place, and closing then hides the panel.
 */
#include "game/ui/main/SidePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/manager/SoundManager.h"
#include "game/platform/PlayerOptions.h"

namespace canopy {

void SidePanel::setX(float value) {
    if (auto* r = getComponent<engine::RectTransform>()) r->anchoredPosition = {value, 0};
}

float SidePanel::x() const {
    auto* r = getComponent<engine::RectTransform>();
    return r ? r->anchoredPosition.x : 0;
}

void SidePanel::startOpening() {
    setX(closedX());
    // A flag left set from an earlier slide would make close() do nothing.
    isClosing = false;
    startSequence(opening());
}

engine::Sequence SidePanel::opening() {
    isOpening = true;
    co_await engine::waitSeconds(kSlideSeconds);
    // The frame steps add up to about 1012 * 0.5 = 506 units, from 253 to -253 for the right
    // panel; this removes the remainder that uneven frame times leave.
    setX(openX());
    isOpening = false;
}

void SidePanel::close() {
    if (isClosing) return;
    startSequence(closing());
}

engine::Sequence SidePanel::closing() {
    isClosing = true;
    if (SoundManager* sound = SoundManager::getInstance()) sound->usingEffectSound(EffectSound::MainSidePopup);
    co_await engine::waitSeconds(kSlideSeconds);
    setX(closedX());
    isClosing = false;
    hide();
}

bool SidePanel::stepsRun() const { return true; }

bool SidePanel::routerShowsThis() const {
    MainManager* menu = MainManager::getInstance();
    return menu && menu->getNowPopUp() == pop();
}

// A press that begins over the interface but not over a button, outside this panel.
bool SidePanel::tappedOutside() const {
    auto* own = getComponent<engine::RectTransform>();
    for (const engine::Touch& t : engine::Input::touches()) {
        if (t.phase != engine::TouchPhase::Began) continue;
        if (!engine::EventSystem::raycast(t.position) || engine::EventSystem::pressTargetAt(t.position)) continue;
        if (own && own->containsScreenPoint(t.position)) continue;
        return true;
    }
    return false;
}

void SidePanel::whileShown() {
    if (!stepsRun()) return;
    const float dt = engine::Time::deltaTime();
    // Reduced motion: in place at once, out at once; the half second passes all the same.
    const bool still = PlayerOptions::reducedMotion();
    // For side +1 opening lowers x, by about 16.9 units in a frame of 1/60 s; side -1 mirrors it.
    if (isOpening)
        setX(still ? openX() : x() - static_cast<float>(side()) * kSpeed * dt);
    else if (isClosing)
        setX(still ? closedX() : x() + static_cast<float>(side()) * kSpeed * dt);
    if (!isClosing && tappedOutside()) close();
    // takeBackKey() stands last so that the key is taken just when this panel will act on it.
    if (!isOpening && !isClosing && routerShowsThis() && !keepsBackKey() && engine::Input::takeBackKey()) close();
}

void SidePanel::onHidden() {
    whenHidden();
    setX(closedX());
    if (MainManager* menu = MainManager::getInstance()) {
        menu->offBlind();
        menu->openPopup(MainManager::MAIN_POP::NONE);
    }
}

}  // namespace canopy
