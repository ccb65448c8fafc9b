#pragma once
// One record of a stage file. Numbers are kept as the decimal text they were read or will be
// written as.
#include <optional>
#include <string>

namespace canopy {

struct ObjectData {
    std::string objectTag;
    int objectType = 0;
    std::string posX, posY, dir;
    std::optional<std::string> name;
    std::optional<std::string> jointName;
    std::string sizeX, sizeY;
    int freeze = 0;

    ObjectData() = default;
    // Writer forms (floats become decimal text).
    ObjectData(std::string tag, int type, float x, float y, float d, float sx, float sy, int frz);
    ObjectData(std::string tag, int type, float x, float y, float d, std::optional<std::string> n,
               std::optional<std::string> joint, float sx, float sy, int frz);
    // Reader forms.
    ObjectData(std::string tag, int type, std::string x, std::string y, std::string d, std::string sx, std::string sy,
               int frz);
    ObjectData(std::string tag, int type, std::string x, std::string y, std::string d, std::optional<std::string> n,
               std::optional<std::string> joint, std::string sx, std::string sy, int frz);
    ObjectData(std::string tag, int type, std::string x, std::string y, std::string d, std::optional<std::string> n,
               std::string sx, std::string sy, int frz);

    bool operator==(const ObjectData&) const = default;

    // The default decimal text of a single-precision number, "." as decimal point.
    static std::string floatText(float v);
};

}  // namespace canopy
