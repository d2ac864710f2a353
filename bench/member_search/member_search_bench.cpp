// The member search's unpaid selection (ROC year 113, the first unpaid option) and its contains
// search on the mailing address, over the member rows and fee years of the demo's 9,999 members
// and over synthetic registers of 100,000 and 1,000,000 members built here, beside the same two
// queries in SQLite (in memory) over the same rows. Arguments: the register's size; 9999 reads
// the demo's own tables ($GUILDOFFICE_BENCH_DATA when set, else a demo of 9,999 members made
// afresh), the others are synthetic.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "members/member_search.h"
#include "members/member_search_parts.h"
#include "platform/text/cp950.h"
#include "setup/data_directory_setup.h"

namespace {

using go::members::FeeRow;
using go::members::MemberRow;

// Holds the member and fee rows that both sides of the comparison search. registerOf makes a
// register once per size, from the demo tables or synthetically, and keeps it for all benchmarks.
// The engine side passes its rows straight to selectMembers, while the SQLite side first loads
// them into an in-memory database, outside the timed loop. ROC year 113 runs through the whole
// comparison: the demo's dates, the argument to selectMembers and the SQL text have to agree on
// it.
struct Register {
    std::vector<MemberRow> members;
    std::vector<FeeRow> fees;
};

// Pads to four digits: 7 gives "0007". The modulo keeps the length at four or less, so the padding
// count cannot wrap below zero; 10000 gives "0000".
std::string number(size_t n) {
    std::string s = std::to_string(n % 10000);
    return std::string(4 - s.size(), '0') + s;
}

// A register of `n` members: addresses cycling through a few streets, one in five withdrawn
// ahead of time left current, paid years from 105 to 114 with one member in seven never paid.
Register synthetic(size_t n) {
    static const char* const kStreets[] = {"信義路", "仁愛路", "忠孝東路", "中山北路", "和平東路"};
    Register r;
    r.members.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        go::members::MemberValues v;
        // Numbers stay four bytes; beyond 9,999 a letter in front keeps them unique enough.
        v["indx"] = i < 10000 ? number(i + 1)
                              : std::string(1, char('A' + (i / 10000) % 26)) + number(i).substr(1);
        v["name"] = go::text::encodeFromUtf8("會員" + std::to_string(i % 1000));
        // Streets repeat every five members, so the search for "信義" hits one synthetic member in
        // five, 20,000 of 100,000.
        v["addr"] = go::text::encodeFromUtf8("106台北市大安區" + std::string(kStreets[i % 5]) +
                                             std::to_string(i % 300) + "號");
        v["id"] = i % 2 ? "A123456789" : "A223456789";
        // Each synthetic member gets "F", so the queries' del_flag = 0 condition removes none of
        // them.
        v["del_flag"] = "F";
        v["oname2"] = "F";
        r.members.push_back({static_cast<uint32_t>(i + 1), std::move(v)});
        // Members at multiples of seven get no fee rows. The unpaid query's inner join drops them,
        // while the contains query still returns them with a NULL year.
        if (i % 7 == 0) continue;
        // The last paid year runs from 105 to 114 and each member gets three years ending there.
        // For i = 8 that is 111, 112 and 113, so the member counts as paid for 113; for i = 9 it
        // is 112 to 114, paid ahead. The number is read back from r.members because `v` has
        // already been moved from.
        const int last = 105 + static_cast<int>(i % 10);
        for (int y = last - 2; y <= last; ++y)
            r.fees.push_back({static_cast<uint32_t>(r.fees.size() + 1),
                              r.members.back().values["indx"], std::to_string(y)});
    }
    return r;
}

Register demo() {
    std::string dir;
    if (const char* d = std::getenv("GUILDOFFICE_BENCH_DATA")) {
        dir = d;
    } else {
        dir = (std::filesystem::temp_directory_path() / "go_member_search_bench").string();
        // Clears what an earlier run left, so the setup starts without old tables.
        std::filesystem::remove_all(dir);
        go::setup::SetupOptions o;
        o.dir = dir;
        o.installDir = std::string(GO_SOURCE_DIR) + "/install";
        o.demo = true;
        o.members = 9999;
        // 2024 is ROC year 113 (2024 - 1911), the year the searches ask about; the clock below is
        // set to the same day.
        o.today = {2024, 12, 21};
        auto made = go::setup::setupDataDirectory(go::FileSystem::real(), o);
        if (!made) std::fprintf(stderr, "%s\n", made.status().message().c_str());
    }
    go::xbase::Engine engine;
    go::xbase::Workspace ws(engine);
    go::data::FixedClock clock({2024, 12, 21});
    Register r;
    auto reading = go::members::openMemberReading(ws, dir, clock);
    if (!reading) {
        // If the tables cannot be opened, the register comes back empty and the benchmarks run
        // over no rows.
        std::fprintf(stderr, "%s\n", reading.status().message().c_str());
        return r;
    }
    // The rows are stored in `r` because the engine and workspace end with this function.
    r.members = (*reading)->source->members();
    r.fees = (*reading)->source->fees();
    return r;
}

// Keeps each register behind a unique_ptr, so references handed out stay valid as other sizes are
// added. The size 9999 is what selects the demo tables; any other number is synthesised.
const Register& registerOf(size_t n) {
    static std::map<size_t, std::unique_ptr<Register>> made;
    auto& r = made[n];
    if (!r) r = std::make_unique<Register>(n == 9999 ? demo() : synthetic(n));
    return *r;
}

// Prints an error and carries on. The message is allocated by SQLite and has to be released with
// sqlite3_free.
void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        sqlite3_free(error);
    }
}

// The same rows in SQLite: member(indx, name, addr, id, del_flag) and fee(indx, year).
sqlite3* sqliteOf(const Register& r) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    // The "begin" at the end opens a single transaction for all inserts; the "commit" below ends
    // it, and the indexes are then built over the full tables. The caller closes the returned
    // database.
    exec(db,
         "create table member(recno integer, indx text, name blob, addr blob, id text, "
         "del_flag integer); create table fee(indx text, year text); begin");
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "insert into member values(?,?,?,?,?,?)", -1, &put, nullptr);
    for (const MemberRow& m : r.members) {
        sqlite3_bind_int(put, 1, static_cast<int>(m.recno));
        int i = 2;
        for (const char* f : {"indx", "name", "addr", "id"}) {
            const std::string& v = m.values.at(f);
            // Parameters 2 and 5, indx and id, are bound as text. Name and address are bound as
            // blobs because their encoded bytes are not UTF-8.
            if (i == 2 || i == 5)
                sqlite3_bind_text(put, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_blob(put, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            ++i;
        }
        sqlite3_bind_int(put, 6, m.values.at("del_flag") == "T");
        sqlite3_step(put);
        sqlite3_reset(put);
    }
    sqlite3_finalize(put);
    sqlite3_prepare_v2(db, "insert into fee values(?,?)", -1, &put, nullptr);
    for (const FeeRow& f : r.fees) {
        sqlite3_bind_text(put, 1, f.indx.data(), static_cast<int>(f.indx.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(put, 2, f.year.data(), static_cast<int>(f.year.size()), SQLITE_TRANSIENT);
        sqlite3_step(put);
        sqlite3_reset(put);
    }
    sqlite3_finalize(put);
    exec(db,
         "commit; create index fee_indx on fee(indx); create index member_indx on member(indx)");
    return db;
}

// Steps through the whole result and returns only its row count. The statement is prepared and
// finalised on every call, so both are part of the time. The pattern is bound as a blob, like the
// addresses, which makes instr compare bytes.
size_t rowsOf(sqlite3* db, const std::string& sql, const std::string& pattern = {}) {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr);
    if (!pattern.empty())
        sqlite3_bind_blob(q, 1, pattern.data(), static_cast<int>(pattern.size()), SQLITE_STATIC);
    size_t n = 0;
    while (sqlite3_step(q) == SQLITE_ROW) ++n;
    sqlite3_finalize(q);
    return n;
}

// ygroup is the number of years owed, capped at 3: a last year of 112 gives 1, 111 gives 2, and
// 110 or earlier gives 3. A member paid up to 114 yields -1 and fails the >= 1 test.
const char* kUnpaidSql =
    "select m.*, y.last, min(113 - cast(y.last as integer), 3) as ygroup from member m "
    "join (select indx, max(year) as last from fee group by indx) y on y.indx = m.indx "
    "where m.del_flag = 0 and cast(y.last as integer) <> 113 and 113 - cast(y.last as integer) >= "
    "1 "
    "order by ygroup, m.indx";
const char* kContainsSql =
    "select m.*, (select max(year) from fee f where f.indx = m.indx) from member m "
    "where m.del_flag = 0 and instr(m.addr, ?1) > 0 order by m.indx";

void BM_UnpaidSelection(benchmark::State& state) {
    const Register& r = registerOf(static_cast<size_t>(state.range(0)));
    go::members::SearchCriteria c;
    c.status = go::members::FeeStatus::UnpaidUpTo1;
    size_t rows = 0;
    for (auto _ : state) {
        auto found = go::members::selectMembers(c, r.members, r.fees, 113);
        if (!found) return state.SkipWithError(found.status().message().c_str());
        rows = found->set.rowCount();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_ContainsSearch(benchmark::State& state) {
    const Register& r = registerOf(static_cast<size_t>(state.range(0)));
    go::members::SearchCriteria c;
    c.addr = go::text::encodeFromUtf8("信義");
    size_t rows = 0;
    for (auto _ : state) {
        auto found = go::members::selectMembers(c, r.members, r.fees, 113);
        if (!found) return state.SkipWithError(found.status().message().c_str());
        rows = found->set.rowCount();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// The database is filled before the loop and closed after it, so loading is not timed. It is built
// anew each time the benchmark function is called, unlike the register behind it.
void BM_SqliteUnpaid(benchmark::State& state) {
    sqlite3* db = sqliteOf(registerOf(static_cast<size_t>(state.range(0))));
    size_t rows = 0;
    for (auto _ : state) rows = rowsOf(db, kUnpaidSql);
    state.counters["rows"] = static_cast<double>(rows);
    sqlite3_close(db);
}

void BM_SqliteContains(benchmark::State& state) {
    sqlite3* db = sqliteOf(registerOf(static_cast<size_t>(state.range(0))));
    const std::string pattern = go::text::encodeFromUtf8("信義");
    size_t rows = 0;
    for (auto _ : state) rows = rowsOf(db, kContainsSql, pattern);
    state.counters["rows"] = static_cast<double>(rows);
    sqlite3_close(db);
}

// Starts with Arg so that it can follow the arrow in the registrations below. Each value arrives
// as state.range(0), and all four benchmarks share the same sizes and unit.
#define SIZES Arg(9999)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_UnpaidSelection)->SIZES;
BENCHMARK(BM_SqliteUnpaid)->SIZES;
BENCHMARK(BM_ContainsSearch)->SIZES;
BENCHMARK(BM_SqliteContains)->SIZES;

}  // namespace

BENCHMARK_MAIN();
