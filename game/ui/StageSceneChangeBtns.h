#pragma once
// The developers' stage switch: two buttons beside the stage number that play the stage
// before or the stage after this one, so a level designer walks the stages without the menu.
// Players never see them: the stage scene builds them hidden unless the game was started
// with --stage-buttons, and the map tool's test play hides them.
#include "game/ui/PopUp.h"

namespace canopy {

class StageSceneChangeBtns : public PopUp {
public:
    // Whether the stage scenes show the buttons (set from the command line).
    static inline bool offered = false;

    std::string_view popupName() const override { return "StageSceneChangeBtns"; }
    void start() override;
    // 0 the stage before, 1 the stage after.
    void btnCallback(int number) override;
    void nextStage();
    void beforeStage();

protected:
    // No router records these buttons; they never take the back key.
    bool routerShowsThis() const override { return false; }
};

}  // namespace canopy
