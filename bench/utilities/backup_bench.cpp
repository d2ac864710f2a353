// Backup and restore of association 03 with 100,000 members (the other tables as the demo has
// them), and SQLite's online backup of a database holding the same member rows as blobs.
//
//   build/bench/utilities/backup_bench

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>

#include "bench/support/demo_data_dir.h"
#include "bench/support/scaled_tables.h"
#include "bench/support/scratch_dir.h"
#include "platform/xbase/workspace.h"
#include "utilities/backup_set.h"
#include "utilities/table_backup.h"
#include "utilities/table_restore.h"

namespace {

using namespace go;

constexpr size_t kMembers = 100000;

// A demo data directory whose member table has kMembers rows.
const std::string& dataDir() {
    static const std::string dir = bench::scaledMemberDataDir("guildoffice_backup_bench", kMembers);
    return dir;
}

std::string freshFolder(const char* name) {
    const std::string dir = bench::scratchPath(name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Backs the set up into `target` through a workspace of its own.
Status backUp(const std::string& target) {
    xbase::Engine engine;
    xbase::Workspace ws(engine);
    std::vector<const xbase::Table*> tables;
    for (const utilities::SetTable& t : utilities::setTables("03")) {
        auto h = ws.use(dataDir(), t.name);
        if (!h) return h.status();
        tables.push_back(&(*h)->table());
    }
    return utilities::backupTables(engine.fileSystem(), tables, target);
}

void BM_BackupSet(benchmark::State& state) {
    const std::string target = freshFolder("guildoffice_backup_bench_out");
    for (auto _ : state) {
        Status s = backUp(target);
        if (!s) return state.SkipWithError(s.message().c_str());
    }
}
BENCHMARK(BM_BackupSet)->Unit(benchmark::kMillisecond);

void BM_RestoreSet(benchmark::State& state) {
    const std::string source = freshFolder("guildoffice_restore_bench_src");
    if (Status s = backUp(source); !s) return state.SkipWithError(s.message().c_str());
    int minute = 0;
    for (auto _ : state) {
        xbase::Engine engine;
        const utilities::RestoreOutcome r = utilities::restoreSet(
            engine, {dataDir(), source, "03", {2026, 12, 22}, {10, minute++ % 60, 0}});
        if (!r.status) return state.SkipWithError(r.status.message().c_str());
        state.PauseTiming();
        for (const auto& e : std::filesystem::directory_iterator(dataDir()))
            if (e.path().extension() == ".bak") std::filesystem::remove(e.path());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RestoreSet)->Unit(benchmark::kMillisecond);

// The same number of rows of the member table's record length, in SQLite, copied to a new file
// by the online backup.
void BM_SqliteBackup(benchmark::State& state) {
    const std::string dir = freshFolder("guildoffice_sqlite_backup_bench");
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/members.db").c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE c03(indx TEXT PRIMARY KEY, row BLOB)", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO c03 VALUES(?, ?)", -1, &insert, nullptr);
    const std::string row(569, 'x');  // the member record length
    for (size_t n = 1; n <= kMembers; ++n) {
        const std::string indx = bench::scaledMemberNumber(n);
        sqlite3_bind_text(insert, 1, indx.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 2, row.data(), static_cast<int>(row.size()), SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        sqlite3* copy = nullptr;
        sqlite3_open((dir + "/copy.db").c_str(), &copy);
        sqlite3_backup* b = sqlite3_backup_init(copy, "main", db, "main");
        sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        sqlite3_close(copy);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_SqliteBackup)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
