// The game manager: its template object, the delayed scene change with an advert, the orderly
// quit, mode changes, language resources and digit grouping.
#include "engine/core/Resources.h"
#include "game/manager/GameData.h"
#include "game/platform/services/MoreManager.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MoreGamesScene.h"
#include "tests/game/profile/ProfileFixture.h"

namespace canopy::testing {
namespace {

// Exercises the game manager's scene changes, saving and quitting, and in a second group its text
// helpers, which need no scene. The scene tests start in a plain scene called Somewhere, so
// reaching the main scene shows as a change. A requested load stays pending until a frame runs, so
// a test calls a method, checks what is pending or sent, then runs frames and looks at the active
// scene. Manager and profile sit on one object made on first request, so a profile file has to be
// written before either is asked for.
class GameManagerFlow : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        registerMainScene();
        engine::SceneManager::registerScene("Somewhere", [](engine::Scene& s) { s.createObject("Here"); });
        engine::SceneManager::loadNow("Somewhere");
    }
    static void frames(int n) {
        // The step is fixed at 1/60 second, so n frames are n/60 seconds and delays can be checked
        // to within a few frames.
        for (int i = 0; i < n; ++i) engine::GameLoop::frame(1.0f / 60);
    }
};

TEST_F(GameManagerFlow, TheTemplateObjectCarriesDataManagerAndProfileAndOutlivesScenes) {
    GameManager* gm = GameManager::getInstance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->gameObject().name, "GameManager");
    EXPECT_NE(gm->gameObject().getComponent<GameData>(), nullptr);
    EXPECT_EQ(gm->gameObject().getComponent<PlayerInfo>(), PlayerInfo::getInstance());
    EXPECT_EQ(GameManager::getInstance(), gm);
    EXPECT_FALSE(GameManager::isQuitting);
    gm->gotoMain();
    frames(1);
    EXPECT_EQ(gm->getNowScene(), "MainScene");
    EXPECT_EQ(GameManager::getInstance(), gm);
    EXPECT_EQ(engine::SceneManager::findObjectsOfType<GameManager>().size(), 1u);
}

TEST_F(GameManagerFlow, AskingForTheProfileCreatesTheGameManager) {
    ASSERT_EQ(GameManager::existing(), nullptr);
    PlayerInfo* p = PlayerInfo::getInstance();
    ASSERT_NE(p, nullptr);
    EXPECT_NE(GameManager::existing(), nullptr);
}

TEST_F(GameManagerFlow, DelayedChangeShowsAnAdvertOnlyToPlayersWithoutReviewOrPurchase) {
    struct Case {
        int reviewCount;
        bool purchase;
        bool advert;
    };
    // An advert needs both a review count of 0 and no purchase; counts 1 and 2 suppress it, and so
    // does a purchase on its own. A first-run profile has review count 2, so the case must set it.
    for (const Case& c : {Case{0, false, true}, Case{1, false, false}, Case{2, false, false}, Case{0, true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.reviewCount << " " << c.purchase);
        resetWorld();
        SetUp();
        PlayerInfo& p = profile();
        p.setReviewCount(c.reviewCount);
        p.setIsPurchase(c.purchase);
        Adapter::clearSent();
        // The delay has to run on real time, because at time scale 0 game time would never reach
        // 0.4 seconds.
        engine::Time::setTimeScale(0);  // a pop-up paused the game

        GameManager::getInstance()->gotoMain(0.4f);
        const bool advertSent = !Adapter::sent().empty() && Adapter::sent()[0].code == int(MESSAGE::ADMOB_FULL);
        EXPECT_EQ(advertSent, c.advert);
        EXPECT_EQ(Adapter::sent().size(), c.advert ? 1u : 0u);
        if (!c.advert) {
            // Without an advert the 0.4 second delay is not used: the load is pending at once and
            // one frame completes it.
            EXPECT_TRUE(engine::SceneManager::loadPending());
            frames(1);
            EXPECT_EQ(engine::SceneManager::activeName(), "MainScene");
            continue;
        }
        frames(23);  // 0.383 s of real time
        EXPECT_EQ(engine::SceneManager::activeName(), "Somewhere");
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        // Frame 26 is at 0.433 seconds, past the 0.4 second delay, and the change also sets the
        // time scale back to 1.
        frames(3);
        EXPECT_EQ(engine::SceneManager::activeName(), "MainScene");
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

TEST_F(GameManagerFlow, ChangeMainReloadsOnlyForAnotherMode) {
    GameManager* gm = GameManager::getInstance();
    GameManager::nowStageNumber = 12;
    gm->changeMain(GameMode::Normal);
    EXPECT_FALSE(engine::SceneManager::loadPending());
    EXPECT_EQ(GameManager::nowStageNumber, 12);
    gm->changeMain(GameMode::Strong);
    EXPECT_TRUE(engine::SceneManager::loadPending());
    EXPECT_EQ(gm->getGameMode(), GameMode::Strong);
    EXPECT_EQ(gm->getNowStageNumber(), 0);
    frames(1);
    EXPECT_EQ(gm->getNowScene(), "MainScene");
    EXPECT_EQ(savedValue("mode"), "3");  // the mode played last is written at once
}

TEST_F(GameManagerFlow, ExitBacksUpSavesAndQuitsOneSecondLater) {
    // Normal challenge stage 3 has stars on stages 1 and 2, and wind challenge stage 2 has them on
    // stage 1, so loading finds no gap to repair and the totals stay 3 + 2 = 5 and 1.
    writeRecords({{"saveVersionCode", "4"},
                  {"challengeStageNumber", "3"},
                  {"challengeWindStageNumber", "2"},
                  {"star", "1", "3"},
                  {"star", "2", "2"},
                  {"star_wind", "1", "1"}});
    GameManager* gm = GameManager::getInstance();
    gm->exit();
    EXPECT_EQ(savedVersion(), 5);
    EXPECT_EQ(savedValue("starCountNormal"), "5");
    EXPECT_EQ(savedValue("starCountWind"), "1");
    EXPECT_EQ(savedValue("starCountHard"), "0");
    engine::SettingsStore::reload();
    EXPECT_EQ(engine::SettingsStore::getInt("CSN", -1), 3);
    EXPECT_EQ(engine::SettingsStore::getInt("CSW", -1), 2);
    // The file names no hard challenge stage, so the default 1 reaches the backup; the -1 fallback
    // would reveal a missing key.
    EXPECT_EQ(engine::SettingsStore::getInt("CSH", -1), 1);
    // 58 frames are 0.967 seconds and 62 are 1.033, which brackets the one-second delay.
    frames(58);
    EXPECT_FALSE(engine::GameLoop::quitRequested());
    frames(4);
    EXPECT_TRUE(engine::GameLoop::quitRequested());
}

TEST_F(GameManagerFlow, MoreGamesLeadsToTheMainMenuWhenClosed) {
    registerMoreGamesScene();
    GameManager::getInstance()->gotoMoreGames();
    frames(1);
    EXPECT_EQ(engine::SceneManager::activeName(), "MoreGamesScene");
    MoreManager::existing()->closed();
    frames(1);
    EXPECT_EQ(engine::SceneManager::activeName(), "MainScene");
}

class GameManagerText : public ProfileFixture {};

TEST_F(GameManagerText, DigitsAreGroupedByThreeFromTheRight) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The first group takes the digits left over, so "12345" splits as 2 + 3, while a length
    // divisible by three such as "123456" gets no leading space.
    for (const Case& c : {Case{"1234567", "1 234 567"}, Case{"12345", "12 345"}, Case{"200", "200"},
                          Case{"1000000", "1 000 000"}, Case{"999", "999"}, Case{"1000", "1 000"},
                          Case{"123456", "123 456"}, Case{"12", "12"}, Case{"7", "7"}, Case{"", ""}}) {
        EXPECT_EQ(GameManager::cut3CountString(c.in), c.out) << c.in;
    }
}

TEST_F(GameManagerText, LanguageResourcesFallBackToEnglish) {
    // A small resource folder of our own, so the pictures are known.
    const auto assets = dir_ / "assets";
    writeText(assets / "Resources" / "Tex" / "en.txt", "a\nb\n");
    writeText(assets / "Resources" / "Tex" / "de.txt", "a\nb\n");
    writeText(assets / "Resources" / "Png" / "title_en.png", "png");
    writeText(assets / "Resources" / "Png" / "title_ja.png", "png");
    engine::DataPaths::setAssetsDir(assets);
    struct Case {
        const char* device;
        FILETTYPE type;
        const char* name;
        std::optional<std::string> expected;
    };
    // Text files are named by the language code alone, pictures by name and code. French text and
    // the Korean title have no file of their own and fall back to English; the logo has no picture
    // in either language, so no name comes back.
    const Case cases[] = {
        {"de", FILETTYPE::Tex, "", "Tex/de"},
        {"fr", FILETTYPE::Tex, "", "Tex/en"},
        {"ja", FILETTYPE::Png, "title", "Png/title_ja"},
        {"ko", FILETTYPE::Png, "title", "Png/title_en"},
        {"ko", FILETTYPE::Png, "logo", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        Util::setLanguageOverride(c.device);
        EXPECT_EQ(GameManager::getLangugeFileName(c.type, c.name), c.expected);
    }
    std::filesystem::remove(assets / "Resources" / "Tex" / "en.txt");
    Util::setLanguageOverride("fr");
    EXPECT_EQ(GameManager::getLangugeFileName(FILETTYPE::Tex, ""), std::nullopt);
    engine::DataPaths::setAssetsDir(CANOPY_SOURCE_ASSETS);
}

TEST_F(GameManagerText, EveryLanguageFileHoldsEightLines) {
    for (const char* code : {"en", "ko", "ja", "de", "fr", "es", "pt"}) {
        SCOPED_TRACE(code);
        auto text = engine::Resources::loadText(std::string("Tex/") + code);
        ASSERT_TRUE(text.has_value());
        // The strings are looked up by line position, so a missing or blank line would shift the
        // ones after it.
        EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), 8);
        EXPECT_EQ(text->find("\n\n"), std::string::npos);
        EXPECT_EQ(text->back(), '\n');
    }
}

}  // namespace
}  // namespace canopy::testing
