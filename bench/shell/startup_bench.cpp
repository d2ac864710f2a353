// Start-up to the main window shown: start-up checks, login check against pswd.mem, main window
// with its menu and background picture, shown and painted. Data directory: $GUILDOFFICE_BENCH_DATA
// when set (a demo data directory), otherwise a minimal one made here.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "data/password_verifier.h"
#include "platform/memvars/mem_file.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/shell_run.h"

namespace {

class FreeLock final : public go::shell::DirectoryLock {
public:
    go::Status acquire() override { return go::Status::ok(); }
};

std::string benchDataDir() {
    if (const char* dir = std::getenv("GUILDOFFICE_BENCH_DATA")) return dir;
    const std::string dir = (std::filesystem::temp_directory_path() / "go_shell_bench").string();
    std::filesystem::create_directories(dir);
    for (const char* name : {"圖檔1.jpg", "misc05.ico"}) {
        std::filesystem::copy_file(std::string(GO_SOURCE_DIR) + "/install/" + name,
                                   dir + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    (void)go::writeFileAtomically(go::FileSystem::real(), dir + "/C03.CDX", "x");
    (void)go::memvars::saveTextVar(
        go::FileSystem::real(), dir + "/pswd.mem", "pswd",
        go::data::formatStoredPassword(go::data::passwordVerifier("ABC"), "0000"));
    return dir;
}

void BM_StartupToMainWindow(benchmark::State& state) {
    const std::string dir = benchDataDir();
    go::ui::ScriptedDialogs dialogs;
    FreeLock lock;
    go::shell::ScreenRegistry registry;
    for (auto _ : state) {
        const go::shell::SettingsFiles settings(go::FileSystem::real(), dir);
        std::unique_ptr<go::shell::MainWindow> window;
        const auto stage = go::shell::startShell(
            {go::FileSystem::real(), dir, dialogs, lock, registry}, settings,
            [](go::shell::LoginController& c) { return c.confirm("ABC      "); }, &window);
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
