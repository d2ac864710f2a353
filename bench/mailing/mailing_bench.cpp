// The e-mail import over a member table of 100,000 rows: "更新資料" with one row for every member
// (every other ID number typed in lower case), beside SQLite updating the same rows of a table
// with an index on the upper-cased ID; and the reading of the comma-separated file itself.
// Each repetition writes other addresses than the one before, so every row really changes.
//
//   build/bench/mailing/mailing_bench

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>

#include "bench/support/demo_data_dir.h"
#include "bench/support/sqlite_copy.h"
#include "mailing/email_import.h"
#include "platform/text/big5_text.h"
#include "platform/ui/scripted_dialogs.h"

namespace {

using namespace go;

// Times the import screen, the SQLite update and the file parser on rows generated from the ID
// numbers actually stored in the member table. The ID list is read once and kept, and importRows
// turns it into one row per member with a round number in the address. Both update benchmarks
// generate their rows while the timer is paused, so that work stays out of the figures. The SQLite
// side works on a copy of the table in a file of its own, filled before its loop starts.
constexpr size_t kMembers = 100000;

// The static is set on the first call and later calls return the same path, so the ID list, the
// import and the SQLite copy all work from one directory.
const std::string& dataDir() {
    static const std::string dir =
        bench::scaledMemberDataDir("guildoffice_mailing_bench", kMembers);
    return dir;
}

// The ID numbers of the members, as stored.
const std::vector<std::string>& memberIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        xbase::Engine engine;
        xbase::Workspace ws(engine);
        Status s =
            xbase::scanOnce(ws, dataDir(), "c03", "", [&](const xbase::RecordView& row, uint32_t) {
                out.push_back(text::rtrim(row.raw(row.fieldIndex("id"))));
                return true;
            });
        // A failed scan is printed but does not stop the run: the IDs collected so far, possibly
        // none, are what later calls get.
        if (!s) std::fprintf(stderr, "%s\n", s.message().c_str());
        return out;
    }();
    return ids;
}

// One import row per member, addresses marked with `round`.
std::vector<mailing::EmailRow> importRows(int round) {
    std::vector<mailing::EmailRow> rows;
    const std::vector<std::string>& ids = memberIds();
    for (size_t i = 0; i < ids.size(); ++i) {
        std::string id = ids[i];
        // Odd positions get a lower-case ID, so half of the rows find their member through a
        // lookup that ignores case. With i = 3 and round 2 the address starts with "m3.2". The
        // cast to unsigned char is needed because tolower is undefined for negative char values.
        if (i % 2 == 1)
            for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        rows.push_back(
            {"m" + std::to_string(i) + "." + std::to_string(round) + "@example.org", "", "", id});
    }
    return rows;
}

// Builds the parser's input from round 0, mixing field forms on each line: address and ID start
// with an apostrophe, the second column is in double quotes and the third is bare. The second
// column holds the ID again instead of a name.
std::string importFile() {
    std::string csv = "email,cname,ename,idno\r\n";
    for (const mailing::EmailRow& r : importRows(0))
        csv += "'" + r.email + ",\"" + text::trim(r.idno) + "\",Name,'" + r.idno + "\r\n";
    return csv;
}

void BM_ImportUpdate(benchmark::State& state) {
    xbase::Engine engine;
    ui::ScriptedDialogs dialogs;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each repetition gets a new screen, built while the timer is paused. It is destroyed at
        // the end of the loop body, after timing has resumed, so its teardown is counted.
        mailing::EmailImport screen(engine, dataDir(), dialogs, importRows(++round));
        dialogs.answerNext(ui::Answer::Yes);
        dialogs.clear();
        state.ResumeTiming();
        screen.update();
        if (!screen.closed()) state.SkipWithError(dialogs.messages().back().text.c_str());
        // " 資料更新完成，共計更新 [n] 筆！"
        const std::string& done = dialogs.messages().back().text;
        // atof starts just after the bracket and stops at the closing one, so "[100000]" is
        // reported as 100000.
        state.counters["members_updated"] = std::atof(done.c_str() + done.find('[') + 1);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * memberIds().size()));
}
BENCHMARK(BM_ImportUpdate)->Unit(benchmark::kMillisecond);

void BM_SqliteUpdate(benchmark::State& state) {
    const std::string path = bench::scratchPath("guildoffice_mailing_bench.sqlite");
    // A file left by an earlier call would make CREATE TABLE fail.
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db,
                     "CREATE TABLE member(indx BLOB, id BLOB, email BLOB, del_flag BLOB);"
                     "CREATE INDEX member_id ON member(upper(trim(id)));",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot make the SQLite table");
        return;
    }
    {
        // The engine and workspace live only in this block, so they are gone before the timed loop
        // begins.
        xbase::Engine engine;
        xbase::Workspace ws(engine);
        auto h = ws.use(dataDir(), "c03", "c03", xbase::Use::ReadOnly);
        if (!h) {
            state.SkipWithError(h.status().message().c_str());
            return;
        }
        bench::copyRowsToSqlite(db, **h, "member", {"indx", "id", "email", "del_flag"});
    }
    sqlite3_stmt* update = nullptr;
    // The WHERE clause repeats the indexed expression upper(trim(id)), which lets SQLite use
    // member_id. min(rowid) picks the first of several members with the same ID. The cast is
    // needed because a blob never equals a text in SQLite, so without it a stored 'T' blob would
    // pass the test. When nothing matches, the subquery is NULL and no row changes.
    sqlite3_prepare_v2(db,
                       "UPDATE member SET email = ?1 WHERE rowid = (SELECT min(rowid) FROM member "
                       "WHERE upper(trim(id)) = upper(trim(?2)) AND CAST(del_flag AS TEXT) <> 'T')",
                       -1, &update, nullptr);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<mailing::EmailRow> rows = importRows(++round);
        state.ResumeTiming();
        // One transaction spans the whole round; without it each UPDATE would commit on its own.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        int64_t changed = 0;
        for (const mailing::EmailRow& r : rows) {
            if (text::isBlank(r.idno)) continue;
            // SQLITE_STATIC makes no copy, which works because `rows` outlives each step and both
            // parameters are bound again before the next one.
            sqlite3_bind_text(update, 1, r.email.data(), static_cast<int>(r.email.size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(update, 2, r.idno.data(), static_cast<int>(r.idno.size()),
                              SQLITE_STATIC);
            if (sqlite3_step(update) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
            changed += sqlite3_changes(db);
            sqlite3_reset(update);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (changed == 0) state.SkipWithError("no row was updated");
        state.counters["members_updated"] = static_cast<double>(changed);
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * memberIds().size()));
}
BENCHMARK(BM_SqliteUpdate)->Unit(benchmark::kMillisecond);

void BM_ReadImportFile(benchmark::State& state) {
    const std::string csv = importFile();
    for (auto _ : state) {
        mailing::EmailFile file = mailing::readEmailFile(csv);
        benchmark::DoNotOptimize(file.rows.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * csv.size()));
}
BENCHMARK(BM_ReadImportFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
