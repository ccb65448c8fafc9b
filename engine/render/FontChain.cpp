/*
 * Builds the ordered list of font faces and rebuilds it when the primary font or the Han face
 * changes. The list is a static shared by the whole program: faces() fills it on first use, while
 * the setters rebuild at once, and each rebuild raises the generation.
 */
#include "engine/render/FontChain.h"

namespace engine {

namespace {

std::vector<FontChain::Face>& chain() {
    static std::vector<FontChain::Face> c;
    return c;
}

constexpr const char* kNoto = "/usr/share/fonts/truetype/noto/";
// Faces of the Noto Sans CJK collection: JP, KR, SC, TC, HK.
constexpr const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

}  // namespace

void FontChain::rebuild() {
    auto& c = chain();
    // Refilled in place, so references to elements taken from faces() earlier are no longer valid.
    c.clear();
    std::error_code ec;
    auto add = [&](const std::filesystem::path& file, long index, const char* script, bool large) {
        if (std::filesystem::is_regular_file(file, ec)) c.push_back({file, index, script, large});
    };
    // The primary font stays first even when missing: texts then fall back to the rest.
    c.push_back({primary_, 0, "", false});
    add(std::string(kNoto) + "NotoSans-Bold.ttf", 0, "", false);
    add(std::string(kNoto) + "NotoSansThai-Bold.ttf", 0, "Thai", false);
    add(std::string(kNoto) + "NotoSansDevanagari-Bold.ttf", 0, "Deva", false);
    add(kCjk, hanFace_, "", true);
    add(std::string(kNoto) + "NotoSansSymbols-Bold.ttf", 0, "", false);
    ++generation_;
}

const std::vector<FontChain::Face>& FontChain::faces() {
    // A rebuild leaves at least the primary entry, so empty means not built yet.
    if (chain().empty()) rebuild();
    return chain();
}

void FontChain::setPrimary(const std::filesystem::path& file) {
    if (file == primary_ && !chain().empty()) return;
    primary_ = file;
    rebuild();
}

void FontChain::setHanLanguage(std::string_view language) {
    // Indexes follow the collection's order noted at kCjk; the last, HK, is not chosen here.
    long face = 0;
    if (language == "ko")
        face = 1;
    else if (language == "zh-Hans")
        face = 2;
    else if (language == "zh-Hant")
        face = 3;
    if (face == hanFace_ && !chain().empty()) return;
    hanFace_ = face;
    rebuild();
}

}  // namespace engine
