// The work a cash income voucher does on the ledger besides laying the report out, on the demo
// data directory (about 30,000 receipts over ten years), beside SQLite holding the same rows:
//  - the tally before printing: the range's rows, how many already carry a page, the highest page
//    of the year's rows before the range, and the eight opening sums, over every row;
//  - the commit of a month's page stamps (rptpage and rptflag of each row of the range) in one
//    transaction; each repetition writes other pages than the one before (pages fit the
//    field's five digits), so every one writes.
// The stamps are written into a copy of i03 in the run's own folder, never into the data
// directory. Data directory: $GUILDOFFICE_BENCH_DATA when set, otherwise one made here.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/demo_data_dir.h"
#include "bench/support/scratch_dir.h"
#include "bench/support/sqlite_copy.h"
#include "ledger_reports/cash_vouchers.h"
#include "ledger_reports/ledger_rows.h"

namespace {

using go::ledger_reports::ReportRange;

const ReportRange kRange{"115/11/01", "115/11/30", "115"};

// A copy of the income table in the run's own folder.
const std::string& ledgerDir() {
    static const std::string dir = [] {
        const std::string source = go::bench::demoDataDir("go_voucher_bench");
        const std::string copy = go::bench::scratchPath("ledger");
        std::filesystem::create_directories(copy);
        for (const char* f : {"i03.dbf", "i03.cdx"})
            std::filesystem::copy_file(source + "/" + f, copy + "/" + f);
        return copy;
    }();
    return dir;
}

struct Engine {
    go::xbase::Engine engine{go::FileSystem::real(), go::xbase::EngineOptions{false}};
    go::xbase::Workspace ws{engine};
    go::xbase::Handle* income = nullptr;
    Engine() {
        auto h = ws.use(ledgerDir(), "i03", "income");
        if (h && (*h)->setOrder("date") && (*h)->setBuffering(go::xbase::Buffering::Table))
            income = *h;
    }
};

const std::vector<std::string> kSumFields = {"in1", "in2",  "in3",  "in4",
                                             "in7", "in11", "in12", "in13"};

sqlite3* sqliteCopy() {
    static sqlite3* db = [] {
        sqlite3* d = go::bench::scratchSqlite(
            "income.sqlite",
            "PRAGMA synchronous=OFF; CREATE TABLE income(date BLOB, ino BLOB, in1 "
            "INTEGER, in2 INTEGER, in3 INTEGER, in4 INTEGER, in7 INTEGER, in11 INTEGER, "
            "in12 INTEGER, in13 INTEGER, rptpage INTEGER, rptflag INTEGER DEFAULT 0); "
            "CREATE INDEX income_date ON income(date)");
        Engine e;
        std::vector<std::string> fields = {"date", "ino", "rptpage"};
        fields.insert(fields.end(), kSumFields.begin(), kSumFields.end());
        std::set<std::string> integers(kSumFields.begin(), kSumFields.end());
        integers.insert("rptpage");
        go::bench::copyRowsToSqlite(d, *e.income, "income", fields, integers);
        return d;
    }();
    return db;
}

void BM_VoucherTally_Engine(benchmark::State& state) {
    Engine e;
    if (e.income == nullptr) return state.SkipWithError("i03 did not open");
    std::vector<std::pair<std::string, std::string>> sums;
    for (const std::string& f : kSumFields) sums.emplace_back("t" + f, f);
    size_t rows = 0;
    for (auto _ : state) {
        const auto t = go::ledger_reports::tallyLedger(*e.income, kRange, "rptpage", sums);
        rows = t.rows;
        benchmark::DoNotOptimize(t.last);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_VoucherTally_Sqlite(benchmark::State& state) {
    sqlite3* db = sqliteCopy();
    std::string sql =
        "SELECT sum(date BETWEEN ?1 AND ?2), sum(date BETWEEN ?1 AND ?2 AND rptpage > 0), "
        "max(CASE WHEN date < ?1 THEN rptpage END), sum(date > ?2 AND rptpage > 0)";
    for (const std::string& f : kSumFields) sql += ", sum(CASE WHEN date < ?1 THEN " + f + " END)";
    sql += " FROM income WHERE substr(date, 1, 3) = ?3";
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr) != SQLITE_OK) std::abort();
    size_t rows = 0;
    for (auto _ : state) {
        sqlite3_bind_blob(q, 1, kRange.start.data(), 9, SQLITE_STATIC);
        sqlite3_bind_blob(q, 2, kRange.end.data(), 9, SQLITE_STATIC);
        sqlite3_bind_blob(q, 3, kRange.year.data(), 3, SQLITE_STATIC);
        if (sqlite3_step(q) != SQLITE_ROW) std::abort();
        rows = static_cast<size_t>(sqlite3_column_int64(q, 0));
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_CommitMonthStamps_Engine(benchmark::State& state) {
    Engine e;
    if (e.income == nullptr) return state.SkipWithError("i03 did not open");
    std::vector<uint32_t> recnos;
    e.income->scan([&](const go::xbase::RecordView& row, uint32_t recno) {
        if (kRange.holds(go::ledger_reports::fieldText(row, "date"))) recnos.push_back(recno);
        return true;
    });
    int round = 0;
    for (auto _ : state) {
        ++round;
        std::vector<go::report::RowWrite> writes;
        for (size_t i = 0; i < recnos.size(); ++i) {
            const double page = (round % 900) * 100 + static_cast<double>(i / 24);
            writes.push_back({recnos[i], "rptpage", go::report::Value::number(page)});
            writes.push_back({recnos[i], "rptflag", go::report::Value::logical(true)});
        }
        if (!go::ledger_reports::commitWrites(*e.income, writes))
            return state.SkipWithError("the commit failed");
    }
    state.counters["rows"] = static_cast<double>(recnos.size());
}

void BM_CommitMonthStamps_Sqlite(benchmark::State& state) {
    sqlite3* db = sqliteCopy();
    std::vector<int64_t> rowids;
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid FROM income WHERE date BETWEEN ?1 AND ?2 ORDER BY date",
                       -1, &q, nullptr);
    sqlite3_bind_blob(q, 1, kRange.start.data(), 9, SQLITE_STATIC);
    sqlite3_bind_blob(q, 2, kRange.end.data(), 9, SQLITE_STATIC);
    while (sqlite3_step(q) == SQLITE_ROW) rowids.push_back(sqlite3_column_int64(q, 0));
    sqlite3_finalize(q);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "UPDATE income SET rptpage = ?1, rptflag = 1 WHERE rowid = ?2", -1, &put,
                       nullptr);
    int round = 0;
    for (auto _ : state) {
        ++round;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (size_t i = 0; i < rowids.size(); ++i) {
            sqlite3_bind_int64(put, 1, (round % 900) * 100 + static_cast<int64_t>(i / 24));
            sqlite3_bind_int64(put, 2, rowids[i]);
            if (sqlite3_step(put) != SQLITE_DONE) std::abort();
            sqlite3_reset(put);
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    }
    sqlite3_finalize(put);
    state.counters["rows"] = static_cast<double>(rowids.size());
}

BENCHMARK(BM_VoucherTally_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VoucherTally_Sqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommitMonthStamps_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommitMonthStamps_Sqlite)->Unit(benchmark::kMicrosecond);

}  // namespace
