#pragma once
// The player's profile: gold, items, stars and challenge stage per mode, clear counts,
// first-clear and achievement flags, sound switches, language lines, and the ids of the
// one-time grants (store orders, coupons) its gold holds. Lives on the persistent game-manager
// object and is written in full to <data folder>/Save/playerInfomation.json after every change
// (ProfileFile, ProfileCodec); an operation of several changes makes them in one
// ProfileTransaction, so they reach the file in one write. The rules of gold, stock, stars and
// challenge stages are here, the games-service reports in ProfileAchievements.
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
#include "game/profile/ProfileCodec.h"
#include "game/profile/ProfileState.h"
#include "game/profile/SaveData.h"
#include "game/profile/StarSet.h"

namespace canopy {

class ProfileTransaction;

class PlayerInfo : public engine::Component {
public:
    static constexpr int kFirstClearCount = ProfileState::kFirstClearCount;
    static constexpr std::array<int, kFirstClearCount> kFirstClearStages{10, 20, 30, 50, 75, 100};
    // Star entries at or above this stage number are not counted in the star total.
    static constexpr int kMaxCountedStage = 89999;
    static constexpr int kMaxStarStage = ProfileState::kMaxStarStage;
    static constexpr int kMaxStarCount = ProfileState::kMaxStarCount;
    static constexpr int kMaxChallengeStage = ProfileState::kMaxChallengeStage;
    static constexpr int kMaxModeStars = ProfileState::kMaxModeStars;

    // The profile of the running game; creates the game manager (which carries it) when none
    // exists yet. Null only if the game-manager template lacks a profile.
    static PlayerInfo* getInstance();
    // The instance when one exists, without creating anything.
    static PlayerInfo* existing();

    void awake() override;
    void onDestroy() override;

    // --- File ---
    // Rebuilds the records and rewrites the file atomically. False when the write failed (the
    // previous file is then untouched, the failure logged and the player told). Inside a
    // transaction it only notes that the transaction has something to write.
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
    std::int64_t getSaveVersionCode() const { return state_.saveVersionCode; }
    bool getIsLoading() const { return isLoading; }
    // Failed saves so far in this run (each one told to the player).
    int failedSaves() const { return failedSaves_; }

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
    // Each changing operation below is one transaction of its own (or part of the caller's)
    // and answers false when nothing changed: an amount refused, too little gold or stock, or
    // a save that failed (the change is then undone and the player told).
    int getGold() const { return state_.gold; }
    bool addGold(int _addGold);
    bool addGold(const std::string& _addGold);
    bool useGold(int _useGold);
    int getItem(ITEM _item) const;
    bool useItem(ITEM _item);
    bool buyItme(ITEM _item, int _number);

    // --- One-time grants ---
    // Whether this profile's gold holds store order `orderId`, or coupon `codeHash`; recording
    // one belongs in the transaction that adds its gold.
    bool hasOrder(const std::string& orderId) const { return state_.orders.contains(orderId); }
    void recordOrder(const std::string& orderId);
    const GrantList& orders() const { return state_.orders; }
    bool hasCoupon(const std::string& codeHash) const { return state_.coupons.contains(codeHash); }
    void recordCoupon(const std::string& codeHash);

    // --- Bonus bar and next-stage counter ---
    int getMaxBonusArrayCount() const { return state_.maxBonusArrayCount; }
    void addMaxBonusArray();
    int getBonusCount() const { return state_.bonusCount; }
    void setBonusCount(int _bonusCount);
    void resetNextCount() { nextCount = 0; }
    void addNextCount() { ++nextCount; }
    int getNextCount() const { return nextCount; }

    // --- Sound switches ---
    bool getIsBgm() const { return state_.isBgm; }
    void onBgm();
    void offBgm();
    bool getIsEffect() const { return state_.isEffect; }
    void onEffect();
    void offEffect();

    // --- Language lines ---
    void setLangugeString();
    std::string getLangugeString(Strings _type);

    // --- Misc ---
    const std::string& getUUID() const { return uuid; }
    const std::string& getLastContactToDay() const { return state_.lastContactToDay; }
    bool setLastContactToDay(const std::string& _today);
    int getReviewCount() const { return state_.reviewCount; }
    void setReviewCount(int _count);
    bool isPurchase() const { return state_._isPurchase; }
    void setIsPurchase(bool value);
    bool getIsSignIn() const { return isSignIn; }
    void setIsSignIn(bool _isSignIn);

private:
    friend class ProfileTransaction;

    // The rewrite itself, outside any transaction.
    bool writeNow();
    // A file's text applied over the profile; see ProfileCodec::apply.
    ProfileCodec::Outcome applyFile(const std::filesystem::path& file, std::string& problem);
    void finishLoad();
    // Transactions: the outermost keeps what the profile held when it began.
    void beginTransaction();
    bool endTransaction(bool commit);

    // Hand-offs to the screens and the sound, each through a presence test.
    void refreshGoldDisplay();        // main menu (else stage HUD) changeGoldText()
    void refreshItemButtons();        // stage HUD changeItemSet()
    void playBuyItemSound();          // SoundManager EffectSound::BuyItem
    void startMusic();                // SoundManager onBgm()
    void stopMusic();                 // SoundManager offBgm()
    void refreshSignInButtons(bool);  // the open games-services panel's sign-in/out buttons
    void tellSaveFailed();            // a notice on screen

    static inline PlayerInfo* _instance = nullptr;

    ProfileState state_;
    std::string uuid;
    bool isLoading = false;
    std::vector<SaveData> saveData;
    int nextCount = 0;
    std::optional<std::vector<std::string>> strings;
    bool isSignIn = false;

    std::string loadProblem_;
    bool saveBlocked_ = false;  // an unreadable profile could not be moved aside: never overwrite it
    std::filesystem::path unreadableCopy_;
    int failedSaves_ = 0;

    int transactionDepth_ = 0;
    bool transactionDirty_ = false;   // something inside asked for a save
    bool transactionFailed_ = false;  // an inner transaction ended without commit
    std::optional<ProfileState> beforeTransaction_;
};

}  // namespace canopy
