// The profile lives on the player's disk, where anything can happen to it: any bytes there
// must load (impossible values clamped) or be kept aside, never crash or hang, and whatever
// the game saves next must read back the same.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzWorld.h"
#include "game/manager/GameManager.h"
#include "game/profile/PlayerInfo.h"

namespace {

using canopy::GameMode;
using canopy::PlayerInfo;

struct Snapshot {
    int gold, items[3], challenge[4], clears[4];
    std::vector<std::pair<int, int>> stars[4];
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(PlayerInfo& p) {
    Snapshot s{};
    s.gold = p.getGold();
    for (int i = 0; i < 3; ++i) s.items[i] = p.getItem(static_cast<canopy::ITEM>(i));
    for (int m = 0; m < 4; ++m) {
        auto mode = static_cast<GameMode>(m);
        s.challenge[m] = p.getChallengeStageNumber(mode);
        s.clears[m] = p.getClearStageCount(mode);
        for (const auto& e : p.getStarList(mode)) s.stars[m].emplace_back(e.stageNumber, e.starCount);
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    canopy::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    using namespace canopy;
    std::error_code ec;
    fs::remove_all(fuzz::dataDir(), ec);
    fuzz::writeFile(PlayerInfo::saveFile(), data, size);
    fuzz::resetWorld();

    PlayerInfo* p = PlayerInfo::getInstance();
    if (!p) fuzz::broken("no profile");
    const Snapshot before = snapshot(*p);
    for (int m = 0; m < 4; ++m) {
        auto mode = static_cast<GameMode>(m);
        if (p->getChallengeStageNumber(mode) < 1 || p->getChallengeStageNumber(mode) > PlayerInfo::kMaxChallengeStage)
            fuzz::broken("challenge stage out of range");
        for (const auto& e : p->getStarList(mode))
            if (e.starCount < 0 || e.starCount > 3 || e.stageNumber < 1 || e.stageNumber > PlayerInfo::kMaxStarStage)
                fuzz::broken("star entry out of range");
    }
    if (before.gold < 0) fuzz::broken("negative gold");
    const bool saved = p->save();

    fuzz::resetWorld();
    PlayerInfo* again = PlayerInfo::getInstance();
    if (!again) fuzz::broken("no profile after a save");
    if (saved && !again->loadProblem().empty())
        fuzz::broken("the game cannot read its own save: " + again->loadProblem());
    if (saved && !(snapshot(*again) == before)) fuzz::broken("the saved profile reads back differently");
    // Nothing may outlive the input: the engine's own statics go first at exit.
    fuzz::resetWorld();
    return 0;
}
