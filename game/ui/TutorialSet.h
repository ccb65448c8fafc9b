#pragma once
// One tutorial of the viewer: the stage it belongs to and its pages' pictures.
#include <string>
#include <vector>

namespace canopy {

struct TutorialSet {
    int stageNumber = 0;
    int maxPage = 0;
    std::vector<std::string> fileNames;
};

}  // namespace canopy
