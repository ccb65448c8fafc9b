// Kills the game (SIGKILL) at random moments while it redeems a coupon, grants the day's gift,
// sells items in the shop, takes a gold pack from the store or clears a stage; then starts it
// again in each entry (the intro, --scene MainScene, --stage 1) and checks the books after
// every run: the gold on disk is the start plus what was paid for, each grant once, nothing
// lost and nothing twice.
//
// The books: every shop purchase turns 450 gold into 3 earthquakes, every bonus step of a
// clear adds 1 gold, so gold + 150 x (earthquakes bought) - (bonus steps) must equal the start,
// plus 30 for the day's gift when the profile holds the day, plus 500 for the coupon when it
// holds the code, plus 300 for each store order it holds; the orders it holds are exactly
// those the store took payment for once a start has delivered them; a clear's stars, clear
// count and next stage are all there or none is.
//
// CANOPY_KILL_TRIALS sets the trials per operation (6 by default; a long run: 200).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace canopy::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kDay = "2031-07-04";
constexpr int kStartGold = 1000;
constexpr int kPackGold = 300;  // pack 0
constexpr int kCouponGold = 500;
constexpr const char* kCoupon = "swing-time";

// A started game, ended by waiting for it or by SIGKILL.
class Game {
public:
    // Its messages go to `log`.
    Game(const std::vector<std::string>& args, const fs::path& log) {
        std::vector<char*> argv;
        std::string binary = CANOPY_BINARY;
        argv.push_back(binary.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(err, 2);
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            ::execv(binary.c_str(), argv.data());
            ::_exit(127);
        }
    }
    // The exit status; -1 when it did not exit normally.
    int wait() {
        if (status_) return *status_;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool ended() {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }
    // True when the kill came before the game had ended by itself.
    bool kill() {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) return false;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        return WIFSIGNALED(status);
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

struct Books;

struct Operation {
    const char* name;
    std::vector<std::string> args;  // how the killed run starts
    std::string script;             // what it does
    std::string settle;             // what a later start does to finish a grant the player asked for
    bool (*took)(const Books&);     // whether the books show it done
};

// The profile and the store's ledger as they are on disk.
struct Books {
    int gold = 0, earthquakes = 0, bonusSteps = 0, challenge = 1, clears = 0;
    bool day = false, coupon = false, star = false;
    std::set<std::string> orders;
    std::set<std::string> paid;  // every order number the store gave
    std::size_t waiting = 0;     // payments the game has not taken yet
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class KillTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("canopy-kill-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        if (const char* t = std::getenv("CANOPY_KILL_TRIALS")) trials_ = std::max(1, std::atoi(t));
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path data() const { return root_ / "data"; }

    // A profile part-way through the game, a day before the test's day, and an agreed start.
    void freshData() {
        fs::remove_all(data());
        fs::create_directories(data() / "Save");
        std::ofstream(data() / "Save" / "playerInfomation.json")
            << R"([{"dataType":"saveVersionCode","data1":"1","data2":null},)"
            << R"({"dataType":"gold","data1":")" << kStartGold << R"(","data2":null},)"
            << R"({"dataType":"lastContactToDay","data1":"2031-07-03","data2":null}])";
        std::ofstream(data() / "settings.json") << R"({"QTX_AGREE_INFO": 1, "CANOPY_ADVERTS_OFF": 1})";
    }

    std::vector<std::string> base(const std::string& script) {
        const fs::path file = root_ / ("script-" + std::to_string(scripts_++) + ".json");
        std::ofstream(file) << script;
        return {"--headless", "--data-dir", data().string(), "--today", kDay, "--seed", "1", "--script", file.string()};
    }
    fs::path log() const { return root_ / "game.log"; }
    // Runs the game to its end; its exit status (its messages are shown when it is not 0).
    int run(std::vector<std::string> args, const std::string& script) {
        auto a = base(script);
        a.insert(a.end(), args.begin(), args.end());
        const int status = Game(a, log()).wait();
        if (status != 0) std::cerr << slurp(log());
        return status;
    }

    Books books() const {
        Books b;
        auto profile = nlohmann::json::parse(slurp(data() / "Save" / "playerInfomation.json"), nullptr, false);
        EXPECT_TRUE(profile.is_array()) << "the profile always reads";
        if (!profile.is_array()) return b;
        for (const auto& r : profile) {
            const std::string type = r.value("dataType", "");
            const std::string d1 = r["data1"].is_string() ? r["data1"].get<std::string>() : "";
            const std::string d2 = r["data2"].is_string() ? r["data2"].get<std::string>() : "";
            if (type == "gold") b.gold = std::stoi(d1);
            if (type == "itemNumber_EarthQuake") b.earthquakes = std::stoi(d1);
            if (type == "maxBonusArrayCount") b.bonusSteps = std::stoi(d1);
            if (type == "challengeStageNumber") b.challenge = std::stoi(d1);
            if (type == "clearStageCount") b.clears = std::stoi(d1);
            if (type == "lastContactToDay") b.day = d1 == kDay;
            if (type == "star" && d1 == "1") b.star = true;
            if (type == "grant" && d1 == "coupon") b.coupon = true;
            if (type == "grant" && d1 == "order") {
                EXPECT_TRUE(b.orders.insert(d2).second) << d2 << " held twice";
            }
        }
        auto ledger = nlohmann::json::parse(slurp(data() / "Store" / "purchases.json"), nullptr, false);
        if (ledger.is_object()) {
            const auto next = ledger.value("nextOrder", 1);
            for (int n = 1; n < next; ++n) {
                char id[32];
                std::snprintf(id, sizeof id, "LOCAL.%06d", n);
                b.paid.insert(id);
            }
            b.waiting = ledger["pending"].size();
        }
        return b;
    }

    // What must hold on disk at every moment; `delivered` after a start that delivered the
    // store's waiting payments, `settled` after one that also finished the player's grants.
    void checkBooks(const char* when, bool delivered, bool settled, bool couponAsked) {
        SCOPED_TRACE(when);
        const Books b = books();
        const int bought = (b.earthquakes > 0 ? b.earthquakes : 2) - 2;
        EXPECT_EQ(bought % 3, 0);
        const int value = b.gold + 150 * bought - b.bonusSteps;
        const int owed = kStartGold + (b.day ? 30 : 0) + (b.coupon ? kCouponGold : 0) +
                         kPackGold * static_cast<int>(b.orders.size());
        EXPECT_EQ(value, owed) << "gold " << b.gold << ", earthquakes " << b.earthquakes << ", orders "
                               << b.orders.size() << ", gift " << b.day << ", coupon " << b.coupon;
        for (const auto& o : b.orders) EXPECT_TRUE(b.paid.count(o)) << o << " credited but never paid";
        EXPECT_EQ(b.star, b.challenge >= 2) << "the clear is all there or not at all";
        EXPECT_EQ(b.star, b.clears == 1);
        if (delivered) {
            EXPECT_EQ(b.orders, b.paid) << "every payment credited";
            EXPECT_EQ(b.waiting, 0u);
        }
        if (settled) {
            EXPECT_TRUE(b.day) << "the day's gift given";
            if (couponAsked) {
                EXPECT_TRUE(b.coupon) << "the coupon paid";
            }
        }
        balanced_ += !::testing::Test::HasFailure();
    }

    fs::path root_;
    int trials_ = 6;
    int scripts_ = 0;
    int balanced_ = 0;
};

TEST_F(KillTest, NoKillLosesOrDoublesAnythingFromAnyEntry) {
    const std::string menu = R"({"wait": 0.3}, {"button": ["EveryDayPopUp", 0], "if": "popup:DAY"}, )";
    const std::string coupon = R"({"button": ["MainManager", 2]}, {"waitReal": 1}, {"button": ["OptionPopUp", 6]},
        {"type": ")" + std::string(kCoupon) +
                               R"("}, {"button": ["CouponDialog", 0]}, {"waitReal": 0.5})";
    const std::vector<Operation> operations{
        {"coupon",
         {"--scene", "MainScene"},
         "[" + menu + coupon + "]",
         "[" + menu + coupon + "]",
         [](const Books& b) { return b.coupon; }},
        {"daily gift", {"--scene", "MainScene"}, R"([{"wait": 0.5}])", "", [](const Books& b) { return b.day; }},
        {"shop",
         {"--scene", "MainScene"},
         "[" + menu +
             R"({"button": ["MainManager", 1]}, {"button": ["ShopPopUp", 1]}, {"button": ["ShopPopUp", 11]},
               {"button": ["ShopPopUp", 11]}, {"waitReal": 0.5}])",
         "",
         [](const Books& b) { return b.earthquakes == 8; }},
        {"pack",
         {"--scene", "MainScene"},
         "[" + menu +
             R"({"button": ["MainManager", 1]}, {"button": ["ShopPopUp", -10]}, {"button": ["StoreDialog", 0]},
               {"waitReal": 1}])",
         "",
         [](const Books& b) { return !b.orders.empty(); }},
        {"clear",
         {"--stage", "1"},
         R"([{"until": "seconds:0.6"}, {"key": "back", "if": "popup:TUTORIAL"}, {"throw": [-1.4937, -0.5734]},
             {"until": "popup:RESULT", "timeout": 20}, {"waitReal": 3}])",
         "",
         [](const Books& b) { return b.star; }},
    };
    struct Entry {
        const char* name;
        std::vector<std::string> args;
        std::string script;
    };
    const std::vector<Entry> entries{
        {"the intro", {}, R"([{"until": "scene:MainScene"}, {"wait": 0.5}])"},
        {"--scene MainScene", {"--scene", "MainScene"}, R"([{"wait": 0.5}])"},
        {"--stage 1", {"--stage", "1"}, R"([{"until": "seconds:0.5"}])"},
    };

    std::mt19937 random(20240601);
    std::map<std::string, int> kills, byEntry;
    int undone = 0, done = 0;
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.name);
        // When the operation reaches the disk in a run that nothing stops, and when the run ends.
        freshData();
        auto clean = base(op.script);
        clean.insert(clean.end(), op.args.begin(), op.args.end());
        const auto t0 = Clock::now();
        double tookAt = -1;
        {
            Game game(clean, log());
            while (!game.ended()) {
                if (tookAt < 0 && op.took(books())) tookAt = std::chrono::duration<double>(Clock::now() - t0).count();
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            ASSERT_EQ(game.wait(), 0) << slurp(log());
        }
        const double whole = std::chrono::duration<double>(Clock::now() - t0).count();
        ASSERT_TRUE(op.took(books())) << "the operation is done when its run ends";
        if (tookAt < 0) tookAt = whole;
        checkBooks("a run to its end", false, false, false);

        for (int trial = 0; trial < trials_; ++trial) {
            const Entry& entry = entries[static_cast<std::size_t>(trial) % entries.size()];
            SCOPED_TRACE(::testing::Message() << "trial " << trial << ", restarted through " << entry.name);
            freshData();
            // Two kills in three close to the moment the operation reaches the disk, the others
            // anywhere in the run.
            std::uniform_real_distribution<double> near(tookAt * 0.6, tookAt * 1.4), anywhere(0, whole);
            const double wait = trial % 3 == 2 ? anywhere(random) : near(random);
            auto args = base(op.script);
            args.insert(args.end(), op.args.begin(), op.args.end());
            Game game(args, log());
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            if (game.kill()) ++kills[op.name];
            checkBooks("killed", false, false, false);
            (op.took(books()) ? done : undone) += 1;

            ASSERT_EQ(run(entry.args, entry.script), 0);
            ++byEntry[entry.name];
            checkBooks("started again", true, false, false);
            const bool couponAsked = !op.settle.empty();
            ASSERT_EQ(run({"--scene", "MainScene"}, couponAsked ? op.settle : R"([{"wait": 0.5}])"), 0);
            checkBooks("settled", true, true, couponAsked);
            if (::testing::Test::HasFailure()) return;
        }
    }
    std::cout << "kill test: ";
    int total = 0;
    for (const auto& [name, n] : kills) {
        std::cout << name << " " << n << ", ";
        total += n;
    }
    std::cout << "in all " << total << " kills (" << undone << " before the operation reached the disk, " << done
              << " after); restarts: ";
    for (const auto& [name, n] : byEntry) std::cout << name << " " << n << ", ";
    std::cout << balanced_ << " checks of the books, all balanced\n";
    EXPECT_GT(total, 0);
}

}  // namespace
}  // namespace canopy::testing
