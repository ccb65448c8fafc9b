/*
 * Keeps the player's progress in one state value and writes it whole to disk. A change to progress
 * opens a transaction, alters the state, calls save(), which at that point only notes that a write
 * is due, and commits; the outermost commit does the single write, and a failure puts the earlier
 * state back. Loading happens in awake(), or before a write if none has completed, and takes the
 * profile, its backup or a fresh start, then fills in missing stars. Screens and sound are told of
 * changes through small helpers that do nothing when their target is absent.
 */
#include "game/profile/PlayerInfo.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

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
#include "game/platform/LanguageText.h"
#include "game/platform/services/AppEvents.h"
#include "game/platform/services/ServiceNotice.h"
#include "game/platform/services/SupportTools.h"
#include "game/profile/ProfileAchievements.h"
#include "game/profile/ProfileCodec.h"
#include "game/profile/ProfileFile.h"
#include "game/profile/ProfileTransaction.h"
#include "game/ui/main/GameCenterPopUp.h"
#include "game/ui/main/MainManager.h"

namespace canopy {

namespace fs = std::filesystem;

namespace {

// Every mode listed here must have a star list and a challenge field in the state, because the
// loops over it dereference both without a null test.
constexpr std::array<GameMode, 4> kRepairOrder{GameMode::Normal, GameMode::Hard, GameMode::Strong, GameMode::Wind};

// Gold and stock only grow by non-negative amounts; at the int limit they stay there.
int saturatingAdd(int value, int amount) {
    // The sum is made in 64 bits so it cannot overflow before the cap applies: with a 32-bit int,
    // 2147483600 + 100 gives 2147483647.
    return static_cast<int>(std::min<std::int64_t>(std::int64_t{value} + amount, std::numeric_limits<int>::max()));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Instance and creation

PlayerInfo* PlayerInfo::existing() {
    // A cached instance that is no longer alive is searched for again, and the result replaces the
    // cache even when it is null.
    if (_instance && _instance->alive()) return _instance;
    _instance = engine::SceneManager::findObjectOfType<PlayerInfo>(true);
    return _instance;
}

PlayerInfo* PlayerInfo::getInstance() {
    if (PlayerInfo* p = existing()) return p;
    // Asking for the game manager may create it together with its profile, so the search is
    // repeated afterwards.
    if (GameManager::getInstance()) return existing();
    return nullptr;
}

void PlayerInfo::awake() {
    _instance = this;
    state_ = ProfileState{};

    setLangugeString();
    // Despite its name, isLoading turns true when a load has finished; from then on it keeps the
    // file from being read over newer progress.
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
        int* field = state_.challenge(mode);
        // The copy can only raise the stage, so a stale or missing value, read as 0, never takes
        // progress away.
        if (*field < stored) *field = stored;
    }
}

void PlayerInfo::onDestroy() {
    // A second instance being destroyed must not clear the pointer to the one in use.
    if (_instance == this) _instance = nullptr;
}

// ---------------------------------------------------------------------------------------------
// File

fs::path PlayerInfo::saveFolder() { return ProfileFile::folder(); }
fs::path PlayerInfo::saveFile() { return ProfileFile::file(); }
fs::path PlayerInfo::backupFile() { return ProfileFile::backup(); }

bool PlayerInfo::save() {
    // Inside a transaction, true means only that the write was noted; whether it succeeded is
    // known from the outermost commit.
    if (transactionDepth_ > 0) {
        transactionDirty_ = true;
        return true;
    }
    return writeNow();
}

bool PlayerInfo::writeNow() {
    if (!isLoading) load();
    // Counted up before the records are built from the state, and held at the limit, where another
    // increment would overflow.
    if (state_.saveVersionCode < std::numeric_limits<std::int64_t>::max()) ++state_.saveVersionCode;
    GameManager* gm = GameManager::existing();
    saveData = ProfileCodec::records(state_, gm ? gm->getGameMode() : GameMode::Normal, uuid);
    std::string error;
    // Once blocked, each write fails here without touching the file, so a transaction that has
    // something to write is rolled back.
    if (saveBlocked_) {
        error = saveFile().string() + " holds a profile that could not be read and could not be moved aside";
    } else if (ProfileFile::write(ProfileCodec::toText(saveData), error)) {
        return true;
    }
    engine::Log::error("profile not saved, the previous file is kept: " + error);
    tellSaveFailed();
    return false;
}

ProfileCodec::Outcome PlayerInfo::applyFile(const fs::path& file, std::string& problem) {
    auto text = ProfileFile::read(file, problem);
    if (!text) return ProfileCodec::Outcome::Unreadable;
    ProfileCodec::Result r = ProfileCodec::apply(*text, file.string(), state_);
    problem = r.problem;
    // A game mode found in the file goes to the game manager, not into the profile, and is dropped
    // when no manager exists.
    if (r.mode)
        if (GameManager* gm = GameManager::existing()) gm->setGameMode(*r.mode);
    return r.outcome;
}

void PlayerInfo::finishLoad() {
    // Set before any save that follows a load: writeNow() loads first while this is false, so a
    // save made earlier would start the load again.
    isLoading = true;
    for (GameMode m : kRepairOrder) {
        // A player challenging stage 5 must have entries for stages 1 to 4, so three entries or
        // fewer mean some are lost. One repair covers all the modes, hence the break.
        if (static_cast<int>(state_.starList(m)->size()) < *state_.challenge(m) - 1) {
            correctStarSet();
            break;
        }
    }
}

void PlayerInfo::load() {
    using O = ProfileCodec::Outcome;
    uuid = SupportTools::UUID_SHORT();
    state_.firstClearList.fill(false);

    const fs::path file = saveFile();
    const fs::path backup = backupFile();
    std::error_code ec;
    // The path itself is tested, not what it links to, so a link whose target is gone counts as an
    // existing profile and not as a first run.
    if (!fs::exists(fs::symlink_status(file, ec))) {
        // Normally the first run. A backup without a profile means the profile went missing
        // after a good save; carry on from the backup rather than from nothing.
        std::string problem;
        if (fs::exists(backup, ec) && applyFile(backup, problem) == O::Applied) {
            engine::Log::error(file.string() + " is missing; continuing from " + backup.filename().string());
            finishLoad();
        } else {
            isLoading = true;
        }
        save();
        return;
    }

    std::string problem;
    const O result = applyFile(file, problem);
    if (result == O::Older) return;
    // A profile that reads well is not written back; repairs made in finishLoad() reach the file
    // with the next save.
    if (result == O::Applied) {
        finishLoad();
        return;
    }

    // The profile exists but cannot be read: never drop it. Keep it aside, tell the player,
    // and go on from the last good copy when there is one.
    auto aside = ProfileFile::keepAside(file, problem);
    if (!aside) {
        // The unreadable file is still in place and a write would replace it, so saving stays off
        // for the rest of the run and play goes on in memory.
        saveBlocked_ = true;
        loadProblem_ = "Your saved progress could not be read. Progress made now will not be saved.";
        isLoading = true;
        return;
    }
    // If load() runs again, the path of the first copy set aside is kept, and that is the one
    // named to the player.
    if (unreadableCopy_.empty()) unreadableCopy_ = *aside;
    std::string backupProblem;
    if (fs::exists(fs::symlink_status(backup, ec))) {
        if (applyFile(backup, backupProblem) != O::Unreadable) {
            loadProblem_ =
                "Your saved progress could not be read, so the last backup was restored. The damaged "
                "file was kept as " +
                unreadableCopy_.filename().string() + ".";
            finishLoad();
            save();
            return;
        }
        // The backup is no use either; it is set aside as well before the new profile is written.
        ProfileFile::keepAside(backup, backupProblem);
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
// Transactions

void PlayerInfo::beginTransaction() {
    // Only the outermost call takes the snapshot. Nested ones just count, so a rollback goes back
    // to before the whole operation and not to some point in the middle.
    if (transactionDepth_++ > 0) return;
    beforeTransaction_ = state_;
    transactionDirty_ = transactionFailed_ = false;
}

bool PlayerInfo::endTransaction(bool commit) {
    // An inner end writes nothing and restores nothing. If it ends without commit it marks the
    // whole transaction failed, so the outermost commit is refused even when its caller asks for
    // it.
    if (--transactionDepth_ > 0) {
        if (!commit) transactionFailed_ = true;
        return commit;
    }
    bool kept = commit && !transactionFailed_;
    // With nothing noted by save(), a commit succeeds without touching the disk. The depth is
    // already 0 here, and writeNow() is called directly.
    if (kept && transactionDirty_) kept = writeNow();
    if (!kept && beforeTransaction_) {
        // What is on screen follows the profile back.
        state_ = std::move(*beforeTransaction_);
        refreshGoldDisplay();
        refreshItemButtons();
    }
    beforeTransaction_.reset();
    transactionDirty_ = transactionFailed_ = false;
    return kept;
}

ProfileTransaction::ProfileTransaction(PlayerInfo& profile) : profile_(profile) { profile_.beginTransaction(); }

ProfileTransaction::~ProfileTransaction() {
    // Leaving the scope without commit(), by an early return for instance, undoes the changes.
    if (!done_) profile_.endTransaction(false);
}

bool ProfileTransaction::commit() {
    // The transaction may be ended just once, or the depth would fall below the number still open;
    // a second commit is refused.
    if (done_) return false;
    done_ = true;
    return profile_.endTransaction(true);
}

// ---------------------------------------------------------------------------------------------
// Stars and stages

const std::vector<StarSet>& PlayerInfo::getStarList(GameMode _mode) const {
    // A static empty list lets an unknown mode return a reference that stays valid after the call.
    static const std::vector<StarSet> none;
    const auto* list = state_.starList(_mode);
    return list ? list->entries() : none;
}

int PlayerInfo::getStarCountArray(GameMode _mode) const {
    return isGameMode(_mode) ? state_.starCountArray[static_cast<std::size_t>(_mode)] : 0;
}

bool PlayerInfo::addSet(StarSet _set, GameMode _mode, bool clearCount) {
    auto* list = state_.starList(_mode);
    if (!list) return true;
    // Entries keep to what a file may hold, so what is saved always reads back the same.
    if (_set.stageNumber < 1 || _set.stageNumber > kMaxStarStage) {
        engine::Log::error("stars for stage " + std::to_string(_set.stageNumber) + " not kept: stages run 1 to " +
                           std::to_string(kMaxStarStage));
        return false;
    }
    // Star counts outside the range are pulled to its ends, not refused as a bad stage number is.
    _set.starCount = std::clamp(_set.starCount, 0, kMaxStarCount);
    const StarSetList::Merge merged = list->merge(_set);
    // Only a stage's first entry counts as a new clear; improving its stars later does not.
    // Repairs pass clearCount as false, so the entries they add leave the clear count and stage
    // achievements alone.
    if (merged == StarSetList::Merge::Added && clearCount) {
        ++*state_.clearCount(_mode);
        setStageAchievements(_mode);
    }
    return merged != StarSetList::Merge::Kept;
}

void PlayerInfo::correctStarSet() {
    // First, each stage below the challenge stage gets at least one star; an entry that is already
    // as good stays as it is.
    for (GameMode m : kRepairOrder)
        for (int s = 1; s < *state_.challenge(m); ++s) addSet({s, 1}, m, false);

    for (GameMode m : kRepairOrder) {
        const int challenge = *state_.challenge(m);
        // The deficit is how far the listed stars fall short of the stored total for the mode.
        // With challenge stage 4 and a stored total of 5, stages 1 to 3 hold one star each after
        // the first loop, which leaves 2 to hand out.
        int deficit = state_.starCountArray[static_cast<std::size_t>(m)];
        deficit -= getModeStars(m);
        if (deficit <= 0 || challenge < 2) continue;
        // Stars are spread evenly from stage 1 up: everyone to two, then to three. Each entry
        // raised uses up one of the deficit, so in the example stages 1 and 2 go to two stars and
        // the sum is 5 again.
        for (int stars : {2, 3}) {
            for (int s = 1; s < challenge && deficit > 0; ++s)
                if (addSet({s, stars}, m, false)) --deficit;
            if (deficit <= 0) break;
        }
    }
}

int PlayerInfo::getModeStars(GameMode _mode) {
    const auto* list = state_.starList(_mode);
    if (!list) return 0;
    int sum = 0;
    for (const auto& s : list->entries()) sum += s.starCount;
    auto& stored = state_.starCountArray[static_cast<std::size_t>(_mode)];
    // Besides summing, this raises the stored total when the list has overtaken it. It is never
    // lowered, which is how correctStarSet() can notice lost stars. Nothing is saved here.
    if (stored < sum) stored = sum;
    return sum;
}

void PlayerInfo::setStar(int _stageNumber, int _star, GameMode _mode) {
    if (_stageNumber <= 0 || !isGameMode(_mode)) return;
    ProfileTransaction t(*this);
    // A better result kept from before changes nothing and writes nothing.
    if (addSet({_stageNumber, _star}, _mode, true)) {
        // Reported after addSet(), so that the star total already includes the new result.
        setStarAchievements();
        save();
    }
    t.commit();
}

int PlayerInfo::getStar(int _stageNumber, GameMode _mode) const {
    const auto* list = state_.starList(_mode);
    if (!list) return 0;
    const StarSet* entry = list->find(_stageNumber);
    return entry ? entry->starCount : 0;
}

int PlayerInfo::getStageButtonStar(int _stageNumber, GameMode _mode) const { return getStar(_stageNumber, _mode); }

// Sums over all four modes and, unlike getModeStars(), leaves the stored totals alone.
int PlayerInfo::getAllStars() const {
    int total = 0;
    for (GameMode m : kRepairOrder)
        for (const auto& s : state_.starList(m)->entries())
            if (s.stageNumber <= kMaxCountedStage) total += s.starCount;
    return total;
}

int PlayerInfo::getChallengeStageNumber(GameMode _mode) const {
    const int* field = state_.challenge(_mode);
    if (!field) {
        engine::Log::error("ERROR");
        return 0;
    }
    return *field;
}

bool PlayerInfo::setChallengeStageNumber(int _clearStageNumber, GameMode _mode) {
    int* field = state_.challenge(_mode);
    // Past the last stage there is nothing left to challenge.
    _clearStageNumber = std::min(_clearStageNumber, kMaxChallengeStage);
    // The challenge stage only moves forward, so replaying an earlier stage returns false without
    // a write. The cap is applied first, so a profile already at the last stage stops here as
    // well.
    if (!field || *field >= _clearStageNumber) return false;
    // The snapshot is a separate copy, so the pointer taken above still refers to the live state.
    ProfileTransaction t(*this);
    *field = _clearStageNumber;
    save();
    return t.commit();
}

int PlayerInfo::getClearStageCount(GameMode _mode) const {
    const int* field = state_.clearCount(_mode);
    if (!field) {
        engine::Log::error("ERROR");
        return 0;
    }
    return *field;
}

bool PlayerInfo::getFirstClear(int index) const {
    return index >= 0 && index < kFirstClearCount && state_.firstClearList[static_cast<std::size_t>(index)];
}

void PlayerInfo::isFirstClear(int _nowStageNumber) {
    auto it = std::find(kFirstClearStages.begin(), kFirstClearStages.end(), _nowStageNumber);
    if (it == kFirstClearStages.end()) return;
    // The position in the stage table is also the flag's index: stage 30 is third in the table and
    // uses flag 2.
    auto index = static_cast<std::size_t>(it - kFirstClearStages.begin());
    // Each milestone is reported and stored once; clearing the stage again ends here.
    if (state_.firstClearList[index]) return;
    ProfileTransaction t(*this);
    state_.firstClearList[index] = true;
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
    t.commit();
}

// ---------------------------------------------------------------------------------------------
// Achievements

bool PlayerInfo::getAchievementSuccess(Achievements a) const {
    auto i = static_cast<std::size_t>(a);
    return i < state_.achievementSuccess.size() && state_.achievementSuccess[i];
}

void PlayerInfo::setStageAchievements(GameMode _mode) { ProfileAchievements::reportStage(state_, _mode); }

void PlayerInfo::setStarAchievements() { ProfileAchievements::reportStars(state_, getAllStars()); }

void PlayerInfo::achievementChack(const std::string& _achiID, int) {
    // No value means there is no flag to set for this id, so nothing is written.
    auto flag = ProfileAchievements::confirmed(state_, _achiID, getAllStars());
    if (!flag) return;
    ProfileTransaction t(*this);
    state_.achievementSuccess[static_cast<std::size_t>(*flag)] = true;
    save();
    t.commit();
}

int PlayerInfo::achievementPercent(int max, int now) { return ProfileAchievements::percent(max, now); }

// ---------------------------------------------------------------------------------------------
// Gold and items

bool PlayerInfo::addGold(int _addGold) {
    if (_addGold < 0) return false;
    ProfileTransaction t(*this);
    // Negative amounts are already refused, so gold can only rise here. An amount of 0 passes and
    // still asks for a save.
    state_.gold = saturatingAdd(state_.gold, _addGold);
    save();
    if (!t.commit()) return false;
    // Within a larger transaction this can show gold that is not on disk yet; if the outer one
    // fails, endTransaction() redraws the old amount.
    refreshGoldDisplay();
    return true;
}

bool PlayerInfo::addGold(const std::string& _addGold) {
    // Codes and rewards come as plain digits; anything else is refused rather than guessed at.
    int amount = 0;
    auto [end, ec] = std::from_chars(_addGold.data(), _addGold.data() + _addGold.size(), amount);
    // The number must use up the whole text: "12a" stops at the letter and is refused, as are an
    // empty text and a number too large for int. "-5" does parse, and is refused by the overload
    // that takes an int.
    if (_addGold.empty() || ec != std::errc() || end != _addGold.data() + _addGold.size()) {
        engine::Log::error("gold not added: \"" + _addGold + "\" is not a whole number");
        return false;
    }
    return addGold(amount);
}

bool PlayerInfo::useGold(int _useGold) {
    // The sign of the amount is ignored, so 30 and -30 both take 30. Widening to 64 bits first
    // keeps even the lowest int valid. With 50 gold, a cost of 60 gives -10 and is refused before
    // anything changes.
    const std::int64_t remaining = std::int64_t{state_.gold} - std::llabs(std::int64_t{_useGold});
    if (remaining < 0) return false;
    ProfileTransaction t(*this);
    state_.gold = static_cast<int>(remaining);
    save();
    return t.commit();
}

int PlayerInfo::getItem(ITEM _item) const {
    const int* stock = state_.item(_item);
    return stock ? *stock : 0;
}

bool PlayerInfo::useItem(ITEM _item) {
    int* stock = state_.item(_item);
    // Refusing at zero stock keeps the count from going negative.
    if (!stock || *stock <= 0) return false;
    ProfileTransaction t(*this);
    --*stock;
    save();
    return t.commit();
}

bool PlayerInfo::buyItme(ITEM _item, int _number) {
    if (_number < 0) return false;
    int* stock = state_.item(_item);
    if (_number > 1) playBuyItemSound();
    if (!stock) return false;
    ProfileTransaction t(*this);
    *stock = saturatingAdd(*stock, _number);
    save();
    if (!t.commit()) return false;
    // Redrawn only after the commit, so a failed save does not show items that were taken back.
    refreshItemButtons();
    return true;
}

void PlayerInfo::recordOrder(const std::string& orderId) {
    // Called inside the transaction that adds the gold, this one is nested: the id and the gold
    // are written by the same outer commit, or undone by the same rollback.
    ProfileTransaction t(*this);
    state_.orders.add(orderId);
    save();
    t.commit();
}

void PlayerInfo::recordCoupon(const std::string& codeHash) {
    ProfileTransaction t(*this);
    state_.coupons.add(codeHash);
    save();
    t.commit();
}

void PlayerInfo::addMaxBonusArray() {
    const int last = [] {
        // The highest allowed count is the last index of the bonus table. Without a GameData
        // instance the size comes from the table's type, so the limit holds either way.
        if (GameData* data = GameData::getInstance()) return static_cast<int>(data->needBonusPoint.size()) - 1;
        return static_cast<int>(std::tuple_size_v<decltype(GameData::needBonusPoint)>) - 1;
    }();
    ProfileTransaction t(*this);
    // The count stops at the last index, but the one gold is still given each time. addGold()
    // opens a nested transaction, so both changes share one write.
    if (state_.maxBonusArrayCount < last) ++state_.maxBonusArrayCount;
    addGold(1);
    save();
    t.commit();
}

void PlayerInfo::setBonusCount(int _bonusCount) {
    ProfileTransaction t(*this);
    state_.bonusCount = std::max(_bonusCount, 0);
    save();
    t.commit();
}

// ---------------------------------------------------------------------------------------------
// Sound switches: settings, not progress, so a failed save leaves them switched for this run.

void PlayerInfo::onBgm() {
    // A switch already in the wanted position returns early, sparing a restart of the music and a
    // rewrite of the file.
    if (state_.isBgm) return;
    state_.isBgm = true;
    startMusic();
    save();
}

void PlayerInfo::offBgm() {
    if (!state_.isBgm) return;
    state_.isBgm = false;
    stopMusic();
    save();
}

void PlayerInfo::onEffect() {
    if (state_.isEffect) return;
    state_.isEffect = true;
    save();
}

void PlayerInfo::offEffect() {
    if (!state_.isEffect) return;
    state_.isEffect = false;
    save();
}

// ---------------------------------------------------------------------------------------------
// Language lines

void PlayerInfo::setLangugeString() {
    auto name = GameManager::getLangugeFileName(FILETTYPE::Tex, "");
    // When the name or the text cannot be had, the lines loaded before stay in use.
    if (!name) return;
    auto text = engine::Resources::loadText(*name);
    if (!text) return;
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t lf = text->find('\n', start);
        if (lf == std::string::npos) {
            // What follows the last line break is kept even if empty, so "a\nb\n" gives three
            // lines. Lines are looked up by position, so blank ones must keep their place.
            lines.push_back(text->substr(start));
            break;
        }
        lines.push_back(text->substr(start, lf - start));
        start = lf + 1;
    }
    strings = std::move(lines);
}

std::string PlayerInfo::getLangugeString(Strings _type) {
    // Lines not loaded yet are tried again on each request, until a load succeeds.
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
    // The text is compared only for equality, so a different date counts as new even if it is
    // earlier. True therefore means the day changed and the change was kept.
    if (_today == state_.lastContactToDay) return false;
    ProfileTransaction t(*this);
    state_.lastContactToDay = _today;
    save();
    return t.commit();
}

void PlayerInfo::setReviewCount(int _count) {
    ProfileTransaction t(*this);
    state_.reviewCount = std::max(_count, 0);
    save();
    t.commit();
}

void PlayerInfo::setIsPurchase(bool value) {
    ProfileTransaction t(*this);
    state_._isPurchase = value;
    // Only turning the flag on asks for a write. Turning it off commits in memory and reaches the
    // file with the next save.
    if (value) save();
    t.commit();
}

void PlayerInfo::setIsSignIn(bool _isSignIn) {
    // Sign-in is kept outside the saved state, so it is neither written to the file nor undone by
    // a rollback; the buttons are touched only on a real change.
    if (isSignIn == _isSignIn) return;
    isSignIn = _isSignIn;
    refreshSignInButtons(_isSignIn);
}

void PlayerInfo::refreshGoldDisplay() {
    // The main menu comes first; the stage display is asked only when there is no menu.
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
    // A closed panel is left alone, so its buttons change only while it is on screen.
    if (!menu || !menu->gameCenterPopUp || !menu->gameCenterPopUp->isShown()) return;
    if (signedIn)
        menu->gameCenterPopUp->signOutButtonOn();
    else
        menu->gameCenterPopUp->signInButtonOn();
}
void PlayerInfo::tellSaveFailed() {
    ++failedSaves_;
    ServiceNotice::show(LanguageText::get("save.failed"));
}

}  // namespace canopy
