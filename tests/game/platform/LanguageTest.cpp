// The device language mapped to the language-file codes, the player's own choice, and the
// keyed interface texts with their English fallback.
#include "game/platform/LanguageText.h"
#include "tests/game/platform/PlatformFixture.h"

namespace canopy::testing {
namespace {

// Adds nothing to the platform fixture; each test sets the language state it needs and does not
// rely on what another test left behind.
class Language : public PlatformFixture {};

// An unlisted or empty tag falls back to English. Chinese becomes simplified for CN, for a Hans
// script or for the file code zhs itself; a bare zh, or zh with any other region tested here,
// becomes traditional, so zh-SG gives zht while zh-Hans-SG gives zhs.
TEST_F(Language, DeviceTagsMapToLanguageFileCodes) {
    struct Case {
        const char* tag;
        const char* code;
    };
    for (const Case& c : {
             Case{"en-US", "en"},       Case{"pl", "en"},          Case{"", "en"},
             Case{"ko-KR", "ko"},       Case{"ja", "ja"},          Case{"de-AT", "de"},
             Case{"it", "it"},          Case{"es-419", "es"},      Case{"fr-CA", "fr"},
             Case{"in-ID", "id"},       Case{"id", "id"},          Case{"pt-BR", "pt"},
             Case{"vi-VN", "vi"},       Case{"tr", "tr"},          Case{"th-TH", "th"},
             Case{"ru", "ru"},          Case{"hi-IN", "hi"},       Case{"zh-TW", "zht"},
             Case{"zh-CN", "zhs"},      Case{"zh_CN", "zhs"},      Case{"zh-Hans", "zhs"},
             Case{"zh-Hans-SG", "zhs"}, Case{"zh-Hant-TW", "zht"}, Case{"zh-HK", "zht"},
             Case{"zh-SG", "zht"},      Case{"zh", "zht"},         Case{"zhs", "zhs"},
             Case{"ZHT", "zht"},        Case{"KO", "ko"},
         })
        EXPECT_EQ(Util::trimCode(c.tag), c.code) << c.tag;
    // The check is a plain prefix match without case folding: zh-h matches the start of zh-hant,
    // ZH does not, and a tag shorter than the prefix fails.
    EXPECT_TRUE(Util::isLanguage("zh-hant", "zh-h"));
    EXPECT_FALSE(Util::isLanguage("zh-hant", "ZH"));
    EXPECT_FALSE(Util::isLanguage("z", "zh"));
}

TEST_F(Language, ThePlayersChoiceWinsOverTheDeviceAndIsKept) {
    // Clears the override first, because a pinned language would hide both the device language and
    // the player's choice.
    Util::setLanguageOverride(std::nullopt);
    const std::string device = Util::GetLangugeTrimCode();
    EXPECT_EQ(device, Util::trimCode(SupportTools::GetLanguageCode()));
    EXPECT_FALSE(Util::setChosenLanguage("xx"));
    ASSERT_TRUE(Util::setChosenLanguage("th"));
    EXPECT_EQ(Util::GetLangugeTrimCode(), "th");
    engine::SettingsStore::reload();
    EXPECT_EQ(Util::GetLangugeTrimCode(), "th") << "kept in the settings store";
    // An empty code is accepted and withdraws the choice, so the device language applies again.
    ASSERT_TRUE(Util::setChosenLanguage(""));
    EXPECT_EQ(Util::GetLangugeTrimCode(), device);
    EXPECT_EQ(Util::languages().size(), 16u);
}

TEST_F(Language, InterfaceTextsAreFilledInAndAMissingOneShowsItsKey) {
    // Pins English so that the expected sentence does not depend on the machine running the test.
    Util::setLanguageOverride("en");
    EXPECT_EQ(LanguageText::format("store.question", {"300", "$0.99"}), "300 gold for $0.99?");
    EXPECT_EQ(LanguageText::get("no.such.key"), "no.such.key");
    EXPECT_EQ(engine::Log::errors().size(), 1u);
}

}  // namespace
}  // namespace canopy::testing
