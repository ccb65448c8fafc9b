#pragma once
// Natural pixel size of a picture file, read from its header only: an SVG's width/height
// attributes (plain numbers or px; other units are converted at 96 dpi), else its viewBox;
// a PNG's IHDR. No pixels are decoded, so headless runs stay cheap.
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/Vec.h"

namespace engine {

class PictureInfo {
public:
    static std::optional<Vec2> naturalSize(const std::filesystem::path& file);
    // The size an SVG document declares, from the text of its root element.
    static std::optional<Vec2> svgSize(std::string_view documentText);
};

}  // namespace engine
