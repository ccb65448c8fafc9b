/*
 * Builds stage records, either from live float values, which are turned into decimal text at once,
 * or from text that is stored as given. Since the numbers are held as text, comparing two records
 * compares spelling: "1" and "1.0" differ.
 */
#include "game/stage/ObjectData.h"

#include <charconv>

#ifdef __EMSCRIPTEN__
#include "web/FloatChars.h"
#endif

namespace canopy {

std::string ObjectData::floatText(float v) {
    if (v == 0) return "0";  // also turns -0 into "0"
#ifdef __EMSCRIPTEN__
    std::string s = web::shortestText(v);
#else
    // The shortest form of a float, with sign and exponent, fits well within 32 characters, so
    // r.ec needs no test.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
#endif
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

// Leaves name and jointName unset, which StageFile::toText writes as null.
ObjectData::ObjectData(std::string tag, int type, float x, float y, float d, float sx, float sy, int frz)
    : objectTag(std::move(tag)),
      objectType(type),
      posX(floatText(x)),
      posY(floatText(y)),
      dir(floatText(d)),
      sizeX(floatText(sx)),
      sizeY(floatText(sy)),
      freeze(frz) {}

ObjectData::ObjectData(std::string tag, int type, float x, float y, float d, std::optional<std::string> n,
                       std::optional<std::string> joint, float sx, float sy, int frz)
    : objectTag(std::move(tag)),
      objectType(type),
      posX(floatText(x)),
      posY(floatText(y)),
      dir(floatText(d)),
      name(std::move(n)),
      jointName(std::move(joint)),
      sizeX(floatText(sx)),
      sizeY(floatText(sy)),
      freeze(frz) {}

// The text is neither checked nor normalised here; StageFile::parse is what applies the limits.
ObjectData::ObjectData(std::string tag, int type, std::string x, std::string y, std::string d, std::string sx,
                       std::string sy, int frz)
    : objectTag(std::move(tag)),
      objectType(type),
      posX(std::move(x)),
      posY(std::move(y)),
      dir(std::move(d)),
      sizeX(std::move(sx)),
      sizeY(std::move(sy)),
      freeze(frz) {}

ObjectData::ObjectData(std::string tag, int type, std::string x, std::string y, std::string d,
                       std::optional<std::string> n, std::optional<std::string> joint, std::string sx, std::string sy,
                       int frz)
    : objectTag(std::move(tag)),
      objectType(type),
      posX(std::move(x)),
      posY(std::move(y)),
      dir(std::move(d)),
      name(std::move(n)),
      jointName(std::move(joint)),
      sizeX(std::move(sx)),
      sizeY(std::move(sy)),
      freeze(frz) {}

// Has a name but no jointName, which stays unset.
ObjectData::ObjectData(std::string tag, int type, std::string x, std::string y, std::string d,
                       std::optional<std::string> n, std::string sx, std::string sy, int frz)
    : objectTag(std::move(tag)),
      objectType(type),
      posX(std::move(x)),
      posY(std::move(y)),
      dir(std::move(d)),
      name(std::move(n)),
      sizeX(std::move(sx)),
      sizeY(std::move(sy)),
      freeze(frz) {}

}  // namespace canopy
