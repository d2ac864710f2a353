// How long the demo takes: generating its rows, and making a whole demo data directory (tables,
// tags, memo file, settings) on the temporary folder.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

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

void BM_SetupDemoDirectory(benchmark::State& state) {
    std::string root =
        (std::filesystem::temp_directory_path() / "guildoffice-bench-XXXXXX").string();
    if (!mkdtemp(root.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    int run = 0;
    for (auto _ : state) {
        go::setup::SetupOptions options;
        options.dir = root + "/data" + std::to_string(++run);
        options.installDir = std::string(GO_SOURCE_DIR) + "/install";
        options.demo = true;
        options.today = {2025, 6, 30};
        const auto result = go::setup::setupDataDirectory(go::FileSystem::real(), options);
        if (!result) state.SkipWithError(result.status().message().c_str());
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_SetupDemoDirectory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
