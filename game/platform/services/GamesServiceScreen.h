#pragma once
// The games service's own screens over the current scene: the achievements, a page per mode
// and one for stars, each with its progress, and the leaderboards with the player's best.
// Buttons: 0 close (also the back key), 1 sign out, 2 previous page, 3 next page.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ui/PopUp.h"

namespace engine {
class Text;
}

namespace canopy {

class GamesServiceScreen : public PopUp {
public:
    static constexpr const char* kOwner = "GamesServiceScreen";
    enum class View { Achievements, Leaderboards };
    static constexpr int kPageCount = 5;

    static GamesServiceScreen& open(engine::GameObject& host, View view);
    View view() const { return view_; }
    int page() const { return page_; }

    std::string_view popupName() const override { return kOwner; }
    void btnCallback(int number) override;

protected:
    bool routerShowsThis() const override { return true; }
    int backKeyButton() const override { return 0; }
    void onClosed() override;

private:
    void build();
    void showPage();
    View view_ = View::Achievements;
    int page_ = 0;
    engine::Ref<engine::GameObject> rows_;
    engine::Ref<engine::Text> pageTitle_;
};

}  // namespace canopy
