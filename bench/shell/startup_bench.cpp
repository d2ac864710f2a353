// Start-up on a demo data directory, two ways. In this process, to the main window shown:
// start-up checks, login check against pswd.mem, main window with its menu, registered screens
// and background picture, shown and painted. In a fresh process, from exec to the login window
// painted. Data directory: $GUILDOFFICE_BENCH_DATA when set (a demo data directory made by
// guildoffice-setup --demo), otherwise one made here the same way.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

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

// A fresh process, from exec to the login window painted: the program's start-up as the
// program runs it (startup_probe.cpp), in the data directory, timed until it says the window is
// painted; its exit is waited for untimed.
void BM_FreshProcessToLoginPainted(benchmark::State& state) {
    const std::string dir = benchDataDir();
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) return state.SkipWithError("no pipe");
        const pid_t child = fork();
        if (child < 0) return state.SkipWithError("no fork");
        if (child == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            if (chdir(dir.c_str()) != 0) _exit(127);
            execl(GO_STARTUP_PROBE, GO_STARTUP_PROBE, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string said;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') said += c;
        state.PauseTiming();
        close(out[0]);
        int status = 0;
        waitpid(child, &status, 0);
        state.ResumeTiming();
        if (said != "painted" || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(("the start-up probe said '" + said + "'").c_str());
            break;
        }
    }
}
BENCHMARK(BM_FreshProcessToLoginPainted)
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
