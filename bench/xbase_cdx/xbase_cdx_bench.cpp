// Writing and reading a whole .cdx with one tag of 10k and 100k keys (1M with
// GO_BENCH_LARGE=1), for a 4-byte key like a member number and a 12-byte name-like key, and
// the key evaluation of UPPER(name)+indx.
//   build/bench/xbase_cdx/xbase_cdx_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "platform/xbase/cdx_file.h"
#include "platform/xbase/key_expr.h"
#include "tests/platform/xbase/test_row.h"

namespace {

using go::xbase::CdxEntry;
using go::xbase::CdxTag;

// Member-number keys (zero-padded, dense) or name-like keys (Big5 surnames and given names,
// blank filled), with record numbers in insertion order.
CdxTag makeTag(size_t count, int keyLength) {
    // The fixed seed makes the keys the same on each run, so timings of two builds compare the
    // same data.
    std::mt19937 rng(7);
    CdxTag tag;
    tag.info.name = keyLength == 4 ? "INDX" : "NAME";
    tag.info.keyExpr = keyLength == 4 ? "indx" : "UPPER(name)";
    tag.info.keyLength = static_cast<uint16_t>(keyLength);
    tag.entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        std::string key;
        if (keyLength == 4) {
            char buf[16];
            // The remainder keeps the number to four digits, so keys repeat beyond 10000 entries:
            // with 100000 entries "0042" stands ten times, at records 43, 10043, 20043 and so on.
            std::snprintf(buf, sizeof buf, "%04zu", i % 10000);
            key = buf;
        } else {
            // Two to four characters of two bytes, the first in 0xA4 to 0xB7 and the second in
            // 0x40 to 0x7E. A name is 4 to 8 bytes long, so a 12-byte key ends in at least four
            // blanks.
            for (size_t chars = 2 + rng() % 3; chars > 0; --chars) {
                key += static_cast<char>(0xA4 + rng() % 20);
                key += static_cast<char>(0x40 + rng() % 0x3F);
            }
        }
        key.resize(static_cast<size_t>(keyLength), ' ');
        tag.entries.push_back({std::move(key), static_cast<uint32_t>(i + 1)});
    }
    // Entries go by key bytes and, among equal keys, by record number. The second rule matters for
    // the 4-byte keys, which repeat in the larger sizes.
    std::sort(tag.entries.begin(), tag.entries.end(), [](const CdxEntry& a, const CdxEntry& b) {
        return a.key != b.key ? a.key < b.key : a.recno < b.recno;
    });
    return tag;
}

// Runs while the benchmarks are registered, before main, so GO_BENCH_LARGE must be set when the
// program starts.
void addSizes(benchmark::internal::Benchmark* b) {
    b->Arg(10000)->Arg(100000);
    const char* large = std::getenv("GO_BENCH_LARGE");
    if (large && *large == '1') b->Arg(1000000);
    b->Unit(benchmark::kMillisecond);
}

// The tag is made and sorted before the loop, so only writeCdx and the release of its result are
// timed.
void BM_WriteCdx(benchmark::State& state, int keyLength) {
    std::vector<CdxTag> tags{makeTag(static_cast<size_t>(state.range(0)), keyLength)};
    size_t bytes = 0;
    for (auto _ : state) {
        std::string file = go::xbase::writeCdx(tags);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["file_KB"] = static_cast<double>(bytes) / 1024;
}

// The input is written once by writeCdx outside the timed loop, so this measures reading files as
// our own writer lays them out.
void BM_ReadCdx(benchmark::State& state, int keyLength) {
    std::string file =
        go::xbase::writeCdx({makeTag(static_cast<size_t>(state.range(0)), keyLength)});
    for (auto _ : state) {
        auto tags = go::xbase::readCdx(file, "bench.cdx");
        if (!tags) state.SkipWithError(tags.status().message().c_str());
        benchmark::DoNotOptimize(tags->data());
    }
}

BENCHMARK_CAPTURE(BM_WriteCdx, key4, 4)->Apply(addSizes);
BENCHMARK_CAPTURE(BM_WriteCdx, key12, 12)->Apply(addSizes);
BENCHMARK_CAPTURE(BM_ReadCdx, key4, 4)->Apply(addSizes);
BENCHMARK_CAPTURE(BM_ReadCdx, key12, 12)->Apply(addSizes);

void BM_KeyUpperNamePlusIndx(benchmark::State& state) {
    go::xbase::FieldList fields({{"INDX", 'C', 6}, {"NAME", 'C', 12}, {"BIRTH", 'D', 8}});
    auto expr = go::xbase::KeyExpr::compile("UPPER(name)+indx", fields);
    go::xbase::test::TestRow row(fields);
    // The second byte of the first Big5 character, 0x70, is also the code of 'p', so UPPER meets a
    // byte that looks like a small letter. The literal is split before "cd" because \xFA would
    // otherwise take both letters as hex digits.
    row.set("INDX", "A00123")
        .set("NAME",
             "ab\xA4\x70\xA9\xFA"
             "cd");
    for (auto _ : state) {
        std::string key = expr->key(row);
        benchmark::DoNotOptimize(key.data());
    }
}
BENCHMARK(BM_KeyUpperNamePlusIndx);

void BM_KeyDtosPlusIndx(benchmark::State& state) {
    go::xbase::FieldList fields({{"INDX", 'C', 6}, {"BIRTH", 'D', 8}});
    // Compiled once outside the loop; only the evaluation per row is timed.
    auto expr = go::xbase::KeyExpr::compile("DTOS(birth)+indx", fields);
    go::xbase::test::TestRow row(fields);
    row.set("INDX", "A00123").set("BIRTH", "19960704");
    for (auto _ : state) {
        std::string key = expr->key(row);
        benchmark::DoNotOptimize(key.data());
    }
}
BENCHMARK(BM_KeyDtosPlusIndx);

}  // namespace

BENCHMARK_MAIN();
