// The incoming register's searches on the demo data directory (about 5,000 letters), beside
// SQLite holding the same rows: the snapshot of the saved rows a search starts from, the general
// search for a sender part in category 1 (whole characters here; SQLite's instr compares bytes)
// with its result set, and the number search over all years. Data directory:
// $GUILDOFFICE_BENCH_DATA when set (made by guildoffice-setup --demo), otherwise one made here.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "bench/support/demo_data_dir.h"
#include "bench/support/scratch_dir.h"
#include "bench/support/sqlite_copy.h"
#include "correspondence/document_query.h"
#include "platform/text/cp950.h"
#include "platform/xbase/workspace.h"

namespace {

using namespace go::correspondence;

const std::string& dataDir() {
    static const std::string dir = go::bench::demoDataDir("go_correspondence_bench");
    return dir;
}

// Opens the register for one benchmark. The workspace refers to the engine, so engine must stay
// declared before ws: members are built in this order and destroyed in reverse. When the table
// does not open, document stays null, and the benchmarks test that before their loops.
struct Engine {
    go::xbase::Engine engine{go::FileSystem::real(), go::xbase::EngineOptions{false}};
    go::xbase::Workspace ws{engine};
    go::xbase::Handle* document = nullptr;
    Engine() {
        auto h = ws.use(dataDir(), "di03", "document");
        if (h) document = *h;
    }
};

// The copy is built at the first call and the same connection is returned afterwards; it stays
// open until the process ends.
sqlite3* sqliteCopy() {
    static sqlite3* db = [] {
        sqlite3* d = go::bench::scratchSqlite(
            "document.sqlite",
            "CREATE TABLE document(date BLOB, no BLOB, dept INTEGER, name BLOB, kind "
            "BLOB, content BLOB)");
        Engine e;
        // Only dept is listed as a number, so that the queries can compare it with 1; the other
        // columns keep their stored bytes as blobs.
        go::bench::copyRowsToSqlite(d, *e.document, "document",
                                    {"date", "no", "dept", "name", "kind", "content"}, {"dept"});
        return d;
    }();
    return db;
}

const std::string kAgency = go::text::encodeFromUtf8("衛生");

void BM_Snapshot_Engine(benchmark::State& state) {
    Engine e;
    if (e.document == nullptr) return state.SkipWithError("di03 did not open");
    size_t rows = 0;
    // The whole table is read again on every iteration. The two engine searches below take their
    // snapshot before the loop, so their times do not include this cost.
    for (auto _ : state) rows = readDocumentRows(*e.document).rows.size();
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_GeneralSearch_Engine(benchmark::State& state) {
    Engine e;
    if (e.document == nullptr) return state.SkipWithError("di03 did not open");
    const DocumentRows rows = readDocumentRows(*e.document);
    size_t found = 0;
    for (auto _ : state) {
        SearchCriteria c;
        c.agency = kAgency;
        // The hits are positions in rows, not copies of them, which is why buildResultSet needs
        // both.
        const std::vector<size_t> hits = generalSearch(rows, Register::Incoming, c);
        auto set = buildResultSet(rows, hits, true);
        found = set ? set->rowCount() : 0;
    }
    state.counters["found"] = static_cast<double>(found);
}

// Prepares, runs and finalizes the query on each call, so compiling the SQL is part of every timed
// iteration. It returns the number of rows stepped through.
size_t sqliteCount(const char* sql, const std::string& arg) {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(sqliteCopy(), sql, -1, &q, nullptr);
    // Bound as a blob because the columns hold blobs, and SQLite never treats a blob as equal to a
    // text, even with the same bytes.
    sqlite3_bind_blob(q, 1, arg.data(), static_cast<int>(arg.size()), SQLITE_TRANSIENT);
    size_t n = 0;
    while (sqlite3_step(q) == SQLITE_ROW) {
        // The queries select rowid first, so column 1 is the date; reading it makes SQLite hand
        // over a value from each row.
        benchmark::DoNotOptimize(sqlite3_column_blob(q, 1));
        ++n;
    }
    sqlite3_finalize(q);
    return n;
}

void BM_GeneralSearch_Sqlite(benchmark::State& state) {
    // Builds the copy before timing starts; otherwise the first iteration would pay for it.
    sqliteCopy();
    size_t found = 0;
    for (auto _ : state)
        found = sqliteCount(
            "SELECT rowid, * FROM document WHERE instr(name, ?1) > 0 AND dept = 1 "
            "ORDER BY substr(date, 1, 3), date, no",
            kAgency);
    state.counters["found"] = static_cast<double>(found);
}

void BM_NumberSearch_Engine(benchmark::State& state) {
    Engine e;
    if (e.document == nullptr) return state.SkipWithError("di03 did not open");
    const DocumentRows rows = readDocumentRows(*e.document);
    size_t found = 0;
    for (auto _ : state) found = numberSearch(rows, Register::Incoming, "5", 1).size();
    state.counters["found"] = static_cast<double>(found);
}

void BM_NumberSearch_Sqlite(benchmark::State& state) {
    sqliteCopy();
    size_t found = 0;
    // The SQL compares the stored bytes exactly, so the number is written with its leading zeros:
    // "0005" here for the "5" given to numberSearch.
    for (auto _ : state)
        found = sqliteCount(
            "SELECT rowid, * FROM document WHERE no = ?1 AND dept = 1 ORDER BY date", "0005");
    state.counters["found"] = static_cast<double>(found);
}

}  // namespace

BENCHMARK(BM_Snapshot_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeneralSearch_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeneralSearch_Sqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NumberSearch_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NumberSearch_Sqlite)->Unit(benchmark::kMicrosecond);
