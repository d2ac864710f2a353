// The income screen's member pick list and its opening:
//   - one keystroke in the membership-number or payer field: the controller puts the text into
//     the row and highlights the first member beginning with it, over the 9,999 members of a
//     demo made with --members 9999 ($GUILDOFFICE_BENCH_DATA when set);
//   - the pick list's highlight alone over a synthetic member table of 100,000 rows built here,
//     beside SQLite answering the same question (the first row at or after the prefix in an
//     index) on the same numbers and names;
//   - opening the screen (catalogue, three tables, the first row, the pick list) on a demo
//     holding ten years of receipts, each time with a fresh engine.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/support/demo_data_dir.h"
#include "bench/support/scaled_tables.h"
#include "bench/support/scratch_dir.h"
#include "income/income_screen_parts.h"
#include "income/income_screen_view.h"
#include "platform/text/big5_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "setup/data_directory_setup.h"

namespace {

using namespace go;

// One demo per size for the whole run, made on first use.
std::string demoWith(int members) {
    static std::map<int, std::string> made;
    auto it = made.find(members);
    if (it == made.end())
        it = made.emplace(members, bench::demoDataDir(("income_" + std::to_string(members)).c_str(),
                                                      members))
                 .first;
    return it->second;
}

struct Opened {
    xbase::Engine engine{FileSystem::real()};
    ui::ScriptedDialogs dialogs;
    data::FixedClock clock{{2026, 12, 21}};
    std::shared_ptr<income::IncomeScreenParts> parts;
    explicit Opened(const std::string& dir) {
        auto p = income::openIncomeScreen(engine, dir, dialogs, clock);
        if (p)
            parts = std::move(*p);
        else
            std::fprintf(stderr, "%s\n", p.status().message().c_str());
    }
};

// Prefixes typed one keystroke at a time: "0", "01", "012", "0123", "1", ...
std::vector<std::string> numberKeystrokes() {
    std::vector<std::string> out;
    for (int n = 1; n <= 9999; n += 97) {
        const std::string full = text::padLeft(std::to_string(n), 4, '0');
        for (size_t k = 1; k <= 4; ++k) out.push_back(full.substr(0, k));
    }
    return out;
}

void BM_KeystrokeInPickField(benchmark::State& state) {
    Opened o(demoWith(9999));
    if (!o.parts) return state.SkipWithError("income screen did not open");
    income::IncomeScreen& s = *o.parts->screen;
    s.append();
    s.focusEntered(state.range(0) == 0 ? "indx" : "company");
    const std::vector<std::string> typed = numberKeystrokes();
    std::vector<std::string> names;
    for (size_t r = 0; r < s.pickList().size(); r += 37)
        names.push_back(text::cut(text::trim(s.pickList().at(r).name), 4));
    const std::vector<std::string>& keys = state.range(0) == 0 ? typed : names;
    size_t i = 0;
    for (auto _ : state) {
        s.edit(state.range(0) == 0 ? "indx" : "company", keys[i++ % keys.size()]);
        benchmark::DoNotOptimize(s.highlighted());
    }
    state.counters["members"] = static_cast<double>(s.pickList().size());
    s.cancel();
}
BENCHMARK(BM_KeystrokeInPickField)->Arg(0)->Arg(1)->ArgName("by_name");

// 100,000 members in a member table built here, read through the engine once.
const std::vector<income::PickEntry>& syntheticMembers() {
    static const std::vector<income::PickEntry> members = [] {
        const std::string dir = bench::scratchPath("income_100k");
        std::filesystem::create_directories(dir);
        xbase::Engine engine(FileSystem::real());
        Status s = bench::writeScaledTable(engine, dir, "c99", 100000);
        if (!s) std::fprintf(stderr, "%s\n", s.message().c_str());
        xbase::Workspace ws(engine);
        auto h = ws.use(dir, "c99", "member");
        if (!h) return std::vector<income::PickEntry>{};
        income::IncomeHandles handles;
        handles.member = *h;
        return income::EngineIncomeStore(handles, true).currentMembers();
    }();
    return members;
}

void BM_HighlightOver100k(benchmark::State& state) {
    income::MemberPickList list(syntheticMembers());
    if (list.empty()) return state.SkipWithError("no synthetic members");
    list.setOrder(state.range(0) == 0 ? income::PickOrder::Number : income::PickOrder::Name);
    std::vector<std::string> keys;
    for (size_t r = 0; r < list.size(); r += 997) {
        const std::string first = text::trim(list.firstColumn(r));
        keys.push_back(text::cut(first, 1 + r % std::max<size_t>(first.size(), 1)));
    }
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(list.highlightFor(keys[i++ % keys.size()]));
    state.counters["members"] = static_cast<double>(list.size());
}
BENCHMARK(BM_HighlightOver100k)->Arg(0)->Arg(1)->ArgName("by_name");

void BM_SqliteHighlightOver100k(benchmark::State& state) {
    const auto& members = syntheticMembers();
    if (members.empty()) return state.SkipWithError("no synthetic members");
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "create table member(indx blob, name blob, addr blob)", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "insert into member values(?,?,?)", -1, &ins, nullptr);
    for (const auto& m : members) {
        sqlite3_bind_blob(ins, 1, m.indx.data(), static_cast<int>(m.indx.size()), SQLITE_STATIC);
        sqlite3_bind_blob(ins, 2, m.name.data(), static_cast<int>(m.name.size()), SQLITE_STATIC);
        sqlite3_bind_blob(ins, 3, m.addr.data(), static_cast<int>(m.addr.size()), SQLITE_STATIC);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    const bool byName = state.range(0) != 0;
    sqlite3_exec(db,
                 byName ? "create index byname on member(name, indx)"
                        : "create index bynumber on member(indx)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db,
                       byName ? "select indx from member where name >= ? order by name, indx "
                                "limit 1"
                              : "select indx from member where indx >= ? order by indx limit 1",
                       -1, &q, nullptr);
    std::vector<std::string> keys;
    for (size_t r = 0; r < members.size(); r += 997) {
        const std::string first = text::trim(byName ? members[r].name : members[r].indx);
        keys.push_back(text::cut(first, 1 + r % std::max<size_t>(first.size(), 1)));
    }
    size_t i = 0;
    for (auto _ : state) {
        const std::string& k = keys[i++ % keys.size()];
        sqlite3_bind_blob(q, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
        benchmark::DoNotOptimize(sqlite3_step(q));
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
}
BENCHMARK(BM_SqliteHighlightOver100k)->Arg(0)->Arg(1)->ArgName("by_name");

// A key typed into the membership-number entry of the screen's view: the entry, the controller's
// highlight and the pick list's grid moving its selection there, with the repaint.
void BM_KeystrokeInTheView(benchmark::State& state) {
    Opened o(demoWith(9999));
    if (!o.parts) return state.SkipWithError("income screen did not open");
    income::IncomeScreenView view(o.parts);
    view.resize(1000, 640);
    view.show();
    QApplication::processEvents();
    view.button(forms::Button::Append)->click();
    ui::MaskedEntry* indx = view.entry("indx");
    indx->setFocus();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(indx, &in);
    QApplication::processEvents();
    const char digits[] = "0123456789";
    size_t i = 0;
    for (auto _ : state) {
        if (indx->storedValue().find(' ') == std::string::npos) {  // full: start again
            state.PauseTiming();
            indx->setStoredValue("");
            state.ResumeTiming();
        }
        QTest::keyClick(indx, digits[i++ % 10]);
        if (state.range(0) != 0) QApplication::processEvents();
    }
    state.counters["members"] = static_cast<double>(o.parts->screen->pickList().size());
}
BENCHMARK(BM_KeystrokeInTheView)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("repainted")
    ->Unit(benchmark::kMicrosecond);

void BM_OpenOnTenYearsOfReceipts(benchmark::State& state) {
    const std::string dir = demoWith(1500);
    size_t receipts = 0;
    for (auto _ : state) {
        Opened o(dir);
        if (!o.parts) return state.SkipWithError("income screen did not open");
        receipts = o.parts->table->handle().count();
    }
    state.counters["receipts"] = static_cast<double>(receipts);
}
BENCHMARK(BM_OpenOnTenYearsOfReceipts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
