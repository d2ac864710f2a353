#pragma once
// The rows of a table copied into SQLite, so that a benchmark runs the same query on the same
// rows in both stores. Header only: the benchmarks that use it link SQLite themselves.

#include <sqlite3.h>

#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/scratch_dir.h"
#include "platform/xbase/handle.h"

namespace go::bench {

// An SQLite file of that name in the run's own folder with `schema` run in it. A failure stops
// the run: the benchmark would measure nothing.
inline sqlite3* scratchSqlite(const std::string& fileName, const char* schema) {
    sqlite3* db = nullptr;
    if (sqlite3_open(scratchPath(fileName).c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::abort();
    }
    return db;
}

// Appends every undeleted row of `handle` to the SQLite table `table` (already made) in one
// transaction: the named fields in that order, a field named in `integers` as an INTEGER, every
// other as its stored bytes. A failure stops the run: the benchmark would measure nothing.
inline void copyRowsToSqlite(sqlite3* db, const xbase::Handle& handle, const std::string& table,
                             const std::vector<std::string>& fields,
                             const std::set<std::string>& integers = {}) {
    std::string names, marks;
    for (const std::string& f : fields) {
        names += (names.empty() ? "" : ",") + f;
        marks += marks.empty() ? "?" : ",?";
    }
    const std::string insert = "INSERT INTO " + table + "(" + names + ") VALUES(" + marks + ")";
    sqlite3_stmt* put = nullptr;
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, insert.c_str(), -1, &put, nullptr) != SQLITE_OK) {
        std::abort();
    }
    handle.scan([&](const xbase::RecordView& row, uint32_t) {
        int column = 1;
        for (const std::string& f : fields) {
            const std::string_view v = row.raw(row.fieldIndex(f));
            if (integers.count(f) != 0) {
                sqlite3_bind_int64(put, column++, std::atoll(std::string(v).c_str()));
            } else {
                sqlite3_bind_blob(put, column++, v.data(), static_cast<int>(v.size()),
                                  SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(put) != SQLITE_DONE) std::abort();
        sqlite3_reset(put);
        return true;
    });
    sqlite3_finalize(put);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

}  // namespace go::bench
