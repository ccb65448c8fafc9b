/*
 * Keeps the player's profile in memory and mirrors it to a JSON file of dataType/data1/data2
 * records. awake sets new-game values, then load lays the file, or failing that its backup, over
 * them. Setters such as setStar and addGold change a field and call save, which rebuilds the
 * record list and swaps the file in whole. isLoading means the load step is done; save loads first
 * when it is not, so starting values do not overwrite a stored profile. Achievements take two
 * steps: progress goes out through Adapter, and a flag is set when achievementChack is called with
 * the id.
 */
#include "game/manager/PlayerInfo.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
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
#include "game/platform/ConstantData.h"
#include "game/platform/Util.h"

namespace canopy {

namespace fs = std::filesystem;
namespace CD = ConstantData;

namespace {

// The order in which finishLoad checks the modes and correctStarSet repairs them. Strong comes
// before Wind here, but starCountArray has Wind at 2 and Strong at 3, so index that array by the
// mode's value and not by the position in this list.
constexpr std::array<GameMode, 4> kRepairOrder{GameMode::Normal, GameMode::Hard, GameMode::Strong, GameMode::Wind};

// Whole-text decimal integers only: an optional minus and digits, nothing around them.
template <class Int>
bool parseInt(std::string_view s, Int& out) {
    if (s.empty()) return false;
    Int v{};
    // from_chars skips no spaces and takes no plus sign, and the end check refuses trailing text:
    // "-12" reads, while "+12", " 12" and "12x" do not. A number too large for Int fails through
    // ec. On failure out keeps its old value.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

// Letter case is ignored, but the whole text must be the word: "TRUE" reads, "1" and "true " do
// not. On failure out is left as it was.
bool parseBool(std::string_view s, bool& out) {
    auto equalsIgnoreCase = [&](std::string_view word) {
        // The lengths are compared first because this form of std::equal takes the length from s
        // alone and would run past the end of a shorter word.
        return s.size() == word.size() && std::equal(s.begin(), s.end(), word.begin(), [](char a, char b) {
                   // The cast matters: std::tolower is undefined for a negative char, which a
                   // damaged file can contain.
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    if (equalsIgnoreCase("true")) return out = true, true;
    if (equalsIgnoreCase("false")) return out = false, true;
    return false;
}

// The spelling written to the file. parseBool must accept both words, or readRecords would turn
// down a profile that save has just written.
const char* boolText(bool b) { return b ? "True" : "False"; }

// Current time in UTC as digits with one dash, 15 characters, which fits the buffer and suits a
// file name. Two calls within the same second give the same text, so keepUnreadable adds a counter
// when the name is taken.
std::string nowStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// How a record's values must read for its kind.
enum class Kind { Ignored, Int, Text, Bool, Star, Flag };

// Decides how strictly readRecords checks a record. applyFileText converts values without checking
// them again, so a new key that it reads needs its kind here as well as an entry in buildRecords.
// Left out, the key counts as Ignored and a null value would get through to the conversion.
Kind kindOf(std::string_view key) {
    // The 21 names are the 15 plain fields of applyFileText, its four star totals, the mode and
    // the version. The array size must follow the list, since a size that is too large leaves
    // empty names at the end.
    static const std::array<std::string_view, 21> ints{"saveVersionCode",
                                                       "mode",
                                                       "gold",
                                                       "maxBonusArrayCount",
                                                       "bonusCount",
                                                       "itemNumber_EarthQuake",
                                                       "itemNumber_SnowStorm",
                                                       "itemNumber_TargetAcquisition",
                                                       "challengeStageNumber",
                                                       "challengeHardStageNumber",
                                                       "challengeWindStageNumber",
                                                       "challengeStrongStageNumber",
                                                       "reviewCount",
                                                       "clearStageCount",
                                                       "clearHardStageCount",
                                                       "clearWindStageCount",
                                                       "clearStrongStageCount",
                                                       "starCountNormal",
                                                       "starCountHard",
                                                       "starCountWind",
                                                       "starCountStrong"};
    if (std::find(ints.begin(), ints.end(), key) != ints.end()) return Kind::Int;
    if (key == "lastContactToDay") return Kind::Text;
    if (key == "isBgm" || key == "isEffect" || key == "isPurchase") return Kind::Bool;
    if (key == "star" || key == "star_hard" || key == "star_wind" || key == "star_strong") return Kind::Star;
    if (key == "firstClearList" || key == "achievementSuccess") return Kind::Flag;
    // Unknown names are let through, so a record type this code does not know does not make the
    // profile unreadable. The uuid record lands here too: it is written, but load takes the id
    // from the device.
    return Kind::Ignored;
}

// One checked entry of the file. An empty data1 stands for null in the file; an empty data2 stands
// for null or for a missing key.
struct Record {
    std::string type;
    std::optional<std::string> data1;
    std::optional<std::string> data2;
};

// Reads the file's records; false with `problem` when the text is not a list of records or a
// value does not read as its kind requires.
bool readRecords(const std::string& text, std::vector<Record>& out, std::string& problem) {
    // With exceptions switched off, a syntax error comes back as a discarded value, so a damaged
    // file takes the ordinary false path instead of throwing.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return problem = "not JSON", false;
    if (!j.is_array()) return problem = "not a list of records", false;
    out.clear();
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto& r = j[i];
        // Records are counted from 1 in messages, so the first element is "record 1".
        const std::string where = "record " + std::to_string(i + 1);
        if (!r.is_object()) return problem = where + " is not an object", false;
        auto t = r.find("dataType");
        if (t == r.end() || !t->is_string()) return problem = where + " has no \"dataType\"", false;
        auto d1 = r.find("data1");
        // data1 must be present even when it is null, while data2 may be missing altogether.
        if (d1 == r.end()) return problem = where + " has no \"data1\"", false;
        if (!(d1->is_string() || d1->is_null())) return problem = where + " has a \"data1\" that is not text", false;
        auto d2 = r.find("data2");
        if (d2 != r.end() && !(d2->is_string() || d2->is_null()))
            return problem = where + " has a \"data2\" that is not text", false;
        Record rec;
        rec.type = t->get<std::string>();
        if (d1->is_string()) rec.data1 = d1->get<std::string>();
        if (d2 != r.end() && d2->is_string()) rec.data2 = d2->get<std::string>();

        const std::string bad = where + " (\"" + rec.type + "\") has a value that does not read as ";
        // n and b are scratch. The values are parsed here as a test and parsed again when applied,
        // so that a bad record near the end of the file is found before any field of the profile
        // has changed.
        int n = 0;
        bool b = false;
        switch (kindOf(rec.type)) {
            case Kind::Int:
                if (!rec.data1 || !parseInt(*rec.data1, n)) return problem = bad + "an integer", false;
                break;
            case Kind::Bool:
                if (!rec.data1 || !parseBool(*rec.data1, b)) return problem = bad + "True/False", false;
                break;
            // Stage number in data1, star count in data2, both required. The numbers are not
            // range-checked here.
            case Kind::Star:
                if (!rec.data1 || !rec.data2 || !parseInt(*rec.data1, n) || !parseInt(*rec.data2, n))
                    return problem = bad + "a stage and a star count", false;
                break;
            case Kind::Flag:
                if (!rec.data1 || !rec.data2 || !parseInt(*rec.data1, n) || !parseBool(*rec.data2, b))
                    return problem = bad + "an index and True/False", false;
                break;
            // A null value is accepted for these: applyFileText leaves lastContactToDay alone when
            // data1 is empty and passes over ignored records.
            case Kind::Text:
            case Kind::Ignored:
                break;
        }
        out.push_back(std::move(rec));
    }
    return true;
}

// Writes `text` to a temporary file beside `target`, syncs it, then renames it over `target`
// and syncs the folder, so a crash at any point leaves either the old file or the new one.
bool writeReplacing(const fs::path& target, const std::string& text, std::string& error) {
    // The temporary file sits in the same folder as the target because rename replaces a file in
    // one step only within one file system. The name is the full target name plus ".tmp".
    fs::path tmp = target;
    tmp += ".tmp";
    // Reads errno, so the failing call's value must still be there when this runs. It also removes
    // the temporary file, which keeps a failed save from leaving a partial one behind.
    auto failWith = [&](const std::string& what) {
        error = what + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failWith("cannot create " + tmp.string());
    const char* p = text.data();
    std::size_t left = text.size();
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. An
    // interrupted call is simply repeated. With 100 bytes to write and 60 taken, the next round
    // offers the remaining 40.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // close can change errno, so the cause of the failed write is put back before failWith
            // reads it.
            int saved = errno;
            ::close(fd);
            errno = saved;
            return failWith("cannot write " + tmp.string());
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data has to be on disk before the rename. In the other order a power cut could leave the
    // profile's name pointing at a file whose contents were not yet written.
    if (::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        errno = saved;
        return failWith("cannot sync " + tmp.string());
    }
    // Some file systems report a write error as late as close, so a failure here also keeps the
    // old profile.
    if (::close(fd) != 0) return failWith("cannot close " + tmp.string());
    // A hook that returns false stops the save after the new text is on disk but before the
    // profile or its backup is touched.
    if (PlayerInfo::beforeReplaceHook && !PlayerInfo::beforeReplaceHook(tmp)) {
        // The hook is not a system call and need not set errno, so a general I/O error is supplied
        // for the message.
        errno = EIO;
        return failWith("cannot replace " + target.string());
    }
    // The file about to be replaced was good (an unreadable one is moved aside at load), so
    // it becomes the backup a later unreadable file falls back to.
    std::string old;
    // The backup therefore trails the profile by one save. When the profile is missing or has just
    // been moved aside there is nothing to copy, and the existing backup stays as it is. A failed
    // backup is logged but does not stop the save.
    if (fs::exists(target) && engine::AtomicFile::read(target, old)) {
        std::string backupError;
        if (!engine::AtomicFile::write(PlayerInfo::backupFile(), old, &backupError))
            engine::Log::error("profile backup not written: " + backupError);
    }
    // The moment the new profile takes effect. Until this call succeeds the previous file is
    // intact under its name.
    if (::rename(tmp.c_str(), target.c_str()) != 0) return failWith("cannot replace " + target.string());
    // Makes the rename itself last through a power cut. Failure here is not reported, because the
    // new file is already in place.
    int dfd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// What one mode reports when stages are cleared. The first-clear achievement is a plain unlock;
// the five steps carry a running count. Flags are stored as int and index achievementSuccess.
struct StageAchievementSet {
    int firstClearFlag;
    const char* firstClear;
    const char* leaderboard;
    // 500, 300, 100, 50 and 10 clears, in the order they are reported.
    std::array<std::pair<int, const char*>, 5> steps;
};

// Gives the table for a mode, or null for a value that is none of the four modes;
// setStageAchievements relies on that null to stop early.
const StageAchievementSet* stageAchievementsOf(GameMode mode) {
    using A = Achievements;
    auto f = [](A a) { return static_cast<int>(a); };
    // The four tables must keep their steps in the order 500, 300, 100, 50, 10, because
    // achievementRules pairs them with its thresholds by position. A swapped pair would let an
    // achievement be confirmed at the wrong count.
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
    // The same number serves twice: setStarAchievements caps the reported progress at it, and
    // achievementChack demands at least that many stars.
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
    // The id is matched against the text given to achievementChack; the flag is the entry of
    // achievementSuccess that gets set.
    const char* id;
    Achievements flag;
    // Always needs nothing beyond the confirmation, Clears compares the clear count of mode with
    // threshold, and Stars compares the star total over the four modes, so mode has no effect
    // there.
    enum { Always, Clears, Stars } kind;
    GameMode mode;
    int threshold;
};

const std::vector<AchievementRule>& achievementRules() {
    using A = Achievements;
    using R = AchievementRule;
    // Built once, on the first call, and kept for the rest of the run: 6 unconditional rules, 4
    // modes times 5 clear steps, and 9 star steps, 35 in total.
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
            // Must stay in step with the order of StageAchievementSet::steps: position 0 is the
            // 500-clear step, position 4 the 10-clear step.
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
    // The cached pointer counts only while its object is alive; otherwise the scene is searched
    // and the result cached, which may be null.
    if (_instance && _instance->alive()) return _instance;
    _instance = engine::SceneManager::findObjectOfType<PlayerInfo>(true);
    return _instance;
}

// Unlike existing, this may bring objects into being: it asks GameManager for its instance and
// then looks once more. The result can still be null, so callers have to check it.
PlayerInfo* PlayerInfo::getInstance() {
    if (PlayerInfo* p = existing()) return p;
    if (GameManager::getInstance()) return existing();
    return nullptr;
}

// Runs in a fixed order: starting values, language lines, the file, then the settings copy.
// Starting values come first because a record missing from the file leaves its field untouched, so
// the field keeps the value set here.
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
    // A profile already loaded, for instance by an earlier save, is not read a second time.
    if (!isLoading) load();

    // The settings store keeps a second copy of how far the player got, in case the profile
    // lost it; the raise reaches the file with the next save.
    const std::array<std::pair<const char*, GameMode>, 4> backups{
        {{"CSN", GameMode::Normal}, {"CSH", GameMode::Hard}, {"CSW", GameMode::Wind}, {"CSS", GameMode::Strong}}};
    for (const auto& [key, mode] : backups) {
        int stored = engine::SettingsStore::getInt(key, 0);
        int* field = challengeField(mode);
        // The copy can raise progress but not lower it: with 12 in the profile and 15 in the store
        // the field becomes 15, and with 12 and 9 it stays 12. A missing key reads as 0 and
        // changes nothing.
        if (*field < stored) *field = stored;
    }
}

void PlayerInfo::onDestroy() {
    // The check keeps an old object that is destroyed late from clearing a pointer that already
    // belongs to its successor.
    if (_instance == this) _instance = nullptr;
}

// ---------------------------------------------------------------------------------------------
// File

fs::path PlayerInfo::saveFolder() { return engine::DataPaths::dataDir() / "Save"; }
fs::path PlayerInfo::saveFile() { return saveFolder() / "playerInfomation.json"; }
fs::path PlayerInfo::backupFile() {
    // Appends to the whole file name, giving "playerInfomation.json.bak" in the same folder as the
    // profile.
    fs::path p = saveFile();
    p += ".bak";
    return p;
}

// Turns the fields into the flat record list that recordsToJson writes. It starts from an empty
// list, so calling it again does not double the records. The names must match those in kindOf and
// applyFileText letter for letter, or a value would be written and then ignored on loading.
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
    // Uses existing so that saving does not create a GameManager, for example while the game is
    // shutting down. Without one the mode is written as Normal.
    GameManager* gm = GameManager::existing();
    add("mode", num(static_cast<int>(gm ? gm->getGameMode() : GameMode::Normal)));
    add("starCountNormal", num(starCountArray[0]));
    add("starCountHard", num(starCountArray[1]));
    // The indices follow the mode values, Wind at 2 and Strong at 3, although Strong is written
    // first. applyFileText maps the names back to the same places.
    add("starCountStrong", num(starCountArray[3]));
    add("starCountWind", num(starCountArray[2]));
    // One record per cleared stage, with the stage in data1 and its stars in data2: stage 7 with 3
    // stars in normal mode becomes "star", "7", "3".
    auto addStars = [&](const char* type, const std::vector<StarSet>& list) {
        for (const auto& s : list) saveData.emplace_back(type, num(s.stageNumber), num(s.starCount));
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

// Writes saveData as one line of JSON, so buildRecords has to run before it. The ordered type
// keeps the keys as inserted, and data2 is written as null for records with a single value.
std::string PlayerInfo::recordsToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& r : saveData) {
        nlohmann::ordered_json o;
        o["dataType"] = r.dataType;
        o["data1"] = r.data1;
        if (r.data2)
            o["data2"] = *r.data2;
        else
            o["data2"] = nullptr;
        list.push_back(std::move(o));
    }
    // Replacement keeps a stray byte in a date or id from failing the whole save.
    return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Writes the whole profile and returns whether it reached the disk. Fields changed in memory stay
// changed when writing fails, so a later successful save still carries them.
bool PlayerInfo::save() {
    // Saving before the profile was read would replace it with starting values. load sets
    // isLoading before it calls save itself, which is what keeps the two from calling each other
    // without end.
    if (!isLoading) load();
    // The number grows with every call, even one that then fails to write. applyFileText compares
    // it to tell whether a file is newer than what is in memory.
    ++saveVersionCode;
    buildRecords();
    const std::string text = recordsToJson();
    // Set by keepUnreadable when a damaged file could be neither moved nor copied. Writing now
    // would destroy the player's only copy, so the file is left alone for the rest of the run.
    if (saveBlocked_) {
        engine::Log::error("profile not saved: " + saveFile().string() +
                           " holds a profile that could not be read and could not be moved aside");
        return false;
    }
    std::error_code ec;
    // The error is not looked at here; if the folder is still missing, creating the temporary file
    // fails and reports it.
    fs::create_directories(saveFolder(), ec);
    std::string error;
    if (!writeReplacing(saveFile(), text, error)) {
        engine::Log::error("profile not saved, the previous file is kept: " + error);
        return false;
    }
    return true;
}

// Applies the text in three stages: check the records, compare versions, then set fields.
// Unreadable and Older both return before a profile field is changed. Existing star entries are
// merged with the file's and not cleared first.
PlayerInfo::ApplyResult PlayerInfo::applyFileText(const std::string& text, std::string& problem) {
    std::vector<Record> records;
    if (!readRecords(text, records, problem)) return ApplyResult::Unreadable;

    // The version is looked up in a pass of its own so that an older file is turned down before
    // its other values are applied, wherever the record stands. Only the first such record counts,
    // and a file without one is accepted.
    for (const auto& r : records) {
        if (r.type != "saveVersionCode") continue;
        int v = 0;
        parseInt(*r.data1, v);
        // An equal version is refused as well: with 7 in memory, files numbered 6 and 7 are Older,
        // and 8 is applied.
        if (saveVersionCode >= v) return ApplyResult::Older;
        saveVersionCode = v;
        break;
    }

    // Dereferences without a check, which holds because readRecords has already refused these
    // kinds when the value is null or does not parse.
    auto toInt = [](const std::optional<std::string>& s) {
        int v = 0;
        parseInt(*s, v);
        return v;
    };
    auto toBool = [](const std::optional<std::string>& s) {
        bool b = false;
        parseBool(*s, b);
        return b;
    };
    // Fields that are copied without a range check. The mode and the star totals are handled
    // separately because they go elsewhere than a plain field.
    const std::array<std::pair<std::string_view, int*>, 15> intFields{{
        {"gold", &gold},
        {"maxBonusArrayCount", &maxBonusArrayCount},
        {"bonusCount", &bonusCount},
        {"itemNumber_EarthQuake", &itemNumber_EarthQuake},
        {"itemNumber_SnowStorm", &itemNumber_SnowStorm},
        {"itemNumber_TargetAcquisition", &itemNumber_TargetAcquisition},
        {"challengeStageNumber", &challengeStageNumber},
        {"challengeHardStageNumber", &challengeHardStageNumber},
        {"challengeWindStageNumber", &challengeWindStageNumber},
        {"challengeStrongStageNumber", &challengeStrongStageNumber},
        {"reviewCount", &reviewCount},
        {"clearStageCount", &clearStageCount},
        {"clearHardStageCount", &clearHardStageCount},
        {"clearWindStageCount", &clearWindStageCount},
        {"clearStrongStageCount", &clearStrongStageCount},
    }};
    const std::array<std::pair<std::string_view, int>, 4> starCounts{
        {{"starCountNormal", 0}, {"starCountHard", 1}, {"starCountWind", 2}, {"starCountStrong", 3}}};
    const std::array<std::pair<std::string_view, GameMode>, 4> starKinds{{{"star", GameMode::Normal},
                                                                          {"star_hard", GameMode::Hard},
                                                                          {"star_wind", GameMode::Wind},
                                                                          {"star_strong", GameMode::Strong}}};

    for (const auto& r : records) {
        const std::string_view t = r.type;
        if (t == "mode") {
            // An unknown mode number is logged and skipped, and the rest of the profile still
            // loads. Without a GameManager a valid mode is dropped too.
            int m = toInt(r.data1);
            if (!isGameMode(static_cast<GameMode>(m))) {
                engine::Log::error("profile: unknown game mode " + std::to_string(m) + " ignored");
            } else if (GameManager* gm = GameManager::existing()) {
                gm->setGameMode(static_cast<GameMode>(m));
            }
            continue;
        }
        if (auto it = std::find_if(intFields.begin(), intFields.end(), [&](auto& f) { return f.first == t; });
            it != intFields.end()) {
            *it->second = toInt(r.data1);
            continue;
        }
        if (auto it = std::find_if(starCounts.begin(), starCounts.end(), [&](auto& f) { return f.first == t; });
            it != starCounts.end()) {
            starCountArray[static_cast<std::size_t>(it->second)] = toInt(r.data1);
            continue;
        }
        if (auto it = std::find_if(starKinds.begin(), starKinds.end(), [&](auto& f) { return f.first == t; });
            it != starKinds.end()) {
            // Clear counting is off because the counts have their own records; counting here would
            // add each stage a second time and report achievements during loading. If a stage
            // appears twice, the record with more stars wins.
            addSet({toInt(r.data1), toInt(r.data2)}, it->second, false);
            continue;
        }
        if (t == "lastContactToDay") {
            if (r.data1) lastContactToDay = *r.data1;
        } else if (t == "isBgm") {
            isBgm = toBool(r.data1);
        } else if (t == "isEffect") {
            isEffect = toBool(r.data1);
        } else if (t == "isPurchase") {
            _isPurchase = toBool(r.data1);
        } else if (t == "firstClearList" || t == "achievementSuccess") {
            // An index outside the array is skipped, so a file with more entries than this code
            // has flags still loads, and entries missing from the file leave their flags alone.
            int i = toInt(r.data1);
            bool value = toBool(r.data2);
            if (t == "firstClearList") {
                if (i >= 0 && i < static_cast<int>(firstClearList.size()))
                    firstClearList[static_cast<std::size_t>(i)] = value;
            } else if (i >= 0 && i < static_cast<int>(achievementSuccess.size())) {
                achievementSuccess[static_cast<std::size_t>(i)] = value;
            }
        }
    }
    return ApplyResult::Applied;
}

// Moves a file that would not load to a free name beside it, so that saving cannot overwrite it.
// Returns false when that failed; saving is then blocked.
bool PlayerInfo::keepUnreadable(const fs::path& file, const std::string& problem) {
    const std::string stamp = nowStamp();
    fs::path aside;
    // Tries the plain name first, then "-2", "-3" and so on, so an earlier kept file is not
    // replaced.
    for (int n = 1;; ++n) {
        aside = file;
        aside += ".unreadable-" + stamp + (n > 1 ? "-" + std::to_string(n) : "");
        if (!fs::exists(aside)) break;
    }
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        // A copy is the second choice when renaming fails; the original is removed only after the
        // copy has succeeded.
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
    // Keeps the first name only. load handles the profile before the backup, so the message to the
    // player names the damaged profile even when both files are set aside.
    if (unreadableCopy_.empty()) unreadableCopy_ = aside;
    return true;
}

// Marks the profile as loaded and fills gaps in the star lists. Reaching stage n means n - 1
// stages were cleared, so with a challenge stage of 5 a list of three entries is too short and
// starts the repair.
void PlayerInfo::finishLoad() {
    isLoading = true;
    for (GameMode m : kRepairOrder) {
        if (static_cast<int>(starList(m)->size()) < *challengeField(m) - 1) {
            // One short list is enough to repair the four modes together, so the search stops
            // here.
            correctStarSet();
            break;
        }
    }
}

// Three ways through: no file, a readable file, or a damaged one. The no-file case and the damaged
// case save at the end, so a profile exists again at once, except when the damaged file could not
// be set aside.
void PlayerInfo::load() {
    // The id is taken from the device at each load, not from the file's uuid record.
    uuid = Util::getShortDeviceId();
    firstClearList.fill(false);

    const fs::path file = saveFile();
    const fs::path backup = backupFile();
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        // Normally the first run. A backup without a profile means the profile went missing
        // after a good save; carry on from the backup rather than from nothing.
        std::string text, problem;
        if (fs::exists(backup, ec) && engine::AtomicFile::read(backup, text) &&
            applyFileText(text, problem) == ApplyResult::Applied) {
            engine::Log::error(file.string() + " is missing; continuing from " + backup.filename().string());
            finishLoad();
        } else {
            // Must come before the save below, which would otherwise call load again.
            isLoading = true;
        }
        save();
        return;
    }

    std::string text, problem;
    ApplyResult result = ApplyResult::Unreadable;
    if (!engine::AtomicFile::read(file, text))
        problem = "cannot open the file";
    else
        result = applyFileText(text, problem);
    // What is in memory is at least as new as the file, so nothing is taken from it.
    if (result == ApplyResult::Older) return;
    if (result == ApplyResult::Applied) {
        finishLoad();
        return;
    }

    // The profile exists but cannot be read: never drop it. Keep it aside, tell the player,
    // and go on from the last good copy when there is one.
    if (!keepUnreadable(file, problem)) {
        loadProblem_ = "Your saved progress could not be read. Progress made now will not be saved.";
        // The game goes on with the values in memory. keepUnreadable has blocked saving, so no
        // save is tried here.
        isLoading = true;
        return;
    }
    std::string backupText, backupProblem;
    if (fs::exists(backup, ec) && engine::AtomicFile::read(backup, backupText)) {
        ApplyResult fromBackup = applyFileText(backupText, backupProblem);
        // Older is accepted as well: the backup is then sound, only not newer than the values in
        // memory.
        if (fromBackup != ApplyResult::Unreadable) {
            loadProblem_ =
                "Your saved progress could not be read, so the last backup was restored. The damaged "
                "file was kept as " +
                unreadableCopy_.filename().string() + ".";
            finishLoad();
            save();
            return;
        }
        // Setting the broken backup aside too keeps a later save, which writes a new backup under
        // that name, from overwriting it.
        keepUnreadable(backup, backupProblem);
    }
    loadProblem_ =
        "Your saved progress could not be read, so a new profile was started. The damaged file was kept "
        "as " +
        unreadableCopy_.filename().string() + ".";
    // Here neither file could be used, so the values from awake become the new profile. The flag
    // must be set before save, or save would start loading again.
    isLoading = true;
    save();
}

void PlayerInfo::load(const std::string&) {}

// ---------------------------------------------------------------------------------------------
// Stars and stages

std::vector<StarSet>* PlayerInfo::starList(GameMode mode) {
    // Casting const away is sound because this overload runs on an object that is not const. It
    // keeps the mode switch in one place.
    return const_cast<std::vector<StarSet>*>(static_cast<const PlayerInfo*>(this)->starList(mode));
}

const std::vector<StarSet>* PlayerInfo::starList(GameMode mode) const {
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
    // Reached for a value that is none of the four modes. addSet, getStar and getModeStars test
    // for this null before using the list.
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
    // Gives unknown modes a list that outlives the call, so the returned reference stays valid.
    static const std::vector<StarSet> none;
    const auto* list = starList(_mode);
    return list ? *list : none;
}

int PlayerInfo::getStarCountArray(GameMode _mode) const {
    // The check comes first because the mode's value is used directly as the array index.
    return isGameMode(_mode) ? starCountArray[static_cast<std::size_t>(_mode)] : 0;
}

// Stores a stage's stars unless a better result is already there. Returns false only in that case:
// with 3 stars stored, 2 is refused; with 2 stored, another 2 is accepted and returns true. An
// unknown mode stores nothing and also returns true, which is why setStar checks the mode
// beforehand.
bool PlayerInfo::addSet(StarSet _set, GameMode _mode, bool clearCount) {
    auto* list = starList(_mode);
    if (!list) return true;
    auto it =
        std::find_if(list->begin(), list->end(), [&](const StarSet& s) { return s.stageNumber == _set.stageNumber; });
    if (it == list->end()) {
        list->push_back(_set);
        if (clearCount) {
            // Counts a stage the first time it enters the list, so replaying a stage does not
            // raise the clear count. The count has to rise before setStageAchievements reads it.
            ++*clearCountField(_mode);
            setStageAchievements(_mode);
        }
        return true;
    }
    if (it->starCount > _set.starCount) return false;
    *it = _set;
    return true;
}

// Rebuilds star entries from the challenge numbers and the stored star totals. For a challenge
// stage of 4, a stored total of 5 and an empty list, stages 1 to 3 get one star each, which makes
// 3; the missing 2 then raise stages 1 and 2 to two stars. Better entries survive because addSet
// refuses to lower them.
void PlayerInfo::correctStarSet() {
    for (GameMode m : kRepairOrder)
        for (int s = 1; s < *challengeField(m); ++s) addSet({s, 1}, m, false);

    for (GameMode m : kRepairOrder) {
        const int challenge = *challengeField(m);
        // The stored total is read before getModeStars runs, since that call can raise it to the
        // sum of the list.
        int deficit = starCountArray[static_cast<std::size_t>(m)];
        deficit -= getModeStars(m);
        // With a challenge stage of 1 no stage has been cleared, so there is nothing to hand stars
        // to.
        if (deficit <= 0 || challenge < 2) continue;
        // Second stars go out before third ones, so the missing stars spread over the low stages
        // first instead of piling up on one.
        for (int stars : {2, 3}) {
            for (int s = 1; s < challenge && deficit > 0; ++s)
                if (addSet({s, stars}, m, false)) --deficit;
            if (deficit <= 0) break;
        }
    }
}

// Returns the sum of the mode's list, and on the way raises the stored total to it when that is
// lower. It does not lower the total: a stored 9 with a list sum of 7 stays 9, and that surplus is
// what correctStarSet hands out.
int PlayerInfo::getModeStars(GameMode _mode) {
    const auto* list = starList(_mode);
    if (!list) return 0;
    int sum = 0;
    for (const auto& s : *list) sum += s.starCount;
    auto& stored = starCountArray[static_cast<std::size_t>(_mode)];
    if (stored < sum) stored = sum;
    return sum;
}

// Entry point for a finished stage. A result below the stored one ends here without reports or a
// save; an equal one is reported and saved again.
void PlayerInfo::setStar(int _stageNumber, int _star, GameMode _mode) {
    if (_stageNumber <= 0 || !isGameMode(_mode)) return;
    if (!addSet({_stageNumber, _star}, _mode, true)) return;
    setStarAchievements();
    save();
}

int PlayerInfo::getStar(int _stageNumber, GameMode _mode) const {
    const auto* list = starList(_mode);
    if (!list) return 0;
    for (const auto& s : *list)
        if (s.stageNumber == _stageNumber) return s.starCount;
    return 0;
}

int PlayerInfo::getStageButtonStar(int _stageNumber, GameMode _mode) const { return getStar(_stageNumber, _mode); }

// Sums the four lists directly, not starCountArray, and leaves out stages above kMaxCountedStage.
// Achievements and the star leaderboard use this total.
int PlayerInfo::getAllStars() const {
    int total = 0;
    for (const auto* list : {&starSet, &starHardSet, &starWindSet, &starStrongSet})
        for (const auto& s : *list)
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

// Moves the furthest stage forward only. Returns false, without saving, for an unknown mode or a
// number that is not higher than the stored one: at 12, both 11 and 12 are refused.
bool PlayerInfo::setChallengeStageNumber(int _clearStageNumber, GameMode _mode) {
    int* field = challengeField(_mode);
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

// Reports the first clear of certain stages once. The position of the stage in kFirstClearStages
// is also its index in firstClearList, so changing the order of that table would give saved flags
// to other stages.
void PlayerInfo::isFirstClear(int _nowStageNumber) {
    auto it = std::find(kFirstClearStages.begin(), kFirstClearStages.end(), _nowStageNumber);
    if (it == kFirstClearStages.end()) return;
    auto index = static_cast<std::size_t>(it - kFirstClearStages.begin());
    if (firstClearList[index]) return;
    // Set before the event is sent and saved at the end, so later clears of the same stage stop at
    // the check above.
    firstClearList[index] = true;
    Adapter::getInstance()->send(MESSAGE::FIREBASE_EVENT, "Stage" + std::to_string(_nowStageNumber), "FirstClear", 1);
    // The social network's app events ("fb_mobile_...") go only to an initialised social SDK;
    // this build has none, so they are not sent.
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
    // A negative value turns into a huge index in the cast, so one comparison covers both ends.
    return i < achievementSuccess.size() && achievementSuccess[i];
}

// Reports the mode's clear count. It sets no flags, so an achievement goes out again at each newly
// cleared stage until achievementChack has confirmed it.
void PlayerInfo::setStageAchievements(GameMode _mode) {
    const auto* set = stageAchievementsOf(_mode);
    if (!set) return;
    const int count = *clearCountField(_mode);
    if (count <= 0) return;
    sendLeaderboard(set->leaderboard, count);
    if (!achievementSuccess[static_cast<std::size_t>(set->firstClearFlag)]) sendAchievementUnlock(set->firstClear);
    // The same full count goes to each open step: after 60 clears both the 50 and the 100 step
    // receive 60.
    for (const auto& [flag, id] : set->steps)
        if (!achievementSuccess[static_cast<std::size_t>(flag)]) sendAchievementSteps(id, count);
    if (_mode == GameMode::Normal && challengeStageNumber >= 100 &&
        !getAchievementSuccess(Achievements::ACHI_HARD_OPEN))
        sendAchievementUnlock(CD::ACHI_HARD_OPEN);
}

// Works like setStageAchievements for stars, but caps the number at each threshold: with 120 stars
// the 100 step receives 100 and the 500 step 120.
void PlayerInfo::setStarAchievements() {
    const int total = getAllStars();
    sendLeaderboard(CD::LEADERBOARD_STAR, total);
    if (total > 2 && !getAchievementSuccess(Achievements::ACHI_STAR_3_GET)) sendAchievementUnlock(CD::ACHI_STAR_3_GET);
    for (const auto& s : kStarSteps)
        if (!getAchievementSuccess(s.flag)) sendAchievementSteps(s.id, std::min(total, s.threshold));
}

// Called with an achievement's id to mark it as done. The flag is set only if the profile itself
// meets the rule, so a confirmation that does not fit the player's progress changes nothing and
// the progress reports go on. Unknown ids are ignored.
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
    // Worked out in float, so a large now does not overflow when multiplied by 100.
    float percent = static_cast<float>(now) * 100.0f / static_cast<float>(max);
    percent = std::min(100.0f, percent);
    // A zero maximum or absurd inputs give no finite share; report none rather than garbage.
    if (!std::isfinite(percent) || percent < -2147483520.0f) return 0;
    // The fraction is cut off: 3 of 8 is 37.5 and gives 37. The bounds above keep the value inside
    // the range of int, outside which this conversion is undefined.
    return static_cast<int>(percent);
}

// ---------------------------------------------------------------------------------------------
// Gold and items

void PlayerInfo::addGold(int _addGold) {
    // Negative amounts are refused, so spending has to go through useGold, which checks the
    // balance.
    if (_addGold < 0) return;
    gold += _addGold;
    save();
    refreshGoldDisplay();
}

void PlayerInfo::addGold(const std::string& _addGold) {
    int amount = 0;
    // The text must be a whole decimal number; "50 " or "5.0" is logged and adds nothing.
    if (!parseInt(std::string_view(_addGold), amount)) {
        engine::Log::error("gold not added: \"" + _addGold + "\" is not a whole number");
        return;
    }
    addGold(amount);
}

bool PlayerInfo::useGold(int _useGold) {
    // The sign of the amount is ignored: with 200 gold, both 50 and -50 leave 150. The 64-bit type
    // is needed because the absolute value of the smallest int does not fit in an int.
    const std::int64_t remaining = std::int64_t{gold} - std::llabs(std::int64_t{_useGold});
    // Spending the exact balance is allowed and leaves 0; anything more returns false with the
    // gold unchanged.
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
    // An unknown item and an empty stock look the same to the caller: false, with nothing saved.
    if (!stock || *stock <= 0) return false;
    --*stock;
    save();
    return true;
}

void PlayerInfo::buyItme(ITEM _item, int _number) {
    if (_number < 0) return;
    int* stock = itemField(_item);
    // A single item is added without this sound; two or more play it.
    if (_number > 1) playBuyItemSound();
    if (!stock) return;
    *stock += _number;
    save();
    refreshItemButtons();
}

// Moves the bonus index one step on, stopping at the last entry of needBonusPoint, and gives one
// gold even when the index is already there.
void PlayerInfo::addMaxBonusArray() {
    const int last = [] {
        if (GameData* data = GameData::getInstance()) return static_cast<int>(data->needBonusPoint.size()) - 1;
        // Without a GameData object the length comes from the array's type, which is known at
        // compile time, so the limit is the same.
        return static_cast<int>(std::tuple_size_v<decltype(GameData::needBonusPoint)>) - 1;
    }();
    if (maxBonusArrayCount < last) ++maxBonusArrayCount;
    addGold(1);
    save();
}

void PlayerInfo::setBonusCount(int _bonusCount) {
    bonusCount = _bonusCount;
    save();
}

// ---------------------------------------------------------------------------------------------
// Sound switches

void PlayerInfo::onBgm() {
    // Returning early when nothing changes avoids restarting the music and writing the file for no
    // reason.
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
            // The text after the last line break counts as a line even when empty: "a\nb\n" gives
            // "a", "b" and an empty third line. Empty lines in the middle are kept too, which
            // keeps the numbering right.
            lines.push_back(text->substr(start));
            break;
        }
        lines.push_back(text->substr(start, lf - start));
        start = lf + 1;
    }
    // Replaced only after a full read; if the name or the text is missing, the earlier lines stay.
    strings = std::move(lines);
}

// Uses the enum value as the line number, so the order of Strings must match the text file. Lines
// are read on first use if awake has not done it. A missing line is logged and gives an empty
// text.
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
    // A negative count is stored as 0.
    reviewCount = std::max(_count, 0);
    save();
}

void PlayerInfo::setIsPurchase(bool value) {
    _isPurchase = value;
    // Only switching the purchase on is written at once; switching it off reaches the file with
    // the next save.
    if (value) save();
}

// Kept in memory only: buildRecords writes no record for it, so it does not carry over to the next
// run.
void PlayerInfo::setIsSignIn(bool _isSignIn) {
    if (isSignIn == _isSignIn) return;
    isSignIn = _isSignIn;
    refreshSignInButtons(_isSignIn);
}

void PlayerInfo::refreshGoldDisplay() {}
void PlayerInfo::refreshItemButtons() {}
void PlayerInfo::playBuyItemSound() {
    if (auto* sound = SoundManager::getInstance()) sound->usingEffectSound(EffectSound::BuyItem);
}
void PlayerInfo::startMusic() {
    if (auto* sound = SoundManager::getInstance()) sound->onBgm();
}
void PlayerInfo::stopMusic() {
    if (auto* sound = SoundManager::getInstance()) sound->offBgm();
}
void PlayerInfo::refreshSignInButtons(bool) {}

}  // namespace canopy
