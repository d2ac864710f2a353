// Start-up to the main window shown, on a demo data directory: start-up checks, login check
// against pswd.mem, main window with its menu, registered screens and background picture, shown
// and painted. Data directory: $GUILDOFFICE_BENCH_DATA when set (a demo data directory made by
// guildoffice-setup --demo), otherwise one made here the same way.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "app/app_screens.h"
#include "app/engine_table_maintenance.h"
#include "data/data_directory_setup.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/shell_run_view.h"

namespace {

class FreeLock final : public go::shell::DirectoryLock {
public:
    go::Status acquire() override { return go::Status::ok(); }
};

std::string benchDataDir() {
    if (const char* dir = std::getenv("GUILDOFFICE_BENCH_DATA")) return dir;
    const std::string dir = (std::filesystem::temp_directory_path() / "go_shell_bench").string();
    std::filesystem::remove_all(dir);
    go::data::SetupOptions o;
    o.dir = dir;
    o.installDir = std::string(GO_SOURCE_DIR) + "/install";
    o.demo = true;
    o.today = {2026, 12, 21};
    auto made = go::data::setupDataDirectory(go::FileSystem::real(), o);
    if (!made) std::fprintf(stderr, "%s\n", made.status().message().c_str());
    return dir;
}

void BM_StartupToMainWindow(benchmark::State& state) {
    const std::string dir = benchDataDir();
    go::ui::ScriptedDialogs dialogs;
    FreeLock lock;
    for (auto _ : state) {
        go::app::Program program(dir);
        go::app::EngineTableMaintenance tables(program.engine, dir);
        go::shell::ScreenRegistry registry;
        go::app::registerAllScreens(registry, tables, program);
        const go::shell::SettingsFiles settings(go::FileSystem::real(), dir);
        std::unique_ptr<go::shell::MainWindow> window;
        const auto stage = go::shell::startShell(
            {go::FileSystem::real(), dir, dialogs, lock, registry}, settings,
            [](go::shell::LoginController& c) { return c.confirm("1234     "); }, &window);
        if (stage != go::shell::ShellStage::MainWindowShown) {
            state.SkipWithError("start-up did not reach the main window");
            break;
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(window->grab());
    }
}
BENCHMARK(BM_StartupToMainWindow)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    go::shell::setUpApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
