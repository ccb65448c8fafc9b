#pragma once
// What the two side panels of the main menu share: the options panel slides in from the
// right, the games-services panel from the left, 1012 units per second of frame time for
// 0.5 s (506 units). A tap outside the panel (on the dimming layer or a bare part of the
// screen) or the back key, once it is fully open, slides it out again; hidden, it gives the
// menu back (blind off, no pop-up recorded).
#include "engine/core/Sequence.h"
#include "game/ui/PopUp.h"
#include "game/ui/main/MainManager.h"

namespace canopy {

class SidePanel : public PopUp {
public:
    static constexpr float kSpeed = 1012;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kHalfWidth = 253;

    bool getIsOpening() const { return isOpening; }
    bool getIsClosing() const { return isClosing; }
    // Slides the panel out (nothing while it is already closing).
    void close();

protected:
    // +1: the panel rests beyond the right edge; -1: beyond the left edge.
    virtual int side() const = 0;
    // The router's value for this panel.
    virtual MainManager::MAIN_POP pop() const = 0;
    // Whether the panel's frame steps run now.
    virtual bool stepsRun() const;
    // Runs once the panel is hidden (before the menu is given back).
    virtual void whenHidden() {}
    // Whether the back key goes elsewhere now (a key being chosen), not to closing the panel.
    virtual bool keepsBackKey() const { return false; }

    float closedX() const { return side() * kHalfWidth; }
    float openX() const { return -side() * kHalfWidth; }
    // Snaps to the closed place and starts the slide in; the panels call it when shown.
    void startOpening();

    void whileShown() override;
    void onHidden() override;
    bool routerShowsThis() const override;

    bool isOpening = false;
    bool isClosing = false;

private:
    engine::Sequence opening();
    engine::Sequence closing();
    void setX(float x);
    float x() const;
    bool tappedOutside() const;
};

}  // namespace canopy
