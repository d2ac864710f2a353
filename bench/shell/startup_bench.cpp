// Start-up to the main window shown, on a demo data directory: start-up checks, login check
// against pswd.mem, main window with its menu, registered screens and background picture, shown
// and painted. Data directory: $GUILDOFFICE_BENCH_DATA when set (a demo data directory made by
// guildoffice-setup --demo), otherwise one made here the same way.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "bench/support/demo_data_dir.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/engine_table_maintenance.h"
#include "shell/program_screens_view.h"
#include "shell/shell_run_view.h"

namespace {

class FreeLock final : public go::shell::RunningCopyLock {
public:
    go::Status acquire() override { return go::Status::ok(); }
};

std::string benchDataDir() {
    return go::bench::demoDataDir("go_shell_bench");
}

void BM_StartupToMainWindow(benchmark::State& state) {
    const std::string dir = benchDataDir();
    go::ui::ScriptedDialogs dialogs;
    FreeLock lock;
    for (auto _ : state) {
        go::forms::Program program(dir);
        go::shell::EngineTableMaintenance tables(program.engine, dir);
        const go::shell::SettingsFiles settings(go::FileSystem::real(), dir);
        go::forms::ScreenRegistry registry;
        go::shell::registerAllScreens(registry, tables, settings, program);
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
