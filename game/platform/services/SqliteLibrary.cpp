/*
 * Opens the platform's SQLite library on first use and hands out its table of functions.
 */
#include "game/platform/services/SqliteLibrary.h"

#include <string>

namespace canopy {

namespace {

#if defined(_WIN32)
constexpr const char* kSqliteFile = "sqlite3.dll";
#elif defined(__APPLE__)
constexpr const char* kSqliteFile = "libsqlite3.dylib";
#else
constexpr const char* kSqliteFile = "libsqlite3.so.0";
#endif

}  // namespace

const SqliteFunctions* SqliteLibrary::functions() {
    // The static runs the open once and keeps its result, so a failed open is not tried again in
    // this run.
    static const SqliteFunctions* table =
        engine::LoadedLibrary::open<SqliteFunctions>(kSqliteFile, [](SqliteFunctions& t, void* handle) {
            CANOPY_SQLITE_FUNCTIONS(CANOPY_LOAD_FUNCTION)
            return std::string();
        });
    return table;
}

}  // namespace canopy
