// The address replacement of 台北縣 by 臺北縣 (and back, so that every repetition changes the
// same rows) in the three address fields of 100,000 members, written in one durable commit, and
// the address parser city_bak over the same members; beside SQLite doing the same update with
// replace() in one transaction (synchronous=FULL) on the same rows copied into it. SQLite's
// replace() matches bytes, not whole characters, so it does a little less.
//
//   build/bench/address_tools/address_tools_bench

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>

#include "address_tools/address_parser.h"
#include "address_tools/city_table.h"
#include "address_tools/member_cleanups.h"
#include "bench/support/demo_data_dir.h"
#include "bench/support/scaled_tables.h"
#include "bench/support/sqlite_copy.h"
#include "platform/text/cp950.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/xbase/workspace.h"

namespace {

using namespace go;

constexpr size_t kMembers = 100000;

// The directory is made at the first call and its path kept for the rest of the process, so the
// cost of building the tables falls outside the timed loops as long as a benchmark calls this
// before its loop. All benchmarks in this file share it, so the rows BM_ReplaceAddresses writes
// are the ones later benchmarks read.
const std::string& dataDir() {
    static const std::string dir =
        bench::scaledMemberDataDir("guildoffice_address_bench", kMembers);
    return dir;
}

// Both names are encoded to the code page of the stored fields, because the tables hold those
// bytes and not UTF-8. Each is three double-byte characters, six bytes, so a replacement in either
// direction leaves the length of an address as it was.
const std::string kOld = text::encodeFromUtf8("台北縣");
const std::string kNew = text::encodeFromUtf8("臺北縣");

void BM_ReplaceAddresses(benchmark::State& state) {
    xbase::Engine engine;
    xbase::Workspace ws(engine);
    auto h = ws.use(dataDir(), "c03", "member", xbase::Use::Exclusive);
    if (!h) return state.SkipWithError(h.status().message().c_str());
    // Table buffering must be on before the first replacement: the changed rows are then held back
    // until writeAll, which is what makes each pass one commit.
    if (!(*h)->setBuffering(xbase::Buffering::Table)) return state.SkipWithError("buffering");
    bool forth = true;
    size_t rows = 0;
    for (auto _ : state) {
        // The pair is swapped on every pass: the first turns kOld into kNew, the second kNew into
        // kOld. Without the swap, the second pass would find nothing left to change.
        auto count =
            address_tools::replaceInAddresses(**h, forth ? kOld : kNew, forth ? kNew : kOld);
        if (!count) return state.SkipWithError(count.status().message().c_str());
        // The write belongs inside the timed loop, since the durable commit is part of what is
        // compared with SQLite's COMMIT.
        if (Status s = (*h)->writeAll(); !s) return state.SkipWithError(s.message().c_str());
        rows = count->changed;
        forth = !forth;
    }
    state.counters["rows_changed"] = static_cast<double>(rows);
}
BENCHMARK(BM_ReplaceAddresses)->Unit(benchmark::kMillisecond);

void BM_SqliteReplaceAddresses(benchmark::State& state) {
    const std::string file = bench::scratchPath("address_bench.db");
    // A file left by an earlier run would already hold table c03 and its rows, so it goes before
    // the database is opened.
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE c03(indx BLOB PRIMARY KEY, addr BLOB, idaddr BLOB, baddr BLOB)",
                 nullptr, nullptr, nullptr);
    {
        // The engine and workspace live only in this block and are gone before the timed loop
        // starts, which leaves SQLite alone in the measurement.
        xbase::Engine engine;
        xbase::Workspace ws(engine);
        auto h = ws.use(dataDir(), "c03");
        if (!h) return state.SkipWithError(h.status().message().c_str());
        bench::copyRowsToSqlite(db, **h, "c03", {"indx", "addr", "idaddr", "baddr"});
    }
    sqlite3_stmt* update = nullptr;
    // Prepared once, so compiling the SQL is not timed. The casts in the WHERE clause matter from
    // the second pass on: replace() returns text even for a blob, and instr() compares plain bytes
    // only when both its arguments are blobs. The clause also keeps rows without the name in any
    // of the three fields out of the update and its count.
    sqlite3_prepare_v2(
        db,
        "UPDATE c03 SET addr = replace(addr, ?1, ?2), idaddr = replace(idaddr, ?1, "
        "?2), baddr = replace(baddr, ?1, ?2) WHERE instr(CAST(addr AS BLOB), ?1) > 0 "
        "OR instr(CAST(idaddr AS BLOB), ?1) > 0 OR instr(CAST(baddr AS BLOB), ?1) > 0",
        -1, &update, nullptr);
    bool forth = true;
    int rows = 0;
    for (auto _ : state) {
        const std::string& from = forth ? kOld : kNew;
        const std::string& to = forth ? kNew : kOld;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // SQLITE_STATIC lets SQLite use the bytes without copying them; that holds because from
        // and to refer to kOld and kNew, which live as long as the process.
        sqlite3_bind_blob(update, 1, from.data(), static_cast<int>(from.size()), SQLITE_STATIC);
        sqlite3_bind_blob(update, 2, to.data(), static_cast<int>(to.size()), SQLITE_STATIC);
        if (sqlite3_step(update) != SQLITE_DONE) return state.SkipWithError(sqlite3_errmsg(db));
        // The statement has to be reset before the next pass, as SQLite refuses new bindings on
        // one that has been stepped and not reset.
        sqlite3_reset(update);
        rows = sqlite3_changes(db);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        forth = !forth;
    }
    // The statement is finalized first because sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(update);
    sqlite3_close(db);
    state.counters["rows_changed"] = rows;
}
BENCHMARK(BM_SqliteReplaceAddresses)->Unit(benchmark::kMillisecond);

// city_bak: every member's address parsed and written to a new city table (no review: the
// scaled demo addresses all join again).
void BM_CityBak(benchmark::State& state) {
    xbase::Engine engine;
    ui::ScriptedDialogs dialogs;
    size_t rows = 0;
    for (auto _ : state) {
        // The engine and dialogs are built once outside the loop, so a pass times the whole run
        // over the directory but not their construction.
        auto run = address_tools::runCityBak(engine, dataDir(), dialogs);
        if (!run) return state.SkipWithError(run.status().message().c_str());
        rows = run->rows;
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_CityBak)->Unit(benchmark::kMillisecond);

// The parser alone over the same addresses, read once into memory.
void BM_ParseAddresses(benchmark::State& state) {
    std::vector<std::string> addresses;
    {
        xbase::Engine engine;
        xbase::Workspace ws(engine);
        auto h = ws.use(dataDir(), "c03");
        if (!h) return state.SkipWithError(h.status().message().c_str());
        (*h)->scan([&](const xbase::RecordView& row, uint32_t) {
            // Each address is copied into a string of its own, since the list is used after the
            // workspace and engine of this block are gone.
            addresses.emplace_back(row.raw(row.fieldIndex("addr")));
            return true;
        });
    }
    size_t parts = 0;
    for (auto _ : state) {
        for (const std::string& a : addresses) {
            auto p = address_tools::parseAddress(a);
            // An address that does not parse adds 0. The sum has no meaning of its own; together
            // with DoNotOptimize below it keeps the compiler from dropping the parsing.
            parts += p ? address_tools::partsLength(*p) : 0;
        }
    }
    benchmark::DoNotOptimize(parts);
    state.counters["rows"] = static_cast<double>(addresses.size());
}
BENCHMARK(BM_ParseAddresses)->Unit(benchmark::kMillisecond);

// SQLite reading the same mailing addresses and inserting one row each into a new table.
void BM_SqliteCityRows(benchmark::State& state) {
    const std::string file = bench::scratchPath("city_bench.db");
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE c03(indx BLOB PRIMARY KEY, name BLOB, addr BLOB)", nullptr,
                 nullptr, nullptr);
    {
        xbase::Engine engine;
        xbase::Workspace ws(engine);
        auto h = ws.use(dataDir(), "c03");
        if (!h) return state.SkipWithError(h.status().message().c_str());
        bench::copyRowsToSqlite(db, **h, "c03", {"indx", "name", "addr"});
    }
    int rows = 0;
    for (auto _ : state) {
        // Dropping and recreating city inside the transaction gives each pass an empty table. The
        // text is trimmed on the right, loses its first three characters and then its spaces: "106
        // ab c  " becomes "abc", with t2 = 3.
        sqlite3_exec(db,
                     "BEGIN; DROP TABLE IF EXISTS city; CREATE TABLE city(record_no INTEGER, name "
                     "BLOB, tmp BLOB, t2 INTEGER); INSERT INTO city SELECT rowid, name, "
                     "replace(substr(rtrim(addr), 4), ' ', ''), length(replace(substr(rtrim(addr), "
                     "4), ' ', '')) FROM c03 WHERE instr(addr, x'ab48bd63') = 0; COMMIT;",
                     nullptr, nullptr, nullptr);
        // DROP, CREATE and COMMIT leave SQLite's change count alone, so this is still the number
        // of rows the INSERT wrote.
        rows = sqlite3_changes(db);
    }
    sqlite3_close(db);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SqliteCityRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
