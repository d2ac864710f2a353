// What "確定" of the monthly statement and the buttons of the classified reports compute, on the
// demo data directory (about 29,000 receipts and 8,000 payments over ten years), beside SQLite
// holding the same rows and answering the same questions with SQL: reading the ledgers and
// building the statement of November 115 (income of the month and of the earlier months, outlay
// per subject of the month and of the earlier months, the year's subjects), the income by kind
// of the fourth quarter (the rows of every kind with the kind's opening sum and last page), and
// the outlay by subject of that quarter. Data directory: $GUILDOFFICE_BENCH_DATA when set (made
// by guildoffice-setup --demo), otherwise one made here.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "bench/support/demo_data_dir.h"
#include "bench/support/scratch_dir.h"
#include "bench/support/sqlite_copy.h"
#include "ledger_reports/classified_reports.h"
#include "ledger_reports/monthly_statement.h"

namespace {

using namespace go::ledger_reports;

const std::string& dataDir() {
    static const std::string dir = go::bench::demoDataDir("go_ledger_reports_bench");
    return dir;
}

const ReportRange kQuarter{"115/10/01", "115/12/31", "115"};

struct Engine {
    go::xbase::Engine engine{go::FileSystem::real(), go::xbase::EngineOptions{false}};
    go::xbase::Workspace ws{engine};
    go::xbase::Handle* income = nullptr;
    go::xbase::Handle* outlay = nullptr;
    go::xbase::Handle* subject = nullptr;
    Engine() {
        auto i = ws.use(dataDir(), "i03", "income");
        auto o = ws.use(dataDir(), "o03", "outlay");
        auto s = ws.use(dataDir(), "subject", "subject");
        if (!i || !o || !s) return;
        income = *i;
        outlay = *o;
        subject = *s;
        if (!income->setOrder("date") || !outlay->setOrder("subdate")) income = nullptr;
    }
    bool ok() const { return income != nullptr; }
};

sqlite3* sqliteCopy() {
    static sqlite3* db = [] {
        sqlite3* d = go::bench::scratchSqlite(
            "ledger_reports.sqlite",
            "CREATE TABLE income(date BLOB, ino BLOB, company BLOB, rptpage INTEGER, "
            "in1 INTEGER, in2 INTEGER, in3 INTEGER, in4 INTEGER, in7 INTEGER, "
            "in11 INTEGER, in12 INTEGER, in13 INTEGER, kpage1 INTEGER, kpage2 INTEGER, "
            "kpage3 INTEGER, kpage4 INTEGER, kpage7 INTEGER, kpage11 INTEGER, "
            "kpage12 INTEGER, kpage13 INTEGER);"
            "CREATE TABLE outlay(date BLOB, subject BLOB, detail BLOB, out INTEGER, "
            "kindpage INTEGER); CREATE TABLE subject(subject BLOB, year BLOB, "
            "budget INTEGER); CREATE INDEX income_date ON income(date);"
            "CREATE INDEX outlay_subdate ON outlay(subject, date); CREATE INDEX "
            "outlay_date ON outlay(date);");
        Engine e;
        if (!e.ok()) std::abort();
        const std::vector<std::string> kinds = {"1", "2", "3", "4", "7", "11", "12", "13"};
        std::vector<std::string> fields = {"date", "ino", "company", "rptpage"};
        std::set<std::string> numbers = {"rptpage"};
        for (const std::string& k : kinds) fields.push_back("in" + k), numbers.insert("in" + k);
        for (const std::string& k : kinds)
            fields.push_back("kpage" + k), numbers.insert("kpage" + k);
        go::bench::copyRowsToSqlite(d, *e.income, "income", fields, numbers);
        go::bench::copyRowsToSqlite(d, *e.outlay, "outlay",
                                    {"date", "subject", "detail", "out", "kindpage"},
                                    {"out", "kindpage"});
        go::bench::copyRowsToSqlite(d, *e.subject, "subject", {"subject", "year", "budget"},
                                    {"budget"});
        return d;
    }();
    return db;
}

// A text as an SQL blob literal: the copied fields are stored bytes (blobs), and SQLite compares
// a blob with a blob byte by byte but puts every blob after every text.
std::string blob(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out = "X'";
    for (unsigned char c : text) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out + "'";
}

// Steps through every row of `sql`, reading its first column; the rows seen.
size_t sqliteRows(const std::string& sql) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(sqliteCopy(), sql.c_str(), -1, &q, nullptr) != SQLITE_OK) std::abort();
    size_t n = 0;
    while (sqlite3_step(q) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_int64(q, 0));
        ++n;
    }
    sqlite3_finalize(q);
    return n;
}

void BM_MonthlyStatement_Engine(benchmark::State& state) {
    Engine e;
    if (!e.ok()) return state.SkipWithError("the ledgers did not open");
    double remain = 0;
    for (auto _ : state) {
        auto s =
            buildMonthlyStatement("115", "11", readIncomeRows(*e.income, "115"),
                                  readOutlayRows(*e.outlay, "115"), readSubjectRows(*e.subject));
        remain = s ? s->tinNow + s->tinLast - s->tout : 0;
        benchmark::DoNotOptimize(remain);
    }
    state.counters["remain"] = remain;
}

void BM_MonthlyStatement_Sqlite(benchmark::State& state) {
    sqliteCopy();
    const std::string income = "in1 + in2 + in3 + in4 + in7 + in11";
    size_t rows = 0;
    for (auto _ : state) {
        rows = sqliteRows("SELECT sum(" + income + ") FROM income WHERE date >= " + blob("115/11") +
                          " AND date < " + blob("115/12"));
        rows += sqliteRows("SELECT sum(" + income + ") FROM income WHERE date >= " + blob("115") +
                           " AND date < " + blob("115/11"));
        rows += sqliteRows("SELECT sum(out) FROM outlay WHERE date >= " + blob("115") +
                           " AND date < " + blob("115/12"));
        // Each month's outlay summed per subject once, matched to the year's subjects.
        const std::string perSubject =
            "SELECT rtrim(subject) AS name, sum(CASE WHEN substr(date, 1, 6) = " + blob("115/11") +
            " THEN out ELSE 0 END) AS now, sum(CASE WHEN substr(date, 5, 2) < " + blob("11") +
            " THEN out ELSE 0 END) AS last FROM outlay WHERE date >= " + blob("115") +
            " AND date < " + blob("116") + " GROUP BY rtrim(subject)";
        rows += sqliteRows(
            "SELECT s.budget, coalesce(o.now, 0), coalesce(o.last, 0) FROM subject "
            "s LEFT JOIN (" +
            perSubject + ") o ON o.name = rtrim(s.subject) WHERE s.year = " + blob("115") +
            " ORDER BY s.rowid");
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_IncomeByKind_Engine(benchmark::State& state) {
    Engine e;
    if (!e.ok()) return state.SkipWithError("the ledgers did not open");
    size_t rows = 0;
    for (auto _ : state) {
        auto r = buildIncomeByKind(kQuarter, readIncomeRows(*e.income, "115"));
        rows = r ? r->rows.rowCount() : 0;
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_IncomeByKind_Sqlite(benchmark::State& state) {
    sqliteCopy();
    size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const char* k : {"1", "2", "3", "4", "12", "13", "7", "11"}) {
            const std::string in = std::string("in") + k;
            const std::string page = std::string("kpage") + k;
            rows += sqliteRows(
                "SELECT date, rptpage, company, " + in + ", (SELECT sum(" + in +
                ") FROM income WHERE date >= " + blob("115") + " AND date < " + blob("115/10/01") +
                "), (SELECT "
                "coalesce(max(" +
                page + "), 0) FROM income WHERE date >= " + blob("115") + " AND date < " +
                blob("115/10/01") + " AND " + in + " <> 0) FROM income WHERE date BETWEEN " +
                blob("115/10/01") + " AND " + blob("115/12/31") + " AND " + in +
                " <> 0 ORDER BY date, rptpage, ino");
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_OutlayBySubject_Engine(benchmark::State& state) {
    Engine e;
    if (!e.ok()) return state.SkipWithError("the ledgers did not open");
    size_t rows = 0;
    for (auto _ : state) {
        auto r = buildOutlayBySubject(kQuarter, readOutlayRows(*e.outlay, "115"));
        rows = r ? r->rows.rowCount() : 0;
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_OutlayBySubject_Sqlite(benchmark::State& state) {
    sqliteCopy();
    size_t rows = 0;
    for (auto _ : state)
        rows = sqliteRows(
            "WITH before AS (SELECT subject, max(kindpage) AS maxpage, sum(out) AS tmoney FROM "
            "outlay WHERE date >= " +
            blob("115") + " AND date < " + blob("115/10/01") +
            " GROUP BY subject), "
            "range AS (SELECT * FROM outlay WHERE date BETWEEN " +
            blob("115/10/01") + " AND " + blob("115/12/31") +
            ") "
            "SELECT r.out, coalesce(b.maxpage, 0), coalesce(b.tmoney, 0), (SELECT count(*) FROM "
            "range c WHERE c.subject = r.subject) FROM range r LEFT JOIN before b ON b.subject "
            "= r.subject ORDER BY r.subject, r.date");
    state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK(BM_MonthlyStatement_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthlyStatement_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncomeByKind_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncomeByKind_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlayBySubject_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlayBySubject_Sqlite)->Unit(benchmark::kMillisecond);

}  // namespace
