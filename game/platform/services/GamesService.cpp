/*
 * Keeps achievements, best scores and the signed-out flag in a small SQLite database that is
 * opened on first need. The three report methods share one path: check that the player is signed
 * in, look the id up in AchievementCatalog, call open(), run a single insert-or-update, and pass
 * the outcome to answer(). open() is the gate to db_, and every method that touches the database
 * goes through it first. Reading the stored state back does not require being signed in.
 */
#include "game/platform/services/GamesService.h"

#include <filesystem>

#include "engine/core/DataPaths.h"
#include "engine/core/FolderHandle.h"
#include "engine/core/Log.h"
#include "game/platform/services/AchievementCatalog.h"
#include "game/platform/services/SqliteLibrary.h"

#ifdef __EMSCRIPTEN__
#include "web/PersistentData.h"
#endif

namespace canopy {

namespace {

// SQLite's functions; loaded whenever a database is open (GamesService::open).
const SqliteFunctions& sqlite() { return *SqliteLibrary::functions(); }

// One prepared statement, finalised on every path out.
class Statement {
public:
    // A null database or SQL that fails to prepare leaves stmt_ null; callers see this through
    // operator bool, and step() then returns SQLITE_MISUSE.
    Statement(sqlite3* db, const char* sql) {
        if (db && sqlite().sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() {
        if (stmt_) sqlite().sqlite3_finalize(stmt_);
    }
    // Not copyable, since two owners would finalise the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt_ != nullptr; }
    // Parameters count from 1, matching ?1 in the SQL. SQLITE_TRANSIENT makes SQLite take its own
    // copy, so the string may go away before the statement runs.
    Statement& bind(int i, const std::string& s) {
        sqlite().sqlite3_bind_text(stmt_, i, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, std::int64_t v) {
        sqlite().sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    int step() { return stmt_ ? sqlite().sqlite3_step(stmt_) : SQLITE_MISUSE; }
    // For statements that return no rows: anything but SQLITE_DONE, including a returned row,
    // counts as failure.
    bool run() {
        const bool done = step() == SQLITE_DONE;
#ifdef __EMSCRIPTEN__
        web::PersistentData::written();
#endif
        return done;
    }
    // Result columns count from 0, unlike bound parameters. Valid only after step() returned
    // SQLITE_ROW.
    std::int64_t integer(int col) const { return sqlite().sqlite3_column_int64(stmt_, col); }
    std::string text(int col) const {
        const unsigned char* t = sqlite().sqlite3_column_text(stmt_, col);
        // A NULL column gives a null pointer, which must not reach the std::string constructor.
        return t ? reinterpret_cast<const char*>(t) : "";
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs on every open, so each statement has to leave existing data alone. The CHECK limits player
// to a single row, and OR IGNORE keeps a stored sign-out from being reset to 0.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS player (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    signed_out INTEGER NOT NULL DEFAULT 0
);
INSERT OR IGNORE INTO player (id, signed_out) VALUES (1, 0);
CREATE TABLE IF NOT EXISTS achievements (
    id TEXT PRIMARY KEY,
    steps INTEGER NOT NULL DEFAULT 0,
    unlocked INTEGER NOT NULL DEFAULT 0,
    updated TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE IF NOT EXISTS leaderboards (
    id TEXT PRIMARY KEY,
    best INTEGER NOT NULL,
    updated TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);
)";

}  // namespace

GamesService::~GamesService() {
    if (db_) sqlite().sqlite3_close(db_);
}

std::string GamesService::databaseFile() {
    return (engine::DataPaths::dataDir() / "GamesService" / "games.sqlite").string();
}

void GamesService::awake() {
    // Nothing kept yet is a player who never signed out; the database (and SQLite) waits
    // until there is something to keep.
    std::error_code ec;
    // symlink_status looks at the name itself, so even a link to nowhere counts as present and
    // goes on to open(), which refuses it.
    if (!std::filesystem::exists(std::filesystem::symlink_status(databaseFile(), ec))) {
        signedIn_ = true;
        return;
    }
    if (!open()) return;
    Statement q(db_, "SELECT signed_out FROM player WHERE id = 1");
    // If the row cannot be read the player counts as signed out, as they do when open() fails
    // above.
    signedIn_ = q && q.step() == SQLITE_ROW && q.integer(0) == 0;
}

// Safe to call before every use: an open database returns at once, and a first failure is
// remembered in openFailed_, so it is neither retried nor logged again during this object's life.
bool GamesService::open() {
    if (db_) return true;
    if (openFailed_) return false;
    if (!SqliteLibrary::functions()) {
        engine::Log::error("games service: no SQLite; achievements are not kept this run");
        openFailed_ = true;
        return false;
    }
    // Its folder is made and opened as every written folder is (a planted link refused), and
    // SQLite follows no link at the database's own name.
    std::string folderProblem;
    if (!engine::FolderHandle::open(std::filesystem::path(databaseFile()).parent_path(), true, folderProblem)) {
        engine::Log::error("games service data cannot be kept: " + folderProblem +
                           "; achievements are not kept this run");
        openFailed_ = true;
        return false;
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    // The schema runs only if the open succeeded. SQLite usually hands back a handle even when
    // opening fails, so the error text is read from it first and it is closed afterwards.
    if (sqlite().sqlite3_open_v2(databaseFile().c_str(), &db_, flags, nullptr) != SQLITE_OK || !exec(kSchema)) {
        engine::Log::error("games service data " + databaseFile() +
                           " cannot be opened: " + (db_ ? sqlite().sqlite3_errmsg(db_) : "out of memory") +
                           "; achievements are not kept this run");
        if (db_) sqlite().sqlite3_close(db_);
        db_ = nullptr;
        openFailed_ = true;
        return false;
    }
    // Waits up to 2000 ms for a lock held by another connection before a statement fails as busy.
    sqlite().sqlite3_busy_timeout(db_, 2000);
    return true;
}

bool GamesService::exec(const char* sql) {
    char* message = nullptr;
    const bool ok = sqlite().sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok) engine::Log::error(std::string("games service: ") + (message ? message : "query failed"));
    // message stays null on success, and sqlite3_free accepts null.
    sqlite().sqlite3_free(message);
    return ok;
}

// Waiting a frame means a callback never runs inside the call that requested it. An empty callback
// starts no sequence.
void GamesService::answer(Done onDone, bool success) {
    if (onDone) startSequence(answerNextFrame(std::move(onDone), success));
}

// onDone is taken by value so that the coroutine owns it across the wait; a reference could dangle
// by the time it resumes.
engine::Sequence GamesService::answerNextFrame(Done onDone, bool success) {
    co_await engine::nextFrame();
    onDone(success);
}

void GamesService::storeSignedOut(bool signedOut) {
    if (!open()) return;
    Statement(db_, "UPDATE player SET signed_out = ?1 WHERE id = 1").bind(1, std::int64_t{signedOut}).run();
}

// A silent request only reports the current state. An interactive one signs in only if the
// database opens; otherwise the earlier state stands and is what gets reported.
void GamesService::authenticate(bool silently, Done onDone) {
    if (!silently && open()) {
        signedIn_ = true;
        storeSignedOut(false);
    }
    answer(std::move(onDone), signedIn_);
}

void GamesService::signOut() {
    // Takes effect in memory first, so the player is signed out for this run even if storing it
    // fails.
    signedIn_ = false;
    storeSignedOut(true);
}

void GamesService::setStepsAtLeast(const std::string& achievementId, int steps, Done onDone) {
    const AchievementInfo* info = AchievementCatalog::byId(achievementId);
    bool ok = false;
    if (signedIn_ && info && info->steps > 0 && steps >= 0 && open()) {
        // Capping keeps stored steps within the total. For a total of 50, a report of 20 stores 20
        // and stays locked, 60 stores 50 and unlocks, and a later 10 changes neither because of
        // max() and OR in the update.
        const std::int64_t capped = std::min(steps, info->steps);
        Statement s(db_,
                    "INSERT INTO achievements (id, steps, unlocked) VALUES (?1, ?2, ?2 >= ?3) "
                    "ON CONFLICT (id) DO UPDATE SET steps = max(steps, excluded.steps), "
                    "unlocked = unlocked OR excluded.unlocked, updated = CURRENT_TIMESTAMP");
        ok = s && s.bind(1, achievementId).bind(2, capped).bind(3, std::int64_t{info->steps}).run();
    }
    answer(std::move(onDone), ok);
}

void GamesService::reportProgress(const std::string& achievementId, double percent, Done onDone) {
    const AchievementInfo* info = AchievementCatalog::byId(achievementId);
    bool ok = false;
    if (signedIn_ && info && open()) {
        // Progress below 100 percent succeeds without storing anything; only the unlock is
        // written, together with the full step count.
        ok = true;
        if (percent >= 100) {
            Statement s(db_,
                        "INSERT INTO achievements (id, steps, unlocked) VALUES (?1, ?2, 1) "
                        "ON CONFLICT (id) DO UPDATE SET steps = excluded.steps, unlocked = 1, "
                        "updated = CURRENT_TIMESTAMP");
            ok = s && s.bind(1, achievementId).bind(2, std::int64_t{info->steps}).run();
        }
    }
    answer(std::move(onDone), ok);
}

void GamesService::reportScore(const std::string& leaderboardId, std::int64_t score, Done onDone) {
    bool ok = false;
    if (signedIn_ && AchievementCatalog::leaderboard(leaderboardId) && open()) {
        // A lower score still succeeds but leaves the best alone: 300 after 500 keeps 500 and only
        // refreshes the timestamp.
        Statement s(db_,
                    "INSERT INTO leaderboards (id, best) VALUES (?1, ?2) "
                    "ON CONFLICT (id) DO UPDATE SET best = max(best, excluded.best), updated = CURRENT_TIMESTAMP");
        ok = s && s.bind(1, leaderboardId).bind(2, score).run();
    }
    answer(std::move(onDone), ok);
}

std::map<std::string, GamesService::AchievementState> GamesService::achievements() {
    std::map<std::string, AchievementState> out;
    // An unavailable database gives an empty map, the same as having no achievements recorded.
    if (!open()) return out;
    Statement q(db_, "SELECT id, steps, unlocked FROM achievements");
    while (q && q.step() == SQLITE_ROW) out[q.text(0)] = {static_cast<int>(q.integer(1)), q.integer(2) != 0};
    return out;
}

std::map<std::string, std::int64_t> GamesService::bestScores() {
    std::map<std::string, std::int64_t> out;
    if (!open()) return out;
    Statement q(db_, "SELECT id, best FROM leaderboards");
    while (q && q.step() == SQLITE_ROW) out[q.text(0)] = q.integer(1);
    return out;
}

}  // namespace canopy
