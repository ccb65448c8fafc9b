// The settings store holds the backups of the player's progress: any bytes in its file must
// be read or kept aside, never crash, never raise a challenge stage past the last stage, and
// what it saves must read back the same.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzWorld.h"
#include "game/manager/GameManager.h"
#include "game/profile/PlayerInfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    canopy::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    using namespace canopy;
    std::error_code ec;
    fs::remove_all(fuzz::dataDir(), ec);
    fuzz::writeFile(engine::SettingsStore::file(), data, size);
    fuzz::resetWorld();

    const char* keys[] = {"CSN", "CSH", "CSW", "CSS", "QTX_UUID", "QTX_AGREE_INFO", "QTX_FIRST_OPEN"};
    struct Seen {
        bool has;
        int i;
        float f;
        std::string s;
    } seen[std::size(keys)];
    for (std::size_t k = 0; k < std::size(keys); ++k)
        seen[k] = {engine::SettingsStore::hasKey(keys[k]), engine::SettingsStore::getInt(keys[k]),
                   engine::SettingsStore::getFloat(keys[k]), engine::SettingsStore::getString(keys[k])};

    // The profile raises its challenge stages from the backups; never past the last stage.
    PlayerInfo* p = PlayerInfo::getInstance();
    if (!p) fuzz::broken("no profile");
    for (int m = 0; m < 4; ++m)
        if (p->getChallengeStageNumber(static_cast<GameMode>(m)) > PlayerInfo::kMaxChallengeStage)
            fuzz::broken("a backup raised a challenge stage past the last stage");

    if (engine::SettingsStore::save()) {
        engine::SettingsStore::reload();
        for (std::size_t k = 0; k < std::size(keys); ++k) {
            Seen now{engine::SettingsStore::hasKey(keys[k]), engine::SettingsStore::getInt(keys[k]),
                     engine::SettingsStore::getFloat(keys[k]), engine::SettingsStore::getString(keys[k])};
            if (now.has != seen[k].has || now.i != seen[k].i || now.f != seen[k].f || now.s != seen[k].s)
                fuzz::broken(std::string("setting ") + keys[k] + " reads back differently");
        }
    }
    // Nothing may outlive the input: the engine's own statics go first at exit.
    fuzz::resetWorld();
    return 0;
}
