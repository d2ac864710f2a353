// The table engine and SQLite side by side on the same member-like rows (bench_rows.h) of the
// member table's size (569 bytes), at 10k and 100k rows (and 1M with GO_BENCH_1M=1): open and
// build the order, append + commit, update + commit of a field outside every key and of a key,
// a byte-substring filter over one column, seek by key prefix, iterate in tag order, pack,
// reindex. Commits are durable in both (fdatasync; SQLite synchronous=FULL). Every repetition
// does real work: an update writes a value the row does not hold, a seek finds a row.
//
//   build/bench/xbase/xbase_bench --benchmark_min_time=0.2

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>

#include "bench/support/scratch_dir.h"
#include "bench_rows.h"
#include "platform/xbase/engine.h"
#include "platform/xbase/workspace.h"

namespace {

using namespace go::xbase;
namespace fs = std::filesystem;

// A benchmark step that fails would measure something else: stop the run with its message.
void must(const go::Status& s) {
    if (s.isOk()) return;
    std::fprintf(stderr, "xbase_bench: %s\n", s.message().c_str());
    std::abort();
}

// Fields that make the record 569 bytes long, with what they hold.
const std::pair<const char*, int> kRestOfMember[] = {{"BADDR", 60}, {"BNAME", 40}, {"EMAIL", 50},
                                                     {"MEM1", 254}, {"OTEL", 20},  {"FAX", 15}};
constexpr size_t kMemberRecordLength = 569;

// A value the row cannot hold yet: the run-wide serial number `n` in a Big5 name.
// The digits a renamed row's name ends in: its first two characters stay, so that the names
// the seeks look for are still there after any number of renames.
std::string freshDigits(uint64_t n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08llu", static_cast<unsigned long long>(n % 100000000));
    return digits;
}

// The text fields of a row with their values, in the order of the SQLite insert's columns.
std::vector<std::pair<const char*, const std::string*>> textFieldsOf(const go::bench::BenchRow& r) {
    return {{"indx", &r.indx}, {"name", &r.name},     {"id", &r.id},      {"addr", &r.addr},
            {"tel", &r.tel},   {"birday", &r.birday}, {"baddr", &r.addr}, {"bname", &r.name},
            {"email", &r.id},  {"mem1", &r.addr},     {"otel", &r.tel},   {"fax", &r.tel}};
}

TableSpec memberSpec(bool ownTagOnly = false) {
    TableSpec spec;
    spec.fields = {{"INDX", 'C', 6, 0, 0},  {"NAME", 'C', 12, 0, 0}, {"ID", 'C', 10, 0, 0},
                   {"ADDR", 'C', 60, 0, 0}, {"TEL", 'C', 20, 0, 0},  {"BIRDAY", 'C', 9, 0, 0},
                   {"FEE", 'N', 7, 0, 0},   {"PAID", 'L', 1, 0, 0},  {"NOTE", 'M', 4, 0, 0}};
    // The rest of a member row, so that a record is as long as the member table's.
    for (const auto& [name, length] : kRestOfMember)
        spec.fields.push_back({name, 'C', static_cast<uint8_t>(length), 0, 0});
    // The member table's own tag (indx) and a name tag for the seeks and ordered walks.
    spec.tags = {{"INDX", "indx", "", false, false}, {"NAME", "name", "", false, false}};
    if (ownTagOnly) spec.tags.resize(1);
    return spec;
}

std::string dirFor(const char* store, int64_t rows) {
    return go::bench::scratchPath(std::string(store) + std::to_string(rows));
}

// Builds the table of `rows` rows once per run; `ownTagOnly` gives it only the member table's own
// tag, as the member tables of a data directory have.
const std::string& xbaseTable(int64_t rows, bool ownTagOnly = false) {
    static std::map<std::pair<int64_t, bool>, std::string> made;
    auto it = made.find({rows, ownTagOnly});
    if (it != made.end()) return it->second;
    const std::string dir = dirFor(ownTagOnly ? "dbf1tag" : "dbf", rows);
    fs::remove_all(dir);
    fs::create_directories(dir);
    Engine engine(go::FileSystem::real(), EngineOptions{false});
    if (!engine.create(dir, "member", memberSpec(ownTagOnly)).isOk()) std::abort();
    auto t = engine.open(dir, "member", Use::Exclusive);
    if (!t) std::abort();
    Table& table = **t;
    const DbfHeader& h = table.header();
    if (h.recordLength != kMemberRecordLength) {
        std::fprintf(stderr, "xbase_bench: records are %u bytes, not %zu\n", h.recordLength,
                     kMemberRecordLength);
        std::abort();
    }
    std::vector<RowWrite> writes;
    for (const auto& r : go::bench::benchRows(static_cast<size_t>(rows))) {
        RowWrite w;
        w.bytes = table.blankRecord();
        auto put = [&](const char* field, const std::string& v) {
            const int f = table.fieldIndex(field);
            const size_t len = h.fields[static_cast<size_t>(f)].length;
            std::memcpy(&w.bytes[h.offsets[static_cast<size_t>(f)]], v.data(),
                        std::min(len, v.size()));
        };
        for (const auto& [field, value] : textFieldsOf(r)) put(field, *value);
        char fee[16];
        std::snprintf(fee, sizeof fee, "%7d", r.fee);
        put("fee", fee);
        put("paid", "T");
        writes.push_back(std::move(w));
    }
    if (!table.commit(std::move(writes))) std::abort();
    return made[{rows, ownTagOnly}] = dir;
}

sqlite3* openSqlite(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    return db;
}

const std::string& sqliteDb(int64_t rows) {
    static std::map<int64_t, std::string> made;
    auto it = made.find(rows);
    if (it != made.end()) return it->second;
    const std::string dir = dirFor("sqlite", rows);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = dir + "/member.db";
    sqlite3* db = openSqlite(path);
    sqlite3_exec(db,
                 "CREATE TABLE member(indx BLOB, name BLOB, id BLOB, addr BLOB, tel BLOB, "
                 "birday BLOB, fee INTEGER, paid INTEGER, note BLOB, baddr BLOB, bname BLOB, "
                 "email BLOB, mem1 BLOB, otel BLOB, fax BLOB);"
                 "CREATE INDEX m_indx ON member(indx); CREATE INDEX m_name ON member(name);"
                 "BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO member(indx, name, id, addr, tel, birday, baddr, bname, email, "
                       "mem1, otel, fax, fee, paid, note) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,1,'')",
                       -1, &ins, nullptr);
    for (const auto& r : go::bench::benchRows(static_cast<size_t>(rows))) {
        int column = 0;
        for (const auto& [field, value] : textFieldsOf(r))
            sqlite3_bind_blob(ins, ++column, value->data(), static_cast<int>(value->size()),
                              SQLITE_STATIC);
        sqlite3_bind_int(ins, ++column, r.fee);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return made[rows] = path;
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10000)->Arg(100000);
    if (std::getenv("GO_BENCH_1M")) b->Arg(1000000);
    b->Unit(benchmark::kMicrosecond);
}

// --- open and build the order ---------------------------------------------------------------

void BM_Open_Xbase(benchmark::State& state) {
    const std::string& dir = xbaseTable(state.range(0));
    for (auto _ : state) {
        Engine engine(go::FileSystem::real());
        Workspace ws(engine);
        auto h = ws.use(dir, "member");
        if (!h || !(*h)->setOrder("name").isOk()) std::abort();
        must((*h)->goTop());
        benchmark::DoNotOptimize((*h)->recno());
    }
}
BENCHMARK(BM_Open_Xbase)->Apply(sizes);

void BM_Open_Sqlite(benchmark::State& state) {
    const std::string& path = sqliteDb(state.range(0));
    for (auto _ : state) {
        sqlite3* db = openSqlite(path);
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, "SELECT rowid FROM member ORDER BY name LIMIT 1", -1, &q, nullptr);
        sqlite3_step(q);
        benchmark::DoNotOptimize(sqlite3_column_int64(q, 0));
        sqlite3_finalize(q);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_Open_Sqlite)->Apply(sizes);

// Open with the orders, then one column scan, in a fresh process (open_probe.cpp): the time from
// exec to its end, and the peak of its anonymous memory beside the size of the table's file.
void BM_OpenScanFreshProcess_Xbase(benchmark::State& state) {
    const std::string& dir = xbaseTable(state.range(0));
    double peak = 0, open = 0, scan = 0;
    for (auto _ : state) {
        const std::string command = std::string(GO_OPEN_PROBE) + " " + dir;
        std::FILE* p = ::popen(command.c_str(), "r");
        if (p == nullptr) std::abort();
        double o = 0, sc = 0, pk = 0;
        const int got = std::fscanf(p, "%lf %lf %lf", &o, &sc, &pk);
        if (::pclose(p) != 0 || got != 3) std::abort();
        open += o;
        scan += sc;
        peak = std::max(peak, pk);
    }
    state.counters["open_ms"] = benchmark::Counter(open, benchmark::Counter::kAvgIterations);
    state.counters["scan_ms"] = benchmark::Counter(scan, benchmark::Counter::kAvgIterations);
    state.counters["peak_anon_MB"] = peak / 1e6;
    state.counters["table_MB"] = static_cast<double>(fs::file_size(dir + "/member.dbf")) / 1e6;
}
BENCHMARK(BM_OpenScanFreshProcess_Xbase)->Apply(sizes)->Unit(benchmark::kMillisecond);

// --- append + commit, update + commit ---------------------------------------------------------

void appendCommit(benchmark::State& state, bool ownTagOnly) {
    Engine engine(go::FileSystem::real());
    Workspace ws(engine);
    Handle& h = **ws.use(xbaseTable(state.range(0), ownTagOnly), "member");
    must(h.setBuffering(Buffering::Row));
    int i = 0;
    for (auto _ : state) {
        must(h.appendBlank());
        must(h.putText("indx", "9" + std::to_string(100000 + i++)));
        must(h.putText("name", "\xA4\xFD\xA4\x70"));
        must(h.putText("addr", "\xA5\x78\xA5\x5F\xA5\xAB"));
        if (!h.write().isOk()) std::abort();
    }
}

void BM_AppendCommit_Xbase(benchmark::State& state) {
    appendCommit(state, false);
}
BENCHMARK(BM_AppendCommit_Xbase)->Apply(sizes);
// The member table as a data directory has it: the one tag indx.
void BM_AppendCommitOneTag_Xbase(benchmark::State& state) {
    appendCommit(state, true);
}
BENCHMARK(BM_AppendCommitOneTag_Xbase)->Apply(sizes);

void BM_AppendCommit_Sqlite(benchmark::State& state) {
    sqlite3* db = openSqlite(sqliteDb(state.range(0)));
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO member(indx,name,addr) VALUES(?,?,?)", -1, &ins, nullptr);
    int i = 0;
    for (auto _ : state) {
        const std::string indx = "9" + std::to_string(100000 + i++);
        sqlite3_bind_blob(ins, 1, indx.data(), static_cast<int>(indx.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(ins, 2, "\xA4\xFD\xA4\x70", 4, SQLITE_STATIC);
        sqlite3_bind_blob(ins, 3, "\xA5\x78\xA5\x5F\xA5\xAB", 6, SQLITE_STATIC);
        if (sqlite3_step(ins) != SQLITE_DONE) std::abort();
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_close(db);
}
BENCHMARK(BM_AppendCommit_Sqlite)->Apply(sizes);

// Every iteration of every repetition changes what it writes: the serial number runs on across
// repetitions, so no write stores what the row already holds. `keyChange` writes the name (the
// name tag moves the row), otherwise the fee, which no tag holds.
uint64_t nextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

void updateCommit(benchmark::State& state, bool keyChange) {
    Engine engine(go::FileSystem::real());
    Workspace ws(engine);
    Handle& h = **ws.use(xbaseTable(state.range(0)), "member");
    must(h.setBuffering(Buffering::Row));
    const uint32_t rows = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        const uint64_t n = nextSerial();
        must(h.gotoRecno(1 + static_cast<uint32_t>((n * 7919) % rows)));
        if (keyChange)
            must(h.putText("name", std::string(h.text("name")->substr(0, 4)) + freshDigits(n)));
        else
            must(h.putNumber("fee", static_cast<double>(n % 10000000)));
        if (!h.write().isOk()) std::abort();
    }
}

void BM_UpdateCommit_Xbase(benchmark::State& state) {
    updateCommit(state, true);
}
BENCHMARK(BM_UpdateCommit_Xbase)->Apply(sizes);
void BM_UpdateFieldCommit_Xbase(benchmark::State& state) {
    updateCommit(state, false);
}
BENCHMARK(BM_UpdateFieldCommit_Xbase)->Apply(sizes);

void updateCommitSqlite(benchmark::State& state, bool keyChange) {
    sqlite3* db = openSqlite(sqliteDb(state.range(0)));
    sqlite3_stmt* up = nullptr;
    sqlite3_prepare_v2(db,
                       keyChange ? "UPDATE member SET name=CAST(substr(name,1,4)||?1 AS BLOB) "
                                   "WHERE rowid=?2"
                                 : "UPDATE member SET fee=? WHERE rowid=?",
                       -1, &up, nullptr);
    const uint64_t rows = static_cast<uint64_t>(state.range(0));
    for (auto _ : state) {
        const uint64_t n = nextSerial();
        const std::string digits = freshDigits(n);
        if (keyChange)
            sqlite3_bind_text(up, 1, digits.data(), static_cast<int>(digits.size()),
                              SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(up, 1, static_cast<sqlite3_int64>(n % 10000000));
        sqlite3_bind_int64(up, 2, static_cast<sqlite3_int64>(1 + (n * 7919) % rows));
        if (sqlite3_step(up) != SQLITE_DONE || sqlite3_changes(db) != 1) std::abort();
        sqlite3_reset(up);
    }
    sqlite3_finalize(up);
    sqlite3_close(db);
}

void BM_UpdateCommit_Sqlite(benchmark::State& state) {
    updateCommitSqlite(state, true);
}
BENCHMARK(BM_UpdateCommit_Sqlite)->Apply(sizes);
void BM_UpdateFieldCommit_Sqlite(benchmark::State& state) {
    updateCommitSqlite(state, false);
}
BENCHMARK(BM_UpdateFieldCommit_Sqlite)->Apply(sizes);

// --- byte-substring filter over every row ----------------------------------------------------

// The column scan the searches use: one strided walk over the field, whole characters.
void BM_SubstringScan_Xbase(benchmark::State& state) {
    Engine engine(go::FileSystem::real());
    Workspace ws(engine);
    Handle& h = **ws.use(xbaseTable(state.range(0)), "member");
    const std::string part = go::bench::rareAddressPart();
    size_t found = 0;
    for (auto _ : state) {
        auto rows = h.rowsContaining("addr", part);
        if (!rows || rows->empty()) std::abort();  // about one address in a hundred holds it
        found = rows->size();
    }
    state.counters["rows"] = static_cast<double>(found);
}
BENCHMARK(BM_SubstringScan_Xbase)->Apply(sizes);

// The same match through a visitor called for every row, as a search did before.
void BM_SubstringScanVisitor_Xbase(benchmark::State& state) {
    Engine engine(go::FileSystem::real());
    Workspace ws(engine);
    Handle& h = **ws.use(xbaseTable(state.range(0)), "member");
    const int addr = h.table().fieldIndex("addr");
    const std::string part = go::bench::rareAddressPart();
    for (auto _ : state) {
        uint32_t n = 0;
        h.scan([&](const RecordView& row, uint32_t) {
            const std::string_view v = row.raw(addr);
            n += ::memmem(v.data(), v.size(), part.data(), part.size()) != nullptr;
            return true;
        });
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_SubstringScanVisitor_Xbase)->Apply(sizes);

void BM_SubstringScan_Sqlite(benchmark::State& state) {
    sqlite3* db = openSqlite(sqliteDb(state.range(0)));
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM member WHERE instr(addr, ?) > 0", -1, &q, nullptr);
    const std::string part = go::bench::rareAddressPart();
    int found = 0;
    for (auto _ : state) {
        sqlite3_bind_blob(q, 1, part.data(), static_cast<int>(part.size()), SQLITE_STATIC);
        if (sqlite3_step(q) != SQLITE_ROW) std::abort();
        found = sqlite3_column_int(q, 0);
        sqlite3_reset(q);
    }
    state.counters["rows"] = found;
    sqlite3_finalize(q);
    sqlite3_close(db);
}
BENCHMARK(BM_SubstringScan_Sqlite)->Apply(sizes);

// --- seek by key prefix --------------------------------------------------------------------------

void BM_PrefixSeek_Xbase(benchmark::State& state) {
    Engine engine(go::FileSystem::real());
    Workspace ws(engine);
    Handle& h = **ws.use(xbaseTable(state.range(0)), "member");
    must(h.setOrder("name"));
    const std::string prefixes[] = {"\xA4\xFD\xA4\x70", "\xB3\x5C", "\xA5\xC1\xB0\xEA", "\xA6\xBF"};
    size_t i = 0;
    for (auto _ : state) {
        auto found = h.seekPrefix(prefixes[i++ % 4]);
        if (!found || !*found) std::abort();  // every prefix is some row's
        benchmark::DoNotOptimize(h.recno());
    }
}
BENCHMARK(BM_PrefixSeek_Xbase)->Apply(sizes)->Unit(benchmark::kNanosecond);

void BM_PrefixSeek_Sqlite(benchmark::State& state) {
    sqlite3* db = openSqlite(sqliteDb(state.range(0)));
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(
        db, "SELECT rowid FROM member WHERE name >= ?1 AND name < ?2 ORDER BY name LIMIT 1", -1, &q,
        nullptr);
    const std::string prefixes[] = {"\xA4\xFD\xA4\x70", "\xB3\x5C", "\xA5\xC1\xB0\xEA", "\xA6\xBF"};
    size_t i = 0;
    for (auto _ : state) {
        // Both bounds are blobs, as the keys are (a blob || blob would be text, which sorts
        // before every blob and finds nothing).
        const std::string& p = prefixes[i++ % 4];
        const std::string past = p + '\xFF';
        sqlite3_bind_blob(q, 1, p.data(), static_cast<int>(p.size()), SQLITE_STATIC);
        sqlite3_bind_blob(q, 2, past.data(), static_cast<int>(past.size()), SQLITE_STATIC);
        if (sqlite3_step(q) != SQLITE_ROW) std::abort();  // every prefix is some row's
        benchmark::DoNotOptimize(sqlite3_column_int64(q, 0));
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
}
BENCHMARK(BM_PrefixSeek_Sqlite)->Apply(sizes)->Unit(benchmark::kNanosecond);

// --- iterate in tag order ------------------------------------------------------------------------

void BM_IterateOrder_Xbase(benchmark::State& state) {
    Engine engine(go::FileSystem::real());
    Workspace ws(engine);
    Handle& h = **ws.use(xbaseTable(state.range(0)), "member");
    must(h.setOrder("name"));
    const int name = h.table().fieldIndex("name");
    for (auto _ : state) {
        size_t bytes = 0;
        h.scan([&](const RecordView& row, uint32_t) {
            bytes += row.raw(name)[0] != ' ';
            return true;
        });
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_IterateOrder_Xbase)->Apply(sizes);

void BM_IterateOrder_Sqlite(benchmark::State& state) {
    sqlite3* db = openSqlite(sqliteDb(state.range(0)));
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM member ORDER BY name", -1, &q, nullptr);
    for (auto _ : state) {
        size_t bytes = 0;
        while (sqlite3_step(q) == SQLITE_ROW)
            bytes += static_cast<const char*>(sqlite3_column_blob(q, 0))[0] != ' ';
        sqlite3_reset(q);
        benchmark::DoNotOptimize(bytes);
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
}
BENCHMARK(BM_IterateOrder_Sqlite)->Apply(sizes);

// --- pack and reindex ----------------------------------------------------------------------------

void BM_Pack_Xbase(benchmark::State& state) {
    const std::string& source = xbaseTable(state.range(0));
    const std::string dir = source + "_pack";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        fs::copy(source, dir);
        {
            Engine engine(go::FileSystem::real(), EngineOptions{false});
            Workspace ws(engine);
            Handle& h = **ws.use(dir, "member");
            for (uint32_t r = 1; r <= h.table().recordCount(); r += 100) {
                must(h.gotoRecno(r));
                must(h.markDeleted());
            }
        }
        Engine engine(go::FileSystem::real());
        state.ResumeTiming();
        if (!engine.pack(dir, "member").isOk()) std::abort();
    }
}
BENCHMARK(BM_Pack_Xbase)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Pack_Sqlite(benchmark::State& state) {
    const std::string& source = sqliteDb(state.range(0));
    const std::string copy = source + ".pack";
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
        sqlite3* db = openSqlite(copy);
        sqlite3_exec(db, "DELETE FROM member WHERE rowid % 100 = 1", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_Pack_Sqlite)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Reindex_Xbase(benchmark::State& state) {
    const std::string& dir = xbaseTable(state.range(0));
    for (auto _ : state) {
        Engine engine(go::FileSystem::real());
        if (!engine.reindex(dir, "member").isOk()) std::abort();
    }
}
BENCHMARK(BM_Reindex_Xbase)->Apply(sizes)->Unit(benchmark::kMillisecond);

void BM_Reindex_Sqlite(benchmark::State& state) {
    sqlite3* db = openSqlite(sqliteDb(state.range(0)));
    for (auto _ : state) sqlite3_exec(db, "REINDEX member", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}
BENCHMARK(BM_Reindex_Sqlite)->Apply(sizes)->Unit(benchmark::kMillisecond);

}  // namespace
