#pragma once
// The player's profile: gold, items, stars and challenge stage per mode, clear counts,
// first-clear and achievement flags, sound switches, language lines. Lives on the persistent
// game-manager object and is written in full to <data folder>/Save/playerInfomation.json after
// every change.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/manager/Enums.h"
#include "game/manager/GameData.h"
#include "game/profile/SaveData.h"
#include "game/profile/StarSet.h"
#include "game/profile/StarSetList.h"

namespace canopy {

struct ProfileRecord;
class ProfileLoadNotes;

class PlayerInfo : public engine::Component {
public:
    static constexpr int kFirstClearCount = 6;
    static constexpr std::array<int, kFirstClearCount> kFirstClearStages{10, 20, 30, 50, 75, 100};
    // Star entries at or above this stage number are not counted in the star total.
    static constexpr int kMaxCountedStage = 89999;
    // What a profile may hold; anything else is clamped or dropped when a file is read, and
    // the operations below keep to it, so a profile the game wrote reads back the same.
    static constexpr int kMaxStarStage = 99999;  // stage numbers of star entries, the 90000 range included
    static constexpr int kMaxStarCount = 3;
    static constexpr int kMaxChallengeStage = GameData::maxStage + 1;  // every stage cleared
    static constexpr int kMaxModeStars = kMaxStarStage * kMaxStarCount;
    // The largest file the game can write: 69 fixed records and, for each of the four modes,
    // 99999 star records of at most 55 bytes (about 22 MB).
    static constexpr std::uintmax_t kMaxFileBytes = 24u << 20;

    // The profile of the running game; creates the game manager (which carries it) when none
    // exists yet. Null only if the game-manager template lacks a profile.
    static PlayerInfo* getInstance();
    // The instance when one exists, without creating anything.
    static PlayerInfo* existing();

    void awake() override;
    void onDestroy() override;

    // --- File ---
    // Rebuilds the records and rewrites the file atomically. False when the write failed (the
    // previous file is then untouched and the failure logged).
    bool save();
    void load();
    void load(const std::string& _data);  // kept for callers that pass text; does nothing
    // Set when an existing profile could not be read at load: the message to show the player
    // (the unreadable file was kept aside, see unreadableCopy()). Empty when all was well.
    const std::string& loadProblem() const { return loadProblem_; }
    void clearLoadProblem() { loadProblem_.clear(); }
    // Where the unreadable profile was moved, when loadProblem() is set.
    const std::filesystem::path& unreadableCopy() const { return unreadableCopy_; }
    static std::filesystem::path saveFolder();
    static std::filesystem::path saveFile();
    static std::filesystem::path backupFile();
    // The records of the last save.
    const std::vector<SaveData>& getSaveData() const { return saveData; }
    std::int64_t getSaveVersionCode() const { return saveVersionCode; }
    bool getIsLoading() const { return isLoading; }

    // Fault injection for tests: called once the new profile sits complete in its temporary
    // file, just before it replaces the old one; returning false makes that save fail as if the
    // final rename had failed.
    static inline std::function<bool(const std::filesystem::path& tempFile)> beforeReplaceHook;

    // --- Stars and stages ---
    bool addSet(StarSet _set, GameMode _mode, bool clearCount);
    void correctStarSet();
    int getModeStars(GameMode _mode);
    void setStar(int _stageNumber, int _star, GameMode _mode);
    int getStar(int _stageNumber, GameMode _mode) const;
    int getStageButtonStar(int _stageNumber, GameMode _mode) const;
    int getAllStars() const;
    int getChallengeStageNumber(GameMode _mode) const;
    bool setChallengeStageNumber(int _clearStageNumber, GameMode _mode);
    int getClearStageCount(GameMode _mode) const;
    const std::vector<StarSet>& getStarList(GameMode _mode) const;
    int getStarCountArray(GameMode _mode) const;
    void isFirstClear(int _nowStageNumber);
    bool getFirstClear(int index) const;

    // --- Achievements ---
    void setStageAchievements(GameMode _mode);
    void setStarAchievements();
    void achievementChack(const std::string& _achiID, int _step);
    static int achievementPercent(int max, int now);
    bool getAchievementSuccess(Achievements a) const;

    // --- Gold and items ---
    int getGold() const { return gold; }
    void addGold(int _addGold);
    void addGold(const std::string& _addGold);
    bool useGold(int _useGold);
    int getItem(ITEM _item) const;
    bool useItem(ITEM _item);
    void buyItme(ITEM _item, int _number);

    // --- Bonus bar and next-stage counter ---
    int getMaxBonusArrayCount() const { return maxBonusArrayCount; }
    void addMaxBonusArray();
    int getBonusCount() const { return bonusCount; }
    void setBonusCount(int _bonusCount);
    void resetNextCount() { nextCount = 0; }
    void addNextCount() { ++nextCount; }
    int getNextCount() const { return nextCount; }

    // --- Sound switches ---
    bool getIsBgm() const { return isBgm; }
    void onBgm();
    void offBgm();
    bool getIsEffect() const { return isEffect; }
    void onEffect();
    void offEffect();

    // --- Language lines ---
    void setLangugeString();
    std::string getLangugeString(Strings _type);

    // --- Misc ---
    const std::string& getUUID() const { return uuid; }
    const std::string& getLastContactToDay() const { return lastContactToDay; }
    bool setLastContactToDay(const std::string& _today);
    int getReviewCount() const { return reviewCount; }
    void setReviewCount(int _count);
    bool isPurchase() const { return _isPurchase; }
    void setIsPurchase(bool value);
    bool getIsSignIn() const { return isSignIn; }
    void setIsSignIn(bool _isSignIn);

private:
    enum class ApplyResult { Applied, Older, Unreadable };

    StarSetList* starList(GameMode mode);
    const StarSetList* starList(GameMode mode) const;
    int* challengeField(GameMode mode);
    const int* challengeField(GameMode mode) const;
    int* clearCountField(GameMode mode);
    const int* clearCountField(GameMode mode) const;
    int* itemField(ITEM item);
    void buildRecords();
    std::string recordsToJson() const;
    // Parses and applies one file's text; `source` names it in the log. Unreadable (with
    // `problem` set) when the text is not a readable profile; nothing is applied then. Older
    // when the in-memory profile is as new. Impossible values are clamped or dropped, one log
    // line each.
    ApplyResult applyFileText(const std::string& text, const std::string& source, std::string& problem);
    void applyRecord(const ProfileRecord& record, ProfileLoadNotes& notes);
    // Moves an unreadable file aside (never deletes it); false when that was impossible.
    bool keepUnreadable(const std::filesystem::path& file, const std::string& problem);
    void finishLoad();
    void sendAchievementUnlock(const char* id);
    void sendAchievementSteps(const char* id, int steps);
    void sendLeaderboard(const char* id, std::int64_t score);

    // Hand-offs to the screens and the sound, each through a presence test.
    void refreshGoldDisplay();        // main menu (else stage HUD) changeGoldText()
    void refreshItemButtons();        // stage HUD changeItemSet()
    void playBuyItemSound();          // SoundManager EffectSound::BuyItem
    void startMusic();                // SoundManager onBgm()
    void stopMusic();                 // SoundManager offBgm()
    void refreshSignInButtons(bool);  // the open games-services panel's sign-in/out buttons

    static inline PlayerInfo* _instance = nullptr;

    int maxBonusArrayCount = 0;
    int bonusCount = 0;
    int gold = 200;
    std::int64_t saveVersionCode = 0;
    int itemNumber_EarthQuake = 2;
    int itemNumber_SnowStorm = 2;
    int itemNumber_TargetAcquisition = 2;
    int challengeStageNumber = 1;
    int challengeHardStageNumber = 1;
    int challengeWindStageNumber = 1;
    int challengeStrongStageNumber = 1;
    int reviewCount = 2;
    std::string uuid;
    std::string lastContactToDay;
    bool isLoading = false;
    StarSetList starSet;
    StarSetList starHardSet;
    StarSetList starWindSet;
    StarSetList starStrongSet;
    std::vector<SaveData> saveData;
    std::array<int, 4> starCountArray{};
    std::array<bool, kFirstClearCount> firstClearList{};
    int nextCount = 0;
    bool isBgm = true;
    bool isEffect = true;
    std::optional<std::vector<std::string>> strings;
    bool isSignIn = false;
    std::array<bool, kAchievementCount> achievementSuccess{};
    int clearStageCount = 0;
    int clearHardStageCount = 0;
    int clearWindStageCount = 0;
    int clearStrongStageCount = 0;
    bool _isPurchase = false;

    std::string loadProblem_;
    bool saveBlocked_ = false;  // an unreadable profile could not be moved aside: never overwrite it
    std::filesystem::path unreadableCopy_;
};

}  // namespace canopy
