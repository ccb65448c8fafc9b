#pragma once
// One stage button of the main menu's map: the stage number in digit pictures, the stars
// earned in the current mode or a lock, and a tap that starts the stage. A stage the game
// ships no file for shows the lock with a "coming soon" badge and takes no taps. A stage whose
// best clear is kept as a replay shows a badge that watches it.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace canopy {

class MainStageBtn : public engine::Component {
public:
    // Per mode, five pictures: 0 to 3 stars earned, then the locked one. Groups: Normal 0-4,
    // Hard 5-9, Strong 10-14, Wind 15-19 (Strong before Wind).
    std::array<engine::Sprite, 20> star{};
    std::array<engine::Ref<engine::Image>, 3> stageNumbers{};
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> comingSoon;
    // Watch the stage's best clear (shown where one is kept); bound as ("StageReplay", stage).
    engine::Ref<engine::GameObject> watchBadge;
    static constexpr const char* kWatchOwner = "StageReplay";
    int stageNumber = 0;

    void setting(int _stageNumber);
    // Watches the stage's best clear.
    void watchBest();
    void onSetting();
    void offSetting();

    // What the button shows now: the stars (0-3), or -1 for the lock.
    int shownStars() const { return shownStars_; }
    bool isComingSoon() const;

    // The first entry of a mode's picture group.
    static int groupOffset(int mode);

private:
    void findParts();
    int shownStars_ = -1;
};

}  // namespace canopy
