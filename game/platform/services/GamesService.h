#pragma once
// The games service: a local player, and the achievements and leaderboards kept in
// <data folder>/GamesService/games.sqlite. Like the platform service it stands for, every
// report answers on a later frame through its callback, and nothing is recorded while the
// player is signed out.
//
// Sign-in: the local player is signed in unless they signed out; a silent sign-in keeps
// that answer, an interactive one signs them in again.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Sequence.h"
#include "game/platform/services/ServiceObject.h"

struct sqlite3;

namespace canopy {

class GamesService : public ServiceObject<GamesService> {
public:
    static constexpr const char* kObjectName = "GamesService";
    using Done = std::function<void(bool success)>;

    struct AchievementState {
        int steps = 0;
        bool unlocked = false;
    };

    ~GamesService() override;

    static std::string databaseFile();

    void authenticate(bool silently, Done onDone);
    bool isAuthenticated() const { return signedIn_; }
    void signOut();

    // Progress in percent; 100 or more unlocks.
    void reportProgress(const std::string& achievementId, double percent, Done onDone);
    // Raises an incremental achievement's steps to at least `steps`; reaching its total unlocks.
    void setStepsAtLeast(const std::string& achievementId, int steps, Done onDone);
    // Keeps the best (highest) score of a leaderboard.
    void reportScore(const std::string& leaderboardId, std::int64_t score, Done onDone);

    // What is stored, for the service's screens and the run report.
    std::map<std::string, AchievementState> achievements();
    std::map<std::string, std::int64_t> bestScores();

    void awake() override;

private:
    bool open();
    bool exec(const char* sql);
    void answer(Done onDone, bool success);
    engine::Sequence answerNextFrame(Done onDone, bool success);
    void storeSignedOut(bool signedOut);

    sqlite3* db_ = nullptr;
    bool openFailed_ = false;
    bool signedIn_ = false;
};

}  // namespace canopy
