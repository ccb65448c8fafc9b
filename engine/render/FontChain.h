#pragma once
// The fonts texts are drawn with, in the order a character looks for one that has it: the
// primary font first (DejaVu Sans Bold), then fallbacks from the system's Noto fonts for the
// scripts it lacks (Thai, Devanagari, the CJK fonts). The CJK fonts come as one collection
// with a face per region; which face draws Han characters follows the language set here, so
// Japanese, Korean and Simplified and Traditional Chinese each get their own glyph forms.
// Files that are missing are skipped. generation() counts changes, so renderers can drop
// what they drew with the previous chain.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontChain {
public:
    struct Face {
        std::filesystem::path file;
        long index = 0;      // face in a collection (.ttc)
        std::string script;  // ISO 15924 code for text shaping ("Thai"), "" to let it guess
        bool large = false;  // worth opening only when a text needs it
    };

    static const std::vector<Face>& faces();
    static void setPrimary(const std::filesystem::path& file);
    // "ja", "ko", "zh-Hans", "zh-Hant"; anything else keeps the Japanese face.
    static void setHanLanguage(std::string_view language);
    static std::uint64_t generation() {
        faces();
        return generation_;
    }

private:
    static void rebuild();
    static inline std::filesystem::path primary_ = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static inline long hanFace_ = 0;
    static inline std::uint64_t generation_ = 1;
};

}  // namespace engine
