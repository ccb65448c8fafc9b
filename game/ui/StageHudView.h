#pragma once
// Shows the stage HUD router's counters and pop-ups on the interface canvas, and turns the
// buttons into the router's and the game manager's calls.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
class GameObject;
}  // namespace engine

namespace canopy {

class StageUIManager;

class StageHudView : public engine::Component {
public:
    engine::Ref<StageUIManager> router;
    engine::Ref<engine::Text> bananaText, monkeyText, stageText, scoreText;
    std::array<engine::Ref<engine::Image>, 3> stars{}, bigStars{};
    engine::Ref<engine::GameObject> skipButton, dim, banner, resultPanel, goonPanel, infoCard, nextButton;
    engine::Ref<engine::Image> bannerImage;
    engine::Ref<engine::Text> bannerText, resultTitle, resultScore, goonText, goldText, cardTitle, cardText,
        problemText;

    void lateUpdate() override;

    void pausePressed();
    void retry();
    void next();
    void menu();
    void continueStage();
    void decline();

private:
    void setActive(engine::Ref<engine::GameObject>& o, bool on);
    int shownStars_ = -1;
    int hudStars_ = -1;
    std::array<int, 6> shownCounters_{-1, -1, -1, -1, -1, -1};
};

}  // namespace canopy
