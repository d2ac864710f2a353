// The member browse's prints over the demo register ($GUILDOFFICE_BENCH_DATA, or a demo made
// afresh): the roster rows of option 1 (each member of the set with its last income date from
// i03, members without income left out) beside the same join in SQLite over the same rows, and
// the layout pass of the sign-in sheet (rows filled up to pages of twenty) and of the landscape
// roster, every row's fields evaluated as in a print.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

#include "bench/support/demo_data_dir.h"
#include "bench/support/sqlite_copy.h"
#include "members/member_search_parts.h"
#include "platform/expr/value.h"
#include "platform/report_writer/report_run.h"
#include "platform/ui/scripted_dialogs.h"

namespace {

using namespace go;
using namespace go::members;

// Sets up one shared fixture holding the member browse and an in-memory SQLite copy of the same
// tables, then times row gathering and page layout against it. The roster benchmarks build their
// result anew in each repetition, while the layout benchmarks gather their rows once and hand them
// to layOut, which times the preparation and the layout pass. This class fills the browse's
// printer slot and reports success without printing.
class NoPrinter final : public MemberPrinter {
public:
    Status print(const PrintRequest&) override { return Status::ok(); }
};

// Members are initialised in declaration order, so `engine` has to stay above `ws`, which is built
// on it. The clock's 2026 is ROC year 115 (2026 - 1911), the same year the browse is given below.
// A failure to open the tables aborts, since no benchmark here can run without them.
struct Fixture {
    std::string dir;
    xbase::Engine engine;
    xbase::Workspace ws{engine};
    data::FixedClock clock{{2026, 12, 21}};
    ui::ScriptedDialogs dialogs;
    std::shared_ptr<BrowseParts> browse;
    sqlite3* db = nullptr;

    Fixture() : dir(bench::demoDataDir("go_member_reports_bench")) {
        auto reading = openMemberReading(ws, dir, clock);
        if (!reading) {
            std::fprintf(stderr, "%s\n", reading.status().message().c_str());
            std::abort();
        }
        auto all = wholeRegister(**reading);
        if (!all) std::abort();
        browse = openMemberBrowse(*reading, dialogs, std::make_unique<NoPrinter>(), std::move(*all),
                                  "繳費名冊", ReportYears::from(115), {});
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db,
                     "create table member(indx blob, name blob, bname blob, baddr blob, otel "
                     "blob, del_flag blob); create table income(indx blob, date blob)",
                     nullptr, nullptr, nullptr);
        // The copy opens both tables under aliases of its own, in the workspace that the browse's
        // reading also uses, and closes them by those names once the rows are copied.
        auto member = ws.use(dir, "c03", "bench_c03", xbase::Use::ReadOnly);
        auto income = ws.use(dir, "i03", "bench_i03", xbase::Use::ReadOnly);
        if (!member || !income) std::abort();
        bench::copyRowsToSqlite(db, **member, "member",
                                {"indx", "name", "bname", "baddr", "otel", "del_flag"});
        bench::copyRowsToSqlite(db, **income, "income", {"indx", "date"});
        // Creating the index after the rows are in builds it once instead of updating it on every
        // insert.
        sqlite3_exec(db, "create index income_indx on income(indx)", nullptr, nullptr, nullptr);
        ws.close("bench_c03");
        ws.close("bench_i03");
    }
    ~Fixture() { sqlite3_close(db); }
};

// Built on the first call and shared from then on. The benchmarks first call it ahead of their
// timed loops, so the setup is not measured.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_RosterRows(benchmark::State& state) {
    MemberBrowse& b = *fixture().browse->browse;
    size_t rows = 0;
    for (auto _ : state) {
        Result<xbase::Cursor> mrpt = b.rosterRows(1);
        if (!mrpt) return state.SkipWithError(mrpt.status().message().c_str());
        rows = mrpt->rowCount();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_SqliteRosterRows(benchmark::State& state) {
    sqlite3* db = fixture().db;
    // The inner join drops members without income, and the blank-date filter also drops those
    // whose income rows all lack a date. The flag is compared with x'46', the byte 'F', because
    // the column holds blobs and a blob never equals a text.
    const char* sql =
        "select m.*, d.last from member m join (select indx, max(date) as last from income "
        "where trim(cast(date as text)) <> '' group by indx) d on d.indx = m.indx "
        "where m.del_flag = x'46' order by m.rowid";
    size_t rows = 0;
    for (auto _ : state) {
        // Preparing inside the loop makes compiling the query part of each repetition's time.
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &q, nullptr);
        rows = 0;
        while (sqlite3_step(q) == SQLITE_ROW) {
            // m.* supplies columns 0 to 5, so column 6 is the last income date. Adding a column to
            // the member table would shift it.
            benchmark::DoNotOptimize(sqlite3_column_blob(q, 6));
            ++rows;
        }
        sqlite3_finalize(q);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// Lays `layout` out over `rows` as a print would, every field of every row evaluated.
void layOut(benchmark::State& state, const char* layout, Result<xbase::Cursor> rows,
            std::vector<std::pair<std::string, xbase::Value>> values) {
    if (!rows) return state.SkipWithError(rows.status().message().c_str());
    values.emplace_back("orvel", expr::textValue("bench"));
    // The request points into `rows`, which therefore has to live until the loop is done; as a
    // by-value parameter it does.
    PrintRequest request{layout, false, &*rows, std::move(values)};
    size_t pages = 0;
    for (auto _ : state) {
        // The run is prepared again for each pass, so the figure covers preparation as well as
        // layout.
        auto run = prepareRun(FileSystem::real(), fixture().dir, request);
        if (!run) return state.SkipWithError(run.status().message().c_str());
        auto doc = report::layOutFile((*run)->input);
        if (!doc) return state.SkipWithError(doc.status().message().c_str());
        pages = doc->pages.size();
    }
    state.counters["rows"] = static_cast<double>(rows->rowCount());
    state.counters["pages"] = static_cast<double>(pages);
}

void BM_SignInSheetLayout(benchmark::State& state) {
    // signInRows() is evaluated as an argument, before layOut starts its loop, so gathering the
    // rows is not part of the time. A failed result is reported by layOut itself.
    layOut(state, "MPRN16", fixture().browse->browse->signInRows(),
           {{"title", expr::textValue("bench")}});
}

void BM_RosterLayout(benchmark::State& state) {
    layOut(state, "MPRN12_2", fixture().browse->browse->rosterRows(1),
           {{"title", expr::textValue("bench")}});
}

BENCHMARK(BM_RosterRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteRosterRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SignInSheetLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RosterLayout)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
