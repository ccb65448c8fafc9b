#pragma once
// SQLite, opened the first time the games service keeps something rather than at every start:
// most runs (headless play, the solver, tests) never touch the service's database.
#include <sqlite3.h>

#include "engine/core/LoadedLibrary.h"

namespace canopy {

// clang-format off
#define CANOPY_SQLITE_FUNCTIONS(X) \
    X(sqlite3_open_v2) X(sqlite3_close) X(sqlite3_errmsg) X(sqlite3_busy_timeout) X(sqlite3_exec) \
    X(sqlite3_free) X(sqlite3_prepare_v2) X(sqlite3_finalize) X(sqlite3_step) X(sqlite3_bind_text) \
    X(sqlite3_bind_int64) X(sqlite3_column_int64) X(sqlite3_column_text)
// clang-format on

struct SqliteFunctions {
    CANOPY_SQLITE_FUNCTIONS(CANOPY_FUNCTION_POINTER)
};

class SqliteLibrary {
public:
    // Null when the library or one of its functions cannot be found (logged once).
    static const SqliteFunctions* functions();
};

}  // namespace canopy
