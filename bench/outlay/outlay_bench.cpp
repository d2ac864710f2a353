// The outlay search and the subject pick list on the demo data directory (about 8,000 payments,
// ten years of subjects), beside SQLite holding the same rows: the search of a subject part and a
// summary part over every payment (whole characters here; SQLite's LIKE compares bytes), the
// same with one exact date, and the names of one year's subjects in stored order. Data directory:
// $GUILDOFFICE_BENCH_DATA when set (made by guildoffice-setup --demo), otherwise one made here.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "bench/support/demo_data_dir.h"
#include "bench/support/scratch_dir.h"
#include "bench/support/sqlite_copy.h"
#include "outlay/outlay_query.h"
#include "outlay/subject_pick_list.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace {

const std::string& dataDir() {
    static const std::string dir = go::bench::demoDataDir("go_outlay_bench");
    return dir;
}

// Opens the payments table o03 through a workspace. outlay stays null when that fails, so a search
// benchmark checks it first. ws is built on engine and therefore declared after it, which also has
// it destroyed before engine.
struct Engine {
    go::xbase::Engine engine{go::FileSystem::real(), go::xbase::EngineOptions{false}};
    go::xbase::Workspace ws{engine};
    go::xbase::Handle* outlay = nullptr;
    Engine() {
        auto h = ws.use(dataDir(), "o03", "outlay");
        if (h) outlay = *h;
    }
};

// The payments and subjects copied into an SQLite file in the run's own folder.
sqlite3* sqliteCopy() {
    // Built by the first call only; later calls return the same connection. The Engine used for
    // copying is local to the lambda, so it is gone once the rows are in SQLite.
    static sqlite3* db = [] {
        sqlite3* d = go::bench::scratchSqlite(
            "outlay.sqlite",
            "CREATE TABLE outlay(date BLOB, subject BLOB, detail BLOB, out INTEGER, "
            "note BLOB); CREATE TABLE subject(subject BLOB, year BLOB, sort_no INTEGER "
            "DEFAULT 0, budget INTEGER DEFAULT 0)");
        Engine e;
        // out goes in as an integer and the other fields as their stored bytes, which is why their
        // columns are BLOB.
        go::bench::copyRowsToSqlite(d, *e.outlay, "outlay",
                                    {"date", "subject", "detail", "out", "note"}, {"out"});
        auto subjects = e.ws.use(dataDir(), "subject", "subject");
        if (!subjects) std::abort();
        // sort_no and budget are not copied and keep their default 0; the pick list query reads
        // neither.
        go::bench::copyRowsToSqlite(d, **subjects, "subject", {"subject", "year"});
        return d;
    }();
    return db;
}

// Encoded once from UTF-8, because the SQLite queries look for these very bytes in the copied
// fields.
const std::string kSubject = go::text::encodeFromUtf8("郵電");
const std::string kDetail = go::text::encodeFromUtf8("郵");
const std::string kDate = "110/03/01";

void BM_SearchParts_Engine(benchmark::State& state) {
    Engine e;
    if (e.outlay == nullptr) return state.SkipWithError("o03 did not open");
    size_t found = 0;
    for (auto _ : state) {
        auto set = go::outlay::searchOutlay(*e.outlay, {"", kSubject, kDetail});
        // A failed search counts as 0 rows, so compare found with the SQLite run before comparing
        // the times.
        found = set ? set->rowCount() : 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}

// Prepares, binds, steps through and finalizes the statement on every call, so each iteration's
// time includes SQLite parsing its query. args fill ?1, ?2 and so on in order.
size_t sqliteCount(const char* sql, const std::vector<std::string>& args) {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(sqliteCopy(), sql, -1, &q, nullptr);
    // In SQLite a TEXT value never equals a BLOB, so the arguments are bound as blobs to match the
    // BLOB columns. Parameters count from 1, hence i + 1.
    for (size_t i = 0; i < args.size(); ++i)
        sqlite3_bind_blob(q, static_cast<int>(i + 1), args[i].data(),
                          static_cast<int>(args[i].size()), SQLITE_TRANSIENT);
    size_t n = 0;
    while (sqlite3_step(q) == SQLITE_ROW) {
        // Column 0 is the rowid in the queries here, so column 1 is the first stored field: date
        // for outlay, subject for the pick list.
        benchmark::DoNotOptimize(sqlite3_column_blob(q, 1));
        ++n;
    }
    sqlite3_finalize(q);
    return n;
}

void BM_SearchParts_Sqlite(benchmark::State& state) {
    // Called here so that the one-time copy is made before the timed loop and not inside its first
    // iteration.
    sqliteCopy();
    size_t found = 0;
    for (auto _ : state)
        found = sqliteCount(
            "SELECT rowid, * FROM outlay WHERE instr(subject, ?1) > 0 AND instr(detail, ?2) > 0",
            {kSubject, kDetail});
    state.counters["found"] = static_cast<double>(found);
}

void BM_SearchDate_Engine(benchmark::State& state) {
    Engine e;
    if (e.outlay == nullptr) return state.SkipWithError("o03 did not open");
    size_t found = 0;
    for (auto _ : state) {
        auto set = go::outlay::searchOutlay(*e.outlay, {kDate, "", ""});
        found = set ? set->rowCount() : 0;
    }
    state.counters["found"] = static_cast<double>(found);
}

// The schema makes no index, so SQLite answers this equality test by reading through the whole
// table.
void BM_SearchDate_Sqlite(benchmark::State& state) {
    sqliteCopy();
    size_t found = 0;
    for (auto _ : state)
        found = sqliteCount("SELECT rowid, * FROM outlay WHERE date = ?1", {kDate});
    state.counters["found"] = static_cast<double>(found);
}

void BM_PickListOfAYear_Engine(benchmark::State& state) {
    Engine e;
    // The pick list needs only the workspace, so e.outlay is not checked. The source is made once
    // and asked again in each iteration.
    go::outlay::SubjectSource names = go::outlay::subjectsFromTable(e.ws, dataDir());
    size_t found = 0;
    for (auto _ : state) {
        auto n = names("110");
        found = n ? n->size() : 0;
    }
    state.counters["found"] = static_cast<double>(found);
}

// The copy inserts rows one by one in scan order and SQLite numbers them upward, so ordering by
// rowid gives that order back.
void BM_PickListOfAYear_Sqlite(benchmark::State& state) {
    sqliteCopy();
    size_t found = 0;
    for (auto _ : state)
        found = sqliteCount("SELECT rowid, subject FROM subject WHERE year = ?1 ORDER BY rowid",
                            {"110"});
    state.counters["found"] = static_cast<double>(found);
}

BENCHMARK(BM_SearchParts_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchParts_Sqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchDate_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchDate_Sqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickListOfAYear_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickListOfAYear_Sqlite)->Unit(benchmark::kMicrosecond);

}  // namespace
