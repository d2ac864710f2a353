// Moving to the next member and redrawing the member screen, fee-year list included, on a demo
// data directory with 1,500 members (and the controller's move on one of 9,999 members too, where
// the fee years are found by the fee-year table's in-memory order, not a walk over them): a click
// on "下一筆" in the view, which runs the controller's move, reloads the member's paid years,
// updates every widget and repaints the screen. Also the controller's move and fee-year reload
// alone. Data directory: $GUILDOFFICE_BENCH_DATA when set (made by guildoffice-setup --demo),
// otherwise one made here the same way.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>

#include "bench/support/demo_data_dir.h"
#include "members/member_screen_view.h"
#include "platform/ui/scripted_dialogs.h"

namespace {

std::string benchDataDir(int members = go::setup::SetupOptions{}.members) {
    return go::bench::demoDataDir(("go_members_bench" + std::to_string(members)).c_str(), members);
}

struct Opened {
    go::xbase::Engine engine;
    go::xbase::Workspace ws{engine};
    go::ui::ScriptedDialogs dialogs;
    go::data::FixedClock clock{{2026, 12, 21}};
    std::shared_ptr<go::members::MemberScreenParts> parts;
    explicit Opened(const std::string& dir) {
        auto p = go::members::openMemberScreen(ws, dir, dialogs, clock);
        if (p)
            parts = std::move(*p);
        else
            std::fprintf(stderr, "%s\n", p.status().message().c_str());
    }
};

void BM_NextMemberRedrawn(benchmark::State& state) {
    Opened o(benchDataDir());
    if (!o.parts) return state.SkipWithError("member screen did not open");
    go::members::MemberScreenView view(o.parts);
    view.resize(1200, 700);
    view.show();
    QApplication::processEvents();
    QPushButton* next = view.button(go::forms::Button::Next);
    size_t years = 0;
    for (auto _ : state) {
        const uint32_t before = o.parts->table->recno();
        next->click();
        QApplication::processEvents();  // the repaint the click scheduled
        years += o.parts->screen->feeYears().size();
        if (o.parts->table->recno() == before) {  // the last member: start again at the first
            state.PauseTiming();
            o.parts->screen->first();
            view.redraw();
            state.ResumeTiming();
        }
    }
    state.counters["fee_years_shown"] =
        benchmark::Counter(static_cast<double>(years), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NextMemberRedrawn)->Unit(benchmark::kMillisecond);

void BM_NextMemberController(benchmark::State& state) {
    Opened o(benchDataDir(static_cast<int>(state.range(0))));
    if (!o.parts) return state.SkipWithError("member screen did not open");
    go::members::MemberScreen& screen = *o.parts->screen;
    uint32_t last = 0;
    for (auto _ : state) {
        screen.next();
        benchmark::DoNotOptimize(screen.feeYears().data());
        if (screen.table().recno() == last) screen.first();
        last = screen.table().recno();
    }
}
BENCHMARK(BM_NextMemberController)->Arg(1500)->Arg(9999)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
