#pragma once
// The stars earned on one stage of one mode.
namespace canopy {

struct StarSet {
    int stageNumber = 0;
    int starCount = 0;  // 0 to 3
};

}  // namespace canopy
