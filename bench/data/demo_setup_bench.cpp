// How long the demo takes: generating its rows, and making a whole demo data directory (tables,
// tags, memo file, settings) on the temporary folder, with 1,500 members and with 9,999; and how
// long a member table of 100,000 rows and an income table of 100,000 rows (1,000,000 with
// GO_BENCH_1M=1) take to write, and one commit of one row on them.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/scaled_tables.h"
#include "platform/base/process.h"
#include "setup/data_directory_setup.h"
#include "setup/demo_data.h"

namespace {

void BM_GenerateDemoData(benchmark::State& state) {
    for (auto _ : state) {
        const go::setup::DemoData data = go::setup::generateDemoData({});
        benchmark::DoNotOptimize(data.income.rows.size());
    }
}
BENCHMARK(BM_GenerateDemoData)->Unit(benchmark::kMillisecond);

std::string temporaryRoot() {
    return go::makeTemporaryFolder("guildoffice-bench-");
}

// Argument: the demo's members.
void BM_SetupDemoDirectory(benchmark::State& state) {
    const std::string root = temporaryRoot();
    if (root.empty()) return state.SkipWithError("no temporary folder");
    int run = 0;
    for (auto _ : state) {
        go::setup::SetupOptions options;
        options.dir = root + "/data" + std::to_string(++run);
        options.installDir = std::string(GO_SOURCE_DIR) + "/install";
        options.demo = true;
        options.today = {2025, 6, 30};
        options.members = static_cast<int>(state.range(0));
        const auto result = go::setup::setupDataDirectory(go::FileSystem::real(), options);
        if (!result) state.SkipWithError(result.status().message().c_str());
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_SetupDemoDirectory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(1500)
    ->Arg(9999);

// Arguments: 0 for the member table, 1 for the income table; the rows.
void BM_WriteScaledTable(benchmark::State& state) {
    const std::string root = temporaryRoot();
    if (root.empty()) return state.SkipWithError("no temporary folder");
    const char* table = state.range(0) == 0 ? "c03" : "i03";
    int run = 0;
    for (auto _ : state) {
        const std::string dir = root + "/data" + std::to_string(++run);
        std::filesystem::create_directories(dir);
        go::xbase::Engine engine(go::FileSystem::real());
        const go::Status written =
            go::bench::writeScaledTable(engine, dir, table, static_cast<size_t>(state.range(1)));
        if (!written) state.SkipWithError(written.message().c_str());
    }
    state.counters["rows"] = static_cast<double>(state.range(1));
    std::filesystem::remove_all(root);
}
const bool kMillion = [] {
    const char* v = std::getenv("GO_BENCH_1M");
    return v && std::string(v) == "1";
}();
BENCHMARK(BM_WriteScaledTable)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Args({0, 100000})
    ->Args({1, 100000})
    ->Apply([](benchmark::internal::Benchmark* b) {
        if (kMillion) b->Args({1, 1000000});
    });

// Arguments: 0 for the member table, 1 for the income table; the rows the table holds. Each
// iteration appends one more row in a commit of its own, as a screen saves a row.
void BM_CommitOneRowAtScale(benchmark::State& state) {
    const std::string root = temporaryRoot();
    if (root.empty()) return state.SkipWithError("no temporary folder");
    const char* table = state.range(0) == 0 ? "c03" : "i03";
    auto rows = static_cast<size_t>(state.range(1));
    go::xbase::Engine engine(go::FileSystem::real());
    const go::Status written = go::bench::writeScaledTable(engine, root, table, rows);
    if (!written) return state.SkipWithError(written.message().c_str());
    for (auto _ : state) {
        const go::Status appended = go::bench::appendScaledRows(engine, root, table, rows++, 1);
        if (!appended) return state.SkipWithError(appended.message().c_str());
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_CommitOneRowAtScale)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Args({0, 10000})
    ->Args({0, 100000})
    ->Args({1, 10000})
    ->Args({1, 100000})
    ->Apply([](benchmark::internal::Benchmark* b) {
        if (kMillion) b->Args({1, 1000000});
    });

}  // namespace
