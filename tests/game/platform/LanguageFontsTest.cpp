// Every language's texts are complete and every character in them reaches a font that draws
// it: no text of any language shows a box. The large CJK fonts open only for texts that need
// them.
#include <SDL_ttf.h>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/render/FontChain.h"
#include "engine/render/TextRasterizer.h"
#include "game/platform/ItemIntroduction.h"
#include "game/platform/LanguageText.h"
#include "game/ui/TutorialPopUp.h"
#include "tests/game/platform/PlatformFixture.h"

namespace canopy::testing {
namespace {

// Keeps SDL_ttf open for the length of each test and gathers the texts a language shows. The
// rasterizers are locals of the test bodies, so they are destroyed before TearDown calls TTF_Quit.
class LanguageFonts : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    }
    void TearDown() override {
        // The font chain is shared static state, so a Han form chosen by one test would otherwise
        // carry over into the next.
        engine::FontChain::setHanLanguage("ja");
        TTF_Quit();
        PlatformFixture::TearDown();
    }
    static nlohmann::json uiTexts(const std::string& code) {
        auto text = engine::Resources::loadText("Tex/ui/" + code);
        // Parsing runs with exceptions off. A missing file gives null and malformed JSON gives a
        // discarded value, so both fail the callers' is_object check instead of throwing.
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    }
    // Cuts at each line feed and appends to what out already holds. "one\ntwo\n" gives "one" and
    // "two": the closing line feed adds no empty line, though a blank line in the middle is kept
    // as an empty string.
    static void addLines(const std::string& text, std::vector<std::string>& out) {
        std::size_t start = 0;
        for (std::size_t lf; (lf = text.find('\n', start)) != std::string::npos; start = lf + 1)
            out.push_back(text.substr(start, lf - start));
        if (start < text.size()) out.push_back(text.substr(start));
    }
    // Every line a language shows: its interface texts and its pop-up lines.
    static std::vector<std::string> linesOf(const std::string& code) {
        std::vector<std::string> out;
        // The JSON needs a name of its own, because items() only refers to it and a temporary
        // would be gone before the loop ran.
        const auto ui = uiTexts(code);
        for (const auto& [key, value] : ui.items()) addLines(value.get<std::string>(), out);
        if (auto lines = engine::Resources::loadText("Tex/" + code)) addLines(*lines, out);
        return out;
    }
};

TEST_F(LanguageFonts, EveryLanguageHasEveryTextAndEightPopUpLines) {
    const auto english = uiTexts("en");
    ASSERT_TRUE(english.is_object());
    for (const auto& lang : Util::languages()) {
        SCOPED_TRACE(lang.code);
        const auto texts = uiTexts(lang.code);
        ASSERT_TRUE(texts.is_object());
        for (const auto& [key, value] : english.items()) {
            ASSERT_TRUE(texts.contains(key)) << key;
            EXPECT_FALSE(texts[key].get<std::string>().empty()) << key;
        }
        // Every English key was found above, so equal sizes mean the two key sets are the same.
        EXPECT_EQ(texts.size(), english.size()) << "no texts English lacks";
        auto lines = engine::Resources::loadText(std::string("Tex/") + lang.code);
        ASSERT_TRUE(lines.has_value());
        // Counts line feeds, so the eighth line must end in one as well. The next check rules out
        // blank lines, which would otherwise make up the number.
        EXPECT_EQ(std::count(lines->begin(), lines->end(), '\n'), 8);
        EXPECT_EQ(lines->find("\n\n"), std::string::npos);
    }
    EXPECT_TRUE(engine::Log::errors().empty());
}

TEST_F(LanguageFonts, EveryItemAndEveryTutorialPictureHasItsLineInEveryLanguage) {
    std::vector<std::string> keys;
    for (int i = 0; i < ItemIntroduction::kItems; ++i) keys.push_back(ItemIntroduction::key(i));
    const TutorialPopUp viewer;
    for (const TutorialSet& set : viewer.tutorialSet)
        for (const std::string& picture : set.fileNames) keys.push_back(TutorialPopUp::captionKey(picture));
    // 3 + 10 + 21 = 34 keys. Pinning the total keeps an empty picture list from letting the loops
    // below pass with little checked.
    ASSERT_EQ(keys.size(), 3u + 10u + 7u * 3u);
    for (const auto& lang : Util::languages()) {
        SCOPED_TRACE(lang.code);
        const auto texts = uiTexts(lang.code);
        // Starts afresh for each language, so two languages may share a line but two keys of one
        // language may not.
        std::vector<std::string> seen;
        for (const std::string& key : keys) {
            ASSERT_TRUE(texts.contains(key)) << key;
            const std::string line = texts[key].get<std::string>();
            EXPECT_FALSE(line.empty()) << key;
            EXPECT_EQ(line.find('\n'), std::string::npos) << key << ": one line";
            EXPECT_EQ(std::count(seen.begin(), seen.end(), line), 0) << key << " says what another says: " << line;
            seen.push_back(line);
        }
    }
}

TEST_F(LanguageFonts, EveryCharacterOfEveryLanguageHasAGlyphInItsRunsFont) {
    engine::TextRasterizer raster;
    for (const auto& lang : Util::languages()) {
        SCOPED_TRACE(lang.code);
        Util::setLanguageOverride(lang.code);
        LanguageText::get("intro.title");  // sets the Han forms of the language
        auto texts = linesOf(lang.code);
        for (const auto& l : Util::languages()) texts.push_back(l.name);  // the options panel lists them all
        int checked = 0;
        for (const auto& text : texts) {
            for (const auto& run : raster.runs(text)) {
                for (std::size_t i = 0; i < run.text.size();) {
                    // Decode one code point.
                    const auto c = static_cast<unsigned char>(run.text[i]);
                    // The lead byte gives the UTF-8 length, and the mask below keeps its payload
                    // bits. For E3 82 B4, len is 3 and the mask 0x0F, leaving 3; adding six bits
                    // from each following byte gives 0xC2, then U+30B4. The text must be
                    // well-formed, since the following bytes are read without a bounds check.
                    const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                    std::uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
                    for (int k = 1; k < len; ++k) cp = (cp << 6) | (run.text[i + k] & 0x3F);
                    i += static_cast<std::size_t>(len);
                    EXPECT_TRUE(raster.provides(run.face, cp))
                        << "U+" << std::hex << cp << " in \"" << text << "\" has no glyph in "
                        << engine::FontChain::faces()[static_cast<std::size_t>(run.face)].file;
                    ++checked;
                }
            }
        }
        // Keeps the test from passing on texts that failed to load and left nothing to check.
        EXPECT_GT(checked, 500);
    }
}

TEST_F(LanguageFonts, TextIsSplitByFontAndTheLargeFontsOpenOnlyWhenNeeded) {
    engine::TextRasterizer raster;
    const auto& faces = engine::FontChain::faces();
    auto faceFile = [&](int face) { return faces[static_cast<std::size_t>(face)].file.filename().string(); };
    SDL_Surface* latin = raster.render("Canopy Sling: 300 gold!", 24);
    ASSERT_NE(latin, nullptr);
    SDL_FreeSurface(latin);
    // Checked before any other script is used, because one rasterizer serves the whole test and
    // its count covers everything opened so far.
    EXPECT_EQ(raster.facesOpened(), 1) << "Latin text needs only the primary font";

    const auto mixed = raster.runs("ゴールド 300 を手に入れた!");
    // The digits split the Japanese in two, while the closing ! stays in the last run instead of
    // starting a fourth.
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_EQ(faceFile(mixed[0].face), "NotoSansCJK-Bold.ttc");
    EXPECT_EQ(mixed[0].text, "ゴールド ") << "the space stays with the run it follows";
    EXPECT_EQ(faceFile(mixed[1].face), "DejaVuSans-Bold.ttf");
    EXPECT_EQ(mixed[2].text, "を手に入れた!");

    const auto hindi = raster.runs("खेलने के लिए धन्यवाद!");
    ASSERT_EQ(hindi.size(), 1u) << "marks, spaces and the ! stay with the Devanagari run";
    EXPECT_EQ(faceFile(hindi[0].face), "NotoSansDevanagari-Bold.ttf");
    const auto thai = raster.runs("สนุกกับ Canopy Sling ไหม?");
    ASSERT_EQ(thai.size(), 4u) << "Thai, the name, Thai, and the ? the Thai font lacks";
    EXPECT_EQ(faceFile(thai[0].face), "NotoSansThai-Bold.ttf");

    SDL_Surface* s = raster.render("Hello 世界", 30);
    ASSERT_NE(s, nullptr);
    const engine::Vec2 size = raster.measure("Hello 世界", 30);
    EXPECT_EQ(s->w, static_cast<int>(size.x));
    // At size 30 a Han character is about as wide as it is high, so one alone would add some 30
    // pixels and more than 40 takes both.
    EXPECT_GT(s->w, raster.measure("Hello ", 30).x + 40) << "the two Han characters are drawn, not dropped";
    SDL_FreeSurface(s);

    SDL_Surface* two = raster.render("one\ntwo", 30);
    ASSERT_NE(two, nullptr);
    EXPECT_GE(two->h, 2 * 30) << "lines stack";
    SDL_FreeSurface(two);
}

// Follows the index of the large CJK face as the language changes; the characters stay the same
// and only the face within the font file differs.
TEST_F(LanguageFonts, HanCharactersTakeTheFormsOfTheLanguageBeingRead) {
    const std::uint64_t before = engine::FontChain::generation();
    for (const auto& [code, face] :
         std::vector<std::pair<const char*, long>>{{"zhs", 2}, {"zht", 3}, {"ko", 1}, {"ja", 0}}) {
        Util::setLanguageOverride(code);
        // Called for its effect on the font chain, so it has to come after the override and before
        // the faces are read.
        LanguageText::get("intro.title");
        const auto& faces = engine::FontChain::faces();
        auto cjk = std::find_if(faces.begin(), faces.end(), [](const auto& f) { return f.large; });
        ASSERT_NE(cjk, faces.end());
        EXPECT_EQ(cjk->index, face) << code;
    }
    // Compares across the whole loop, so a single rise is enough to pass; it does not ask for one
    // per language.
    EXPECT_GT(engine::FontChain::generation(), before);
}

}  // namespace
}  // namespace canopy::testing
