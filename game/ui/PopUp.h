#pragma once
// The life every pop-up shares. A pop-up object stays hidden until its router shows it
// (show()); it leaves through hide(), which plays the closing and then deactivates it and
// runs onHidden(), where a pop-up names what comes next. Its buttons are bound to
// btnCallback(N) with the button sound; the back key presses backKeyButton() only while the
// router records this pop-up as the open one; offButtons() keeps a scene change from being
// triggered twice. Opening and closing scale `tweenTarget` on real time, since game time is
// usually stopped behind a pop-up.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace canopy {

class ButtonBinding;

class PopUp : public engine::Component {
public:
    // How scripts, tests and the run report name the pop-up ("ResultPopUP").
    virtual std::string_view popupName() const = 0;
    virtual void btnCallback(int number) = 0;

    // Called by routers: activates the pop-up, starts its opening and runs onShown(). Showing
    // a shown pop-up does nothing; showing a closing one keeps it.
    void show();
    // Runs onHidden() now, then plays the closing and deactivates the pop-up.
    void hide();
    // Active and not closing.
    bool isShown() const;
    // Shown and done opening: its buttons take presses.
    bool isSettled() const;

    // Every active button inside becomes non-interactive / interactive.
    void offButtons();
    void onButtons();
    // Binds a button of this pop-up to btnCallback(number), with the button sound.
    ButtonBinding& bindButton(engine::Button& button, int number);
    // Presses button `number` as a click would (sound and callback).
    void press(int number);

    // What the opening and closing scale; none: the pop-up appears and goes at once.
    engine::Ref<engine::RectTransform> tweenTarget;
    // A pop-up without one that covers the screen names the box its panels take at rest
    // (canvas units about the screen's centre): the whole pop-up then grows with the player's
    // interface size as far as that box fits the screen.
    engine::Vec2 restBox{};
    static constexpr double kOpenSeconds = 0.22;
    static constexpr double kCloseSeconds = 0.12;

    void update() override;

protected:
    virtual void onShown() {}
    virtual void onHidden() {}
    // After the closing has played and the object is inactive (dialogs that remove themselves).
    virtual void onClosed() {}
    // Runs each frame while shown (pop-ups that need a frame step override this, not update).
    virtual void whileShown() {}
    // Whether this pop-up's router records it as the open pop-up now.
    virtual bool routerShowsThis() const = 0;
    // The button the back key presses while routerShowsThis() holds; -1 for none.
    virtual int backKeyButton() const { return -1; }

private:
    engine::Sequence opening();
    engine::Sequence closing();
    void finishClose();
    void growToRestBox();
    bool shown_ = false;  // show() ran and no hide() has finished since
    bool opening_ = false;
    bool closing_ = false;
};

}  // namespace canopy
