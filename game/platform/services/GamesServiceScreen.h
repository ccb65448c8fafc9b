#pragma once
// The games service's own screens over the current scene: the achievements, a page per mode
// and one for stars, each with its progress, and the leaderboards with the player's best.
// Buttons: 0 close, 1 sign out, 2 previous page, 3 next page.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace canopy {

class GamesServiceScreen : public engine::Component {
public:
    static constexpr const char* kOwner = "GamesServiceScreen";
    enum class View { Achievements, Leaderboards };
    static constexpr int kPageCount = 5;

    static GamesServiceScreen& open(engine::GameObject& host, View view);
    void btnCallback(int number);
    View view() const { return view_; }
    int page() const { return page_; }

private:
    void build();
    void showPage();
    void close();
    View view_ = View::Achievements;
    int page_ = 0;
    bool closing_ = false;
    engine::Ref<engine::GameObject> rows_;
    engine::Ref<engine::Text> pageTitle_;
};

}  // namespace canopy
