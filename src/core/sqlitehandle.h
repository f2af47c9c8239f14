#pragma once
#include <sqlite3.h>

// A raw SQLite connection opened outside the program's shared connection (a look at a file before it
// is adopted, a copy's source and target), closed however the work on it ends.
struct SqliteHandle {
    sqlite3 *db = nullptr;
    SqliteHandle() = default;
    SqliteHandle(const SqliteHandle &) = delete;
    SqliteHandle &operator=(const SqliteHandle &) = delete;
    ~SqliteHandle()
    {
        if (db) sqlite3_close_v2(db);
    }
};
