// The member upgrade c03_modi on association 03 with 100,000 members: save the rows, make the new
// table from c03_base in the staging folder, add the rows back, read it back and check it, swap
// it in. Beside it, SQLite bringing a table of the same rows (each field a column) to a layout
// with one more column the way SQL does it: a new table filled by INSERT ... SELECT, the old one
// dropped, the new one renamed and indexed, in one transaction.
//
//   build/bench/upgrades/upgrade_bench

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "bench/support/demo_data_dir.h"
#include "bench/support/scaled_tables.h"
#include "bench/support/scratch_dir.h"
#include "bench/support/sqlite_copy.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/xbase/workspace.h"
#include "upgrades/upgrade_entry.h"

namespace {

using namespace go;

constexpr size_t kMembers = 100000;

// A demo data directory whose member table has kMembers rows.
const std::string& dataDir() {
    static const std::string dir = [] {
        std::string d = bench::demoDataDir("guildoffice_upgrade_bench");
        for (const char* ext : {".dbf", ".cdx", ".fpt"}) std::filesystem::remove(d + "/c03" + ext);
        xbase::Engine engine(FileSystem::real(), xbase::EngineOptions{false});
        Status made = bench::writeScaledTable(engine, d, "c03", kMembers);
        if (!made) std::fprintf(stderr, "%s\n", made.message().c_str());
        return d;
    }();
    return dir;
}

void BM_MemberUpgrade(benchmark::State& state) {
    const upgrades::UpgradeProgram* program = upgrades::findUpgrade("c03_modi");
    (void)dataDir();  // made before the timing starts
    for (auto _ : state) {
        xbase::Engine engine;
        ui::ScriptedDialogs dialogs;
        dialogs.answerNext(ui::Answer::Yes);
        dialogs.answerNext(ui::Answer::No);
        const upgrades::UpgradeOutcome done =
            upgrades::runUpgrade(*program, engine, {dataDir(), "/", {2026, 12, 22}}, dialogs);
        if (done.stage != upgrades::UpgradeOutcome::Stage::Done)
            return state.SkipWithError(done.status.message().c_str());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kMembers));
}
BENCHMARK(BM_MemberUpgrade)->Unit(benchmark::kMillisecond);

// The member rows in SQLite, every field a column, with the membership number indexed.
void BM_SqliteMemberUpgrade(benchmark::State& state) {
    const std::string dir = bench::scratchPath("guildoffice_sqlite_upgrade_bench");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    sqlite3* db = nullptr;
    if (sqlite3_open((dir + "/members.db").c_str(), &db) != SQLITE_OK) std::abort();
    std::vector<std::string> fields;
    std::string columns;
    {
        xbase::Engine engine(FileSystem::real(), xbase::EngineOptions{false});
        xbase::Workspace ws(engine);
        auto h = ws.use(dataDir(), "c03");
        if (!h) return state.SkipWithError(h.status().message().c_str());
        for (const xbase::FieldDef& f : (*h)->table().header().fields) {
            if (f.type == 'M') continue;
            fields.push_back(f.name);
            columns += (columns.empty() ? "" : ", ") + f.name;
        }
        const std::string create = "CREATE TABLE c03(" + columns + ")";
        sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
        bench::copyRowsToSqlite(db, **h, "c03", fields);
    }
    sqlite3_exec(db, "CREATE INDEX c03_indx ON c03(INDX)", nullptr, nullptr, nullptr);
    const std::string upgrade = "BEGIN; CREATE TABLE c03_new(" + columns +
                                ", NEWFIELD); INSERT INTO c03_new(" + columns + ") SELECT " +
                                columns +
                                " FROM c03; DROP TABLE c03; ALTER TABLE c03_new RENAME TO c03; "
                                "CREATE INDEX c03_indx ON c03(INDX); COMMIT";
    const std::string back = "BEGIN; CREATE TABLE c03_new(" + columns +
                             "); INSERT INTO c03_new SELECT " + columns +
                             " FROM c03; DROP TABLE c03; ALTER TABLE c03_new RENAME TO c03; "
                             "CREATE INDEX c03_indx ON c03(INDX); COMMIT";
    bool wide = false;
    for (auto _ : state) {
        // Alternates between the two layouts, so that every repetition copies every row.
        if (sqlite3_exec(db, (wide ? back : upgrade).c_str(), nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            return state.SkipWithError(sqlite3_errmsg(db));
        wide = !wide;
    }
    sqlite3_close(db);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kMembers));
}
BENCHMARK(BM_SqliteMemberUpgrade)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
