#include "game/profile/PlayerInfo.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/DataPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SettingsStore.h"
#include "game/manager/Adapter.h"
#include "game/manager/GameData.h"
#include "game/manager/GameManager.h"
#include "game/manager/MESSAGE.h"
#include "game/manager/SoundManager.h"
#include "game/manager/StageUIManager.h"
#include "game/platform/ConstantData.h"
#include "game/platform/services/AppEvents.h"
#include "game/platform/services/SupportTools.h"
#include "game/profile/ProfileReader.h"
#include "game/ui/main/GameCenterPopUp.h"
#include "game/ui/main/MainManager.h"

namespace canopy {

namespace fs = std::filesystem;
namespace CD = ConstantData;

namespace {

constexpr std::array<GameMode, 4> kRepairOrder{GameMode::Normal, GameMode::Hard, GameMode::Strong, GameMode::Wind};

// Gold and stock only grow by non-negative amounts; at the int limit they stay there.
int saturatingAdd(int value, int amount) {
    return static_cast<int>(std::min<std::int64_t>(std::int64_t{value} + amount, std::numeric_limits<int>::max()));
}

const char* boolText(bool b) { return b ? "True" : "False"; }

std::string nowStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Writes `text` to a temporary file beside `target`, syncs it, then renames it over `target`
// and syncs the folder, so a crash at any point leaves either the old file or the new one.
bool writeReplacing(const fs::path& target, const std::string& text, std::string& error) {
    fs::path tmp = target;
    tmp += ".tmp";
    auto failWith = [&](const std::string& what) {
        error = what + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failWith("cannot create " + tmp.string());
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int saved = errno;
            ::close(fd);
            errno = saved;
            return failWith("cannot write " + tmp.string());
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        errno = saved;
        return failWith("cannot sync " + tmp.string());
    }
    if (::close(fd) != 0) return failWith("cannot close " + tmp.string());
    if (PlayerInfo::beforeReplaceHook && !PlayerInfo::beforeReplaceHook(tmp)) {
        errno = EIO;
        return failWith("cannot replace " + target.string());
    }
    // The file about to be replaced was good (an unreadable one is moved aside at load), so
    // it becomes the backup a later unreadable file falls back to.
    std::error_code ec;
    if (fs::exists(target, ec)) {
        std::string readError, backupError;
        auto old = engine::BoundedFile::read(target, PlayerInfo::kMaxFileBytes, readError);
        if (!old)
            engine::Log::error("profile backup not written: " + readError);
        else if (!engine::AtomicFile::write(PlayerInfo::backupFile(), *old, &backupError))
            engine::Log::error("profile backup not written: " + backupError);
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) return failWith("cannot replace " + target.string());
    int dfd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

struct StageAchievementSet {
    int firstClearFlag;
    const char* firstClear;
    const char* leaderboard;
    // 500, 300, 100, 50 and 10 clears, in the order they are reported.
    std::array<std::pair<int, const char*>, 5> steps;
};

const StageAchievementSet* stageAchievementsOf(GameMode mode) {
    using A = Achievements;
    auto f = [](A a) { return static_cast<int>(a); };
    static const StageAchievementSet normal{f(A::ACHI_STAGE_1_CLEAR),
                                            CD::ACHI_STAGE_1_CLEAR,
                                            CD::LEADERBOARD_STAGE,
                                            {{{f(A::ACHI_STAGE_500_CLEAR), CD::ACHI_STAGE_500_CLEAR},
                                              {f(A::ACHI_STAGE_300_CLEAR), CD::ACHI_STAGE_300_CLEAR},
                                              {f(A::ACHI_STAGE_100_CLEAR), CD::ACHI_STAGE_100_CLEAR},
                                              {f(A::ACHI_STAGE_50_CLEAR), CD::ACHI_STAGE_50_CLEAR},
                                              {f(A::ACHI_STAGE_10_CLEAR), CD::ACHI_STAGE_10_CLEAR}}}};
    static const StageAchievementSet hard{f(A::ACHI_HARD_STAGE_1_CLEAR),
                                          CD::ACHI_HARD_STAGE_1_CLEAR,
                                          CD::LEADERBOARD_STAGE_HARD,
                                          {{{f(A::ACHI_HARD_STAGE_500_CLEAR), CD::ACHI_HARD_STAGE_500_CLEAR},
                                            {f(A::ACHI_HARD_STAGE_300_CLEAR), CD::ACHI_HARD_STAGE_300_CLEAR},
                                            {f(A::ACHI_HARD_STAGE_100_CLEAR), CD::ACHI_HARD_STAGE_100_CLEAR},
                                            {f(A::ACHI_HARD_STAGE_50_CLEAR), CD::ACHI_HARD_STAGE_50_CLEAR},
                                            {f(A::ACHI_HARD_STAGE_10_CLEAR), CD::ACHI_HARD_STAGE_10_CLEAR}}}};
    static const StageAchievementSet wind{f(A::ACHI_WIND_STAGE_1_CLEAR),
                                          CD::ACHI_WIND_STAGE_1_CLEAR,
                                          CD::LEADERBOARD_STAGE_WIND,
                                          {{{f(A::ACHI_WIND_STAGE_500_CLEAR), CD::ACHI_WIND_STAGE_500_CLEAR},
                                            {f(A::ACHI_WIND_STAGE_300_CLEAR), CD::ACHI_WIND_STAGE_300_CLEAR},
                                            {f(A::ACHI_WIND_STAGE_100_CLEAR), CD::ACHI_WIND_STAGE_100_CLEAR},
                                            {f(A::ACHI_WIND_STAGE_50_CLEAR), CD::ACHI_WIND_STAGE_50_CLEAR},
                                            {f(A::ACHI_WIND_STAGE_10_CLEAR), CD::ACHI_WIND_STAGE_10_CLEAR}}}};
    static const StageAchievementSet strong{f(A::ACHI_STR_STAGE_1_CLEAR),
                                            CD::ACHI_STR_STAGE_1_CLEAR,
                                            CD::LEADERBOARD_STAGE_STR,
                                            {{{f(A::ACHI_STR_STAGE_500_CLEAR), CD::ACHI_STR_STAGE_500_CLEAR},
                                              {f(A::ACHI_STR_STAGE_300_CLEAR), CD::ACHI_STR_STAGE_300_CLEAR},
                                              {f(A::ACHI_STR_STAGE_100_CLEAR), CD::ACHI_STR_STAGE_100_CLEAR},
                                              {f(A::ACHI_STR_STAGE_50_CLEAR), CD::ACHI_STR_STAGE_50_CLEAR},
                                              {f(A::ACHI_STR_STAGE_10_CLEAR), CD::ACHI_STR_STAGE_10_CLEAR}}}};
    switch (mode) {
        case GameMode::Normal:
            return &normal;
        case GameMode::Hard:
            return &hard;
        case GameMode::Wind:
            return &wind;
        case GameMode::Strong:
            return &strong;
    }
    return nullptr;
}

// Star achievements in the order they are reported, with their thresholds.
struct StarAchievement {
    int threshold;
    Achievements flag;
    const char* id;
};
constexpr std::array<StarAchievement, 9> kStarSteps{{
    {6000, Achievements::ACHI_STAR_6000_GET, CD::ACHI_STAR_6000_GET},
    {5000, Achievements::ACHI_STAR_5000_GET, CD::ACHI_STAR_5000_GET},
    {4000, Achievements::ACHI_STAR_4000_GET, CD::ACHI_STAR_4000_GET},
    {3000, Achievements::ACHI_STAR_3000_GET, CD::ACHI_STAR_3000_GET},
    {1500, Achievements::ACHI_STAR_1500_GET, CD::ACHI_STAR_1500_GET},
    {900, Achievements::ACHI_STAR_900_GET, CD::ACHI_STAR_900_GET},
    {500, Achievements::ACHI_STAR_500_GET, CD::ACHI_STAR_500_GET},
    {100, Achievements::ACHI_STAR_100_GET, CD::ACHI_STAR_100_GET},
    {50, Achievements::ACHI_STAR_50_GET, CD::ACHI_STAR_50_GET},
}};

// What a confirmed achievement needs before its flag is set.
struct AchievementRule {
    const char* id;
    Achievements flag;
    enum { Always, Clears, Stars } kind;
    GameMode mode;
    int threshold;
};

const std::vector<AchievementRule>& achievementRules() {
    using A = Achievements;
    using R = AchievementRule;
    static const std::vector<R> rules = [] {
        std::vector<R> r{
            {CD::ACHI_STAGE_1_CLEAR, A::ACHI_STAGE_1_CLEAR, R::Always, GameMode::Normal, 0},
            {CD::ACHI_STAR_3_GET, A::ACHI_STAR_3_GET, R::Always, GameMode::Normal, 0},
            {CD::ACHI_HARD_OPEN, A::ACHI_HARD_OPEN, R::Always, GameMode::Normal, 0},
            {CD::ACHI_HARD_STAGE_1_CLEAR, A::ACHI_HARD_STAGE_1_CLEAR, R::Always, GameMode::Normal, 0},
            {CD::ACHI_STR_STAGE_1_CLEAR, A::ACHI_STR_STAGE_1_CLEAR, R::Always, GameMode::Normal, 0},
            {CD::ACHI_WIND_STAGE_1_CLEAR, A::ACHI_WIND_STAGE_1_CLEAR, R::Always, GameMode::Normal, 0},
        };
        for (GameMode m : {GameMode::Normal, GameMode::Hard, GameMode::Wind, GameMode::Strong}) {
            const auto* set = stageAchievementsOf(m);
            const std::array<int, 5> thresholds{500, 300, 100, 50, 10};
            for (std::size_t i = 0; i < 5; ++i)
                r.push_back({set->steps[i].second, static_cast<A>(set->steps[i].first), R::Clears, m, thresholds[i]});
        }
        for (const auto& s : kStarSteps) r.push_back({s.id, s.flag, R::Stars, GameMode::Normal, s.threshold});
        return r;
    }();
    return rules;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Instance and creation

PlayerInfo* PlayerInfo::existing() {
    if (_instance && _instance->alive()) return _instance;
    _instance = engine::SceneManager::findObjectOfType<PlayerInfo>(true);
    return _instance;
}

PlayerInfo* PlayerInfo::getInstance() {
    if (PlayerInfo* p = existing()) return p;
    if (GameManager::getInstance()) return existing();
    return nullptr;
}

void PlayerInfo::awake() {
    _instance = this;
    isBgm = true;
    isEffect = true;
    gold = 200;
    itemNumber_EarthQuake = itemNumber_SnowStorm = itemNumber_TargetAcquisition = 2;
    challengeStageNumber = challengeHardStageNumber = challengeWindStageNumber = challengeStrongStageNumber = 1;
    reviewCount = 2;
    clearStageCount = clearHardStageCount = clearWindStageCount = clearStrongStageCount = 0;

    setLangugeString();
    if (!isLoading) load();

    // The settings store keeps a second copy of how far the player got, in case the profile
    // lost it; the raise reaches the file with the next save.
    const std::array<std::pair<const char*, GameMode>, 4> backups{
        {{"CSN", GameMode::Normal}, {"CSH", GameMode::Hard}, {"CSW", GameMode::Wind}, {"CSS", GameMode::Strong}}};
    for (const auto& [key, mode] : backups) {
        int stored = engine::SettingsStore::getInt(key, 0);
        if (stored > kMaxChallengeStage) {
            engine::Log::error(engine::SettingsStore::file().string() + ": \"" + key + "\" " + std::to_string(stored) +
                               " is beyond the last stage; " + std::to_string(kMaxChallengeStage) + " used");
            stored = kMaxChallengeStage;
        }
        int* field = challengeField(mode);
        if (*field < stored) *field = stored;
    }
}

void PlayerInfo::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

// ---------------------------------------------------------------------------------------------
// File

fs::path PlayerInfo::saveFolder() { return engine::DataPaths::dataDir() / "Save"; }
fs::path PlayerInfo::saveFile() { return saveFolder() / "playerInfomation.json"; }
fs::path PlayerInfo::backupFile() {
    fs::path p = saveFile();
    p += ".bak";
    return p;
}

void PlayerInfo::buildRecords() {
    saveData.clear();
    auto add = [&](const char* type, std::string value) { saveData.emplace_back(type, std::move(value)); };
    auto num = [](auto v) { return std::to_string(v); };
    add("saveVersionCode", num(saveVersionCode));
    add("gold", num(gold));
    add("maxBonusArrayCount", num(maxBonusArrayCount));
    add("bonusCount", num(bonusCount));
    add("itemNumber_EarthQuake", num(itemNumber_EarthQuake));
    add("itemNumber_SnowStorm", num(itemNumber_SnowStorm));
    add("itemNumber_TargetAcquisition", num(itemNumber_TargetAcquisition));
    add("challengeStageNumber", num(challengeStageNumber));
    add("challengeHardStageNumber", num(challengeHardStageNumber));
    add("challengeWindStageNumber", num(challengeWindStageNumber));
    add("challengeStrongStageNumber", num(challengeStrongStageNumber));
    add("clearStageCount", num(clearStageCount));
    add("clearHardStageCount", num(clearHardStageCount));
    add("clearWindStageCount", num(clearWindStageCount));
    add("clearStrongStageCount", num(clearStrongStageCount));
    add("reviewCount", num(reviewCount));
    add("uuid", uuid);
    add("lastContactToDay", lastContactToDay);
    add("isBgm", boolText(isBgm));
    add("isEffect", boolText(isEffect));
    add("isPurchase", boolText(_isPurchase));
    GameManager* gm = GameManager::existing();
    add("mode", num(static_cast<int>(gm ? gm->getGameMode() : GameMode::Normal)));
    add("starCountNormal", num(starCountArray[0]));
    add("starCountHard", num(starCountArray[1]));
    add("starCountStrong", num(starCountArray[3]));
    add("starCountWind", num(starCountArray[2]));
    auto addStars = [&](const char* type, const StarSetList& list) {
        for (const auto& s : list.entries()) saveData.emplace_back(type, num(s.stageNumber), num(s.starCount));
    };
    addStars("star", starSet);
    addStars("star_hard", starHardSet);
    addStars("star_wind", starWindSet);
    addStars("star_strong", starStrongSet);
    for (std::size_t i = 0; i < firstClearList.size(); ++i)
        saveData.emplace_back("firstClearList", num(i), boolText(firstClearList[i]));
    for (std::size_t i = 0; i < achievementSuccess.size(); ++i)
        saveData.emplace_back("achievementSuccess", num(i), boolText(achievementSuccess[i]));
}

std::string PlayerInfo::recordsToJson() const {
    // Written record by record, the text the JSON writer gives for the list, without holding
    // the list as a JSON tree: the largest profile stays cheap to save.
    auto quoted = [](const std::string& v) {
        // Replacement keeps a stray byte in a date or id from failing the whole save.
        return nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    std::string text = "[";
    for (const auto& r : saveData) {
        if (text.size() > 1) text += ',';
        text += "{\"dataType\":" + quoted(r.dataType) + ",\"data1\":" + quoted(r.data1) +
                ",\"data2\":" + (r.data2 ? quoted(*r.data2) : std::string("null")) + "}";
    }
    text += ']';
    return text;
}

bool PlayerInfo::save() {
    if (!isLoading) load();
    if (saveVersionCode < std::numeric_limits<std::int64_t>::max()) ++saveVersionCode;
    buildRecords();
    const std::string text = recordsToJson();
    if (saveBlocked_) {
        engine::Log::error("profile not saved: " + saveFile().string() +
                           " holds a profile that could not be read and could not be moved aside");
        return false;
    }
    std::error_code ec;
    fs::create_directories(saveFolder(), ec);
    std::string error;
    if (!writeReplacing(saveFile(), text, error)) {
        engine::Log::error("profile not saved, the previous file is kept: " + error);
        return false;
    }
    return true;
}

// Corrections made while reading one file: a line each, up to a limit, so a file made of
// nothing but impossible values cannot flood the log.
class ProfileLoadNotes {
public:
    explicit ProfileLoadNotes(std::string source) : source_(std::move(source)) {}
    ~ProfileLoadNotes() {
        if (count_ > kShown)
            engine::Log::error(source_ + ": " + std::to_string(count_ - kShown) + " more values corrected");
    }
    void add(const std::string& line) {
        if (++count_ <= kShown) engine::Log::error(source_ + ": " + line);
    }

private:
    static constexpr int kShown = 20;
    std::string source_;
    int count_ = 0;
};

namespace {

std::string recordText(const ProfileRecord& r) {
    return "record " + std::to_string(r.position) + " (\"" + std::string(ProfileReader::nameOf(r.key)) + "\")";
}

}  // namespace

PlayerInfo::ApplyResult PlayerInfo::applyFileText(const std::string& text, const std::string& source,
                                                  std::string& problem) {
    ProfileReader reader;
    if (!reader.read(text, problem)) return ApplyResult::Unreadable;
    ProfileLoadNotes notes(source);

    if (auto v = reader.firstVersion()) {
        if (*v <= 0) {
            // Not a count of saves: the file is read as one without a count rather than
            // skipped, since skipping it would let the next save replace it with defaults.
            notes.add("\"saveVersionCode\" " + std::to_string(*v) +
                      " is not a count of saves; the file is read anyway");
        } else {
            if (saveVersionCode >= *v) return ApplyResult::Older;
            saveVersionCode = *v;
        }
    }

    for (const ProfileRecord& r : reader.records()) applyRecord(r, notes);
    if (const auto& day = reader.lastContactToDay()) lastContactToDay = *day;
    return ApplyResult::Applied;
}

void PlayerInfo::applyRecord(const ProfileRecord& r, ProfileLoadNotes& notes) {
    constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
    // Stores the value clamped into lo..hi, noting any change.
    auto into = [&](int& field, std::int64_t lo, std::int64_t hi) {
        const std::int64_t v = std::clamp(r.first, lo, hi);
        if (v != r.first)
            notes.add(recordText(r) + " " + std::to_string(r.first) + " is outside " + std::to_string(lo) + " to " +
                      std::to_string(hi) + "; " + std::to_string(v) + " used");
        field = static_cast<int>(v);
    };
    const std::int64_t kLastBonus =
        static_cast<std::int64_t>(std::tuple_size_v<decltype(GameData::needBonusPoint)>) - 1;
    switch (r.key) {
        case ProfileKey::saveVersionCode:
        case ProfileKey::lastContactToDay:
            return;
        case ProfileKey::mode:
            if (r.first < 0 || r.first > 3) {
                notes.add(recordText(r) + " names no game mode: " + std::to_string(r.first) + " ignored");
            } else if (GameManager* gm = GameManager::existing()) {
                gm->setGameMode(static_cast<GameMode>(r.first));
            }
            return;
        case ProfileKey::gold:
            return into(gold, 0, kIntMax);
        case ProfileKey::maxBonusArrayCount:
            return into(maxBonusArrayCount, 0, kLastBonus);
        case ProfileKey::bonusCount:
            return into(bonusCount, 0, kIntMax);
        case ProfileKey::itemNumber_EarthQuake:
            return into(itemNumber_EarthQuake, 0, kIntMax);
        case ProfileKey::itemNumber_SnowStorm:
            return into(itemNumber_SnowStorm, 0, kIntMax);
        case ProfileKey::itemNumber_TargetAcquisition:
            return into(itemNumber_TargetAcquisition, 0, kIntMax);
        case ProfileKey::challengeStageNumber:
            return into(challengeStageNumber, 1, kMaxChallengeStage);
        case ProfileKey::challengeHardStageNumber:
            return into(challengeHardStageNumber, 1, kMaxChallengeStage);
        case ProfileKey::challengeWindStageNumber:
            return into(challengeWindStageNumber, 1, kMaxChallengeStage);
        case ProfileKey::challengeStrongStageNumber:
            return into(challengeStrongStageNumber, 1, kMaxChallengeStage);
        case ProfileKey::reviewCount:
            return into(reviewCount, 0, kIntMax);
        case ProfileKey::clearStageCount:
            return into(clearStageCount, 0, kMaxStarStage);
        case ProfileKey::clearHardStageCount:
            return into(clearHardStageCount, 0, kMaxStarStage);
        case ProfileKey::clearWindStageCount:
            return into(clearWindStageCount, 0, kMaxStarStage);
        case ProfileKey::clearStrongStageCount:
            return into(clearStrongStageCount, 0, kMaxStarStage);
        case ProfileKey::starCountNormal:
            return into(starCountArray[0], 0, kMaxModeStars);
        case ProfileKey::starCountHard:
            return into(starCountArray[1], 0, kMaxModeStars);
        case ProfileKey::starCountWind:
            return into(starCountArray[2], 0, kMaxModeStars);
        case ProfileKey::starCountStrong:
            return into(starCountArray[3], 0, kMaxModeStars);
        case ProfileKey::isBgm:
            isBgm = r.first != 0;
            return;
        case ProfileKey::isEffect:
            isEffect = r.first != 0;
            return;
        case ProfileKey::isPurchase:
            _isPurchase = r.first != 0;
            return;
        case ProfileKey::star:
        case ProfileKey::star_hard:
        case ProfileKey::star_wind:
        case ProfileKey::star_strong: {
            if (r.first < 1 || r.first > kMaxStarStage) {
                notes.add(recordText(r) + " for stage " + std::to_string(r.first) + " dropped: stages run 1 to " +
                          std::to_string(kMaxStarStage));
                return;
            }
            const std::int64_t stars = std::clamp<std::int64_t>(r.second, 0, kMaxStarCount);
            if (stars != r.second)
                notes.add(recordText(r) + " of stage " + std::to_string(r.first) + " has " + std::to_string(r.second) +
                          " stars, outside 0 to 3; " + std::to_string(stars) + " used");
            const GameMode mode = r.key == ProfileKey::star        ? GameMode::Normal
                                  : r.key == ProfileKey::star_hard ? GameMode::Hard
                                  : r.key == ProfileKey::star_wind ? GameMode::Wind
                                                                   : GameMode::Strong;
            addSet({static_cast<int>(r.first), static_cast<int>(stars)}, mode, false);
            return;
        }
        case ProfileKey::firstClearList:
        case ProfileKey::achievementSuccess: {
            const bool first = r.key == ProfileKey::firstClearList;
            const std::int64_t size = first ? kFirstClearCount : kAchievementCount;
            if (r.first < 0 || r.first >= size) {
                notes.add(recordText(r) + " index " + std::to_string(r.first) + " dropped: indices run 0 to " +
                          std::to_string(size - 1));
                return;
            }
            (first ? firstClearList[static_cast<std::size_t>(r.first)]
                   : achievementSuccess[static_cast<std::size_t>(r.first)]) = r.second != 0;
            return;
        }
    }
}

bool PlayerInfo::keepUnreadable(const fs::path& file, const std::string& problem) {
    const std::string stamp = nowStamp();
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = file;
        aside += ".unreadable-" + stamp + (n > 1 ? "-" + std::to_string(n) : "");
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(aside, ec))) break;
    }
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        fs::copy_file(file, aside, ec);
        if (ec) {
            engine::Log::error(file.string() + " could not be read (" + problem +
                               ") and could not be kept aside; saving is off for this run");
            saveBlocked_ = true;
            return false;
        }
        fs::remove(file, ec);
    }
    engine::Log::error(file.string() + " could not be read (" + problem + "); kept as " + aside.filename().string());
    if (unreadableCopy_.empty()) unreadableCopy_ = aside;
    return true;
}

void PlayerInfo::finishLoad() {
    isLoading = true;
    for (GameMode m : kRepairOrder) {
        if (static_cast<int>(starList(m)->size()) < *challengeField(m) - 1) {
            correctStarSet();
            break;
        }
    }
}

void PlayerInfo::load() {
    uuid = SupportTools::UUID_SHORT();
    firstClearList.fill(false);

    const fs::path file = saveFile();
    const fs::path backup = backupFile();
    std::error_code ec;
    // Reads one file and applies it; Unreadable with `problem` when that fails.
    auto applyFile = [&](const fs::path& path, std::string& problem) {
        auto text = engine::BoundedFile::read(path, kMaxFileBytes, problem);
        if (!text) {
            // The messages below name the file themselves.
            const std::string prefix = path.string() + ": ";
            if (problem.rfind(prefix, 0) == 0) problem.erase(0, prefix.size());
            return ApplyResult::Unreadable;
        }
        return applyFileText(*text, path.string(), problem);
    };
    if (!fs::exists(fs::symlink_status(file, ec))) {
        // Normally the first run. A backup without a profile means the profile went missing
        // after a good save; carry on from the backup rather than from nothing.
        std::string problem;
        if (fs::exists(backup, ec) && applyFile(backup, problem) == ApplyResult::Applied) {
            engine::Log::error(file.string() + " is missing; continuing from " + backup.filename().string());
            finishLoad();
        } else {
            isLoading = true;
        }
        save();
        return;
    }

    std::string problem;
    ApplyResult result = applyFile(file, problem);
    if (result == ApplyResult::Older) return;
    if (result == ApplyResult::Applied) {
        finishLoad();
        return;
    }

    // The profile exists but cannot be read: never drop it. Keep it aside, tell the player,
    // and go on from the last good copy when there is one.
    if (!keepUnreadable(file, problem)) {
        loadProblem_ = "Your saved progress could not be read. Progress made now will not be saved.";
        isLoading = true;
        return;
    }
    std::string backupProblem;
    if (fs::exists(fs::symlink_status(backup, ec))) {
        ApplyResult fromBackup = applyFile(backup, backupProblem);
        if (fromBackup != ApplyResult::Unreadable) {
            loadProblem_ =
                "Your saved progress could not be read, so the last backup was restored. The damaged "
                "file was kept as " +
                unreadableCopy_.filename().string() + ".";
            finishLoad();
            save();
            return;
        }
        keepUnreadable(backup, backupProblem);
    }
    loadProblem_ =
        "Your saved progress could not be read, so a new profile was started. The damaged file was kept "
        "as " +
        unreadableCopy_.filename().string() + ".";
    isLoading = true;
    save();
}

void PlayerInfo::load(const std::string&) {}

// ---------------------------------------------------------------------------------------------
// Stars and stages

StarSetList* PlayerInfo::starList(GameMode mode) {
    return const_cast<StarSetList*>(static_cast<const PlayerInfo*>(this)->starList(mode));
}

const StarSetList* PlayerInfo::starList(GameMode mode) const {
    switch (mode) {
        case GameMode::Normal:
            return &starSet;
        case GameMode::Hard:
            return &starHardSet;
        case GameMode::Wind:
            return &starWindSet;
        case GameMode::Strong:
            return &starStrongSet;
    }
    return nullptr;
}

const int* PlayerInfo::challengeField(GameMode mode) const {
    switch (mode) {
        case GameMode::Normal:
            return &challengeStageNumber;
        case GameMode::Hard:
            return &challengeHardStageNumber;
        case GameMode::Wind:
            return &challengeWindStageNumber;
        case GameMode::Strong:
            return &challengeStrongStageNumber;
    }
    return nullptr;
}
int* PlayerInfo::challengeField(GameMode mode) {
    return const_cast<int*>(static_cast<const PlayerInfo*>(this)->challengeField(mode));
}

const int* PlayerInfo::clearCountField(GameMode mode) const {
    switch (mode) {
        case GameMode::Normal:
            return &clearStageCount;
        case GameMode::Hard:
            return &clearHardStageCount;
        case GameMode::Wind:
            return &clearWindStageCount;
        case GameMode::Strong:
            return &clearStrongStageCount;
    }
    return nullptr;
}
int* PlayerInfo::clearCountField(GameMode mode) {
    return const_cast<int*>(static_cast<const PlayerInfo*>(this)->clearCountField(mode));
}

const std::vector<StarSet>& PlayerInfo::getStarList(GameMode _mode) const {
    static const std::vector<StarSet> none;
    const auto* list = starList(_mode);
    return list ? list->entries() : none;
}

int PlayerInfo::getStarCountArray(GameMode _mode) const {
    return isGameMode(_mode) ? starCountArray[static_cast<std::size_t>(_mode)] : 0;
}

bool PlayerInfo::addSet(StarSet _set, GameMode _mode, bool clearCount) {
    auto* list = starList(_mode);
    if (!list) return true;
    // Entries keep to what a file may hold, so what is saved always reads back the same.
    if (_set.stageNumber < 1 || _set.stageNumber > kMaxStarStage) {
        engine::Log::error("stars for stage " + std::to_string(_set.stageNumber) + " not kept: stages run 1 to " +
                           std::to_string(kMaxStarStage));
        return false;
    }
    _set.starCount = std::clamp(_set.starCount, 0, kMaxStarCount);
    StarSet* entry = list->find(_set.stageNumber);
    if (!entry) {
        list->append(_set);
        if (clearCount) {
            ++*clearCountField(_mode);
            setStageAchievements(_mode);
        }
        return true;
    }
    if (entry->starCount > _set.starCount) return false;
    *entry = _set;
    return true;
}

void PlayerInfo::correctStarSet() {
    for (GameMode m : kRepairOrder)
        for (int s = 1; s < *challengeField(m); ++s) addSet({s, 1}, m, false);

    for (GameMode m : kRepairOrder) {
        const int challenge = *challengeField(m);
        int deficit = starCountArray[static_cast<std::size_t>(m)];
        deficit -= getModeStars(m);
        if (deficit <= 0 || challenge < 2) continue;
        for (int stars : {2, 3}) {
            for (int s = 1; s < challenge && deficit > 0; ++s)
                if (addSet({s, stars}, m, false)) --deficit;
            if (deficit <= 0) break;
        }
    }
}

int PlayerInfo::getModeStars(GameMode _mode) {
    const auto* list = starList(_mode);
    if (!list) return 0;
    int sum = 0;
    for (const auto& s : list->entries()) sum += s.starCount;
    auto& stored = starCountArray[static_cast<std::size_t>(_mode)];
    if (stored < sum) stored = sum;
    return sum;
}

void PlayerInfo::setStar(int _stageNumber, int _star, GameMode _mode) {
    if (_stageNumber <= 0 || !isGameMode(_mode)) return;
    if (!addSet({_stageNumber, _star}, _mode, true)) return;
    setStarAchievements();
    save();
}

int PlayerInfo::getStar(int _stageNumber, GameMode _mode) const {
    const auto* list = starList(_mode);
    if (!list) return 0;
    const StarSet* entry = list->find(_stageNumber);
    return entry ? entry->starCount : 0;
}

int PlayerInfo::getStageButtonStar(int _stageNumber, GameMode _mode) const { return getStar(_stageNumber, _mode); }

int PlayerInfo::getAllStars() const {
    int total = 0;
    for (const auto* list : {&starSet, &starHardSet, &starWindSet, &starStrongSet})
        for (const auto& s : list->entries())
            if (s.stageNumber <= kMaxCountedStage) total += s.starCount;
    return total;
}

int PlayerInfo::getChallengeStageNumber(GameMode _mode) const {
    const int* field = challengeField(_mode);
    if (!field) {
        engine::Log::error("ERROR");
        return 0;
    }
    return *field;
}

bool PlayerInfo::setChallengeStageNumber(int _clearStageNumber, GameMode _mode) {
    int* field = challengeField(_mode);
    // Past the last stage there is nothing left to challenge.
    _clearStageNumber = std::min(_clearStageNumber, kMaxChallengeStage);
    if (!field || *field >= _clearStageNumber) return false;
    *field = _clearStageNumber;
    save();
    return true;
}

int PlayerInfo::getClearStageCount(GameMode _mode) const {
    const int* field = clearCountField(_mode);
    if (!field) {
        engine::Log::error("ERROR");
        return 0;
    }
    return *field;
}

bool PlayerInfo::getFirstClear(int index) const {
    return index >= 0 && index < kFirstClearCount && firstClearList[static_cast<std::size_t>(index)];
}

void PlayerInfo::isFirstClear(int _nowStageNumber) {
    auto it = std::find(kFirstClearStages.begin(), kFirstClearStages.end(), _nowStageNumber);
    if (it == kFirstClearStages.end()) return;
    auto index = static_cast<std::size_t>(it - kFirstClearStages.begin());
    if (firstClearList[index]) return;
    firstClearList[index] = true;
    Adapter::getInstance()->send(MESSAGE::FIREBASE_EVENT, "Stage" + std::to_string(_nowStageNumber), "FirstClear", 1);
    // The social network's app events go only to an initialised app-event log.
    if (AppEvents::isInitialized()) {
        switch (_nowStageNumber) {
            case 10:
                AppEvents::logEvent("fb_mobile_tutorial_completion",
                                    {{"fb_content_id", "contentId"}, {"fb_success", true}});
                break;
            case 20:
                AppEvents::logEvent("fb_mobile_level_achieved", {{"fb_level", "level"}});
                break;
            case 50:
                AppEvents::logEvent("fb_mobile_achievement_unlocked");
                AppEvents::logEvent("fb_mobile_achievement_unlocked", {{"fb_description", "description"}});
                break;
            default:
                break;
        }
    }
    save();
}

// ---------------------------------------------------------------------------------------------
// Achievements

void PlayerInfo::sendAchievementUnlock(const char* id) {
    Adapter::getInstance()->send(MESSAGE::ACHIEVEMENTS_UNLOCK, std::string(id));
}
void PlayerInfo::sendAchievementSteps(const char* id, int steps) {
    Adapter::getInstance()->send(MESSAGE::ACHIEVEMENTS_STEP, std::string(id), steps);
}
void PlayerInfo::sendLeaderboard(const char* id, std::int64_t score) {
    Adapter::getInstance()->send(MESSAGE::LEADERBOARDS_UPLOAD, std::string(id), score);
}

bool PlayerInfo::getAchievementSuccess(Achievements a) const {
    auto i = static_cast<std::size_t>(a);
    return i < achievementSuccess.size() && achievementSuccess[i];
}

void PlayerInfo::setStageAchievements(GameMode _mode) {
    const auto* set = stageAchievementsOf(_mode);
    if (!set) return;
    const int count = *clearCountField(_mode);
    if (count <= 0) return;
    sendLeaderboard(set->leaderboard, count);
    if (!achievementSuccess[static_cast<std::size_t>(set->firstClearFlag)]) sendAchievementUnlock(set->firstClear);
    for (const auto& [flag, id] : set->steps)
        if (!achievementSuccess[static_cast<std::size_t>(flag)]) sendAchievementSteps(id, count);
    if (_mode == GameMode::Normal && challengeStageNumber >= 100 &&
        !getAchievementSuccess(Achievements::ACHI_HARD_OPEN))
        sendAchievementUnlock(CD::ACHI_HARD_OPEN);
}

void PlayerInfo::setStarAchievements() {
    const int total = getAllStars();
    sendLeaderboard(CD::LEADERBOARD_STAR, total);
    if (total > 2 && !getAchievementSuccess(Achievements::ACHI_STAR_3_GET)) sendAchievementUnlock(CD::ACHI_STAR_3_GET);
    for (const auto& s : kStarSteps)
        if (!getAchievementSuccess(s.flag)) sendAchievementSteps(s.id, std::min(total, s.threshold));
}

void PlayerInfo::achievementChack(const std::string& _achiID, int) {
    const auto& rules = achievementRules();
    auto it = std::find_if(rules.begin(), rules.end(), [&](const AchievementRule& r) { return _achiID == r.id; });
    if (it == rules.end()) return;
    bool holds = false;
    switch (it->kind) {
        case AchievementRule::Always:
            holds = true;
            break;
        case AchievementRule::Clears:
            holds = *clearCountField(it->mode) >= it->threshold;
            break;
        case AchievementRule::Stars:
            holds = getAllStars() >= it->threshold;
            break;
    }
    if (!holds) return;
    achievementSuccess[static_cast<std::size_t>(it->flag)] = true;
    save();
}

int PlayerInfo::achievementPercent(int max, int now) {
    float percent = static_cast<float>(now) * 100.0f / static_cast<float>(max);
    percent = std::min(100.0f, percent);
    // A zero maximum or absurd inputs give no finite share; report none rather than garbage.
    if (!std::isfinite(percent) || percent < -2147483520.0f) return 0;
    return static_cast<int>(percent);
}

// ---------------------------------------------------------------------------------------------
// Gold and items

void PlayerInfo::addGold(int _addGold) {
    if (_addGold < 0) return;
    gold = saturatingAdd(gold, _addGold);
    save();
    refreshGoldDisplay();
}

void PlayerInfo::addGold(const std::string& _addGold) {
    // Codes and rewards come as plain digits; anything else is refused rather than guessed at.
    int amount = 0;
    auto [end, ec] = std::from_chars(_addGold.data(), _addGold.data() + _addGold.size(), amount);
    if (_addGold.empty() || ec != std::errc() || end != _addGold.data() + _addGold.size()) {
        engine::Log::error("gold not added: \"" + _addGold + "\" is not a whole number");
        return;
    }
    addGold(amount);
}

bool PlayerInfo::useGold(int _useGold) {
    const std::int64_t remaining = std::int64_t{gold} - std::llabs(std::int64_t{_useGold});
    if (remaining < 0) return false;
    gold = static_cast<int>(remaining);
    save();
    return true;
}

int PlayerInfo::getItem(ITEM _item) const {
    switch (_item) {
        case ITEM::EarthQuake:
            return itemNumber_EarthQuake;
        case ITEM::SnowStorm:
            return itemNumber_SnowStorm;
        case ITEM::TargetAcquisition:
            return itemNumber_TargetAcquisition;
    }
    return 0;
}

int* PlayerInfo::itemField(ITEM item) {
    switch (item) {
        case ITEM::EarthQuake:
            return &itemNumber_EarthQuake;
        case ITEM::SnowStorm:
            return &itemNumber_SnowStorm;
        case ITEM::TargetAcquisition:
            return &itemNumber_TargetAcquisition;
    }
    return nullptr;
}

bool PlayerInfo::useItem(ITEM _item) {
    int* stock = itemField(_item);
    if (!stock || *stock <= 0) return false;
    --*stock;
    save();
    return true;
}

void PlayerInfo::buyItme(ITEM _item, int _number) {
    if (_number < 0) return;
    int* stock = itemField(_item);
    if (_number > 1) playBuyItemSound();
    if (!stock) return;
    *stock = saturatingAdd(*stock, _number);
    save();
    refreshItemButtons();
}

void PlayerInfo::addMaxBonusArray() {
    const int last = [] {
        if (GameData* data = GameData::getInstance()) return static_cast<int>(data->needBonusPoint.size()) - 1;
        return static_cast<int>(std::tuple_size_v<decltype(GameData::needBonusPoint)>) - 1;
    }();
    if (maxBonusArrayCount < last) ++maxBonusArrayCount;
    addGold(1);
    save();
}

void PlayerInfo::setBonusCount(int _bonusCount) {
    bonusCount = std::max(_bonusCount, 0);
    save();
}

// ---------------------------------------------------------------------------------------------
// Sound switches

void PlayerInfo::onBgm() {
    if (isBgm) return;
    isBgm = true;
    startMusic();
    save();
}

void PlayerInfo::offBgm() {
    if (!isBgm) return;
    isBgm = false;
    stopMusic();
    save();
}

void PlayerInfo::onEffect() {
    if (isEffect) return;
    isEffect = true;
    save();
}

void PlayerInfo::offEffect() {
    if (!isEffect) return;
    isEffect = false;
    save();
}

// ---------------------------------------------------------------------------------------------
// Language lines

void PlayerInfo::setLangugeString() {
    auto name = GameManager::getLangugeFileName(FILETTYPE::Tex, "");
    if (!name) return;
    auto text = engine::Resources::loadText(*name);
    if (!text) return;
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t lf = text->find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back(text->substr(start));
            break;
        }
        lines.push_back(text->substr(start, lf - start));
        start = lf + 1;
    }
    strings = std::move(lines);
}

std::string PlayerInfo::getLangugeString(Strings _type) {
    if (!strings) setLangugeString();
    const auto i = static_cast<std::size_t>(_type);
    if (!strings || i >= strings->size()) {
        engine::Log::error("language line " + std::to_string(i) + " missing");
        return "";
    }
    return (*strings)[i];
}

// ---------------------------------------------------------------------------------------------
// Misc

bool PlayerInfo::setLastContactToDay(const std::string& _today) {
    if (_today == lastContactToDay) return false;
    lastContactToDay = _today;
    save();
    return true;
}

void PlayerInfo::setReviewCount(int _count) {
    reviewCount = std::max(_count, 0);
    save();
}

void PlayerInfo::setIsPurchase(bool value) {
    _isPurchase = value;
    if (value) save();
}

void PlayerInfo::setIsSignIn(bool _isSignIn) {
    if (isSignIn == _isSignIn) return;
    isSignIn = _isSignIn;
    refreshSignInButtons(_isSignIn);
}

void PlayerInfo::refreshGoldDisplay() {
    if (MainManager* menu = MainManager::getInstance())
        menu->changeGoldText();
    else if (auto* hud = StageUIManager::getInstance())
        hud->changeGoldText();
}
void PlayerInfo::refreshItemButtons() {
    if (auto* hud = StageUIManager::getInstance()) hud->changeItemSet();
}
void PlayerInfo::playBuyItemSound() {
    if (auto* sound = SoundManager::getInstance()) sound->usingEffectSound(EffectSound::BuyItem);
}
void PlayerInfo::startMusic() {
    if (auto* sound = SoundManager::getInstance()) sound->onBgm();
}
void PlayerInfo::stopMusic() {
    if (auto* sound = SoundManager::getInstance()) sound->offBgm();
}
void PlayerInfo::refreshSignInButtons(bool signedIn) {
    MainManager* menu = MainManager::getInstance();
    if (!menu || !menu->gameCenterPopUp || !menu->gameCenterPopUp->isShown()) return;
    if (signedIn)
        menu->gameCenterPopUp->signOutButtonOn();
    else
        menu->gameCenterPopUp->signInButtonOn();
}

}  // namespace canopy
