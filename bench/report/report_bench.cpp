// A 10,000-row report with a page header, two group levels, a page footer and a summary: the
// layout pass alone, and laid out and written to PDF; and the report's kind of field expressions
// compiled, and evaluated over every row, without the layout.
//
//   build/bench/report/report_bench --benchmark_filter=Expression

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/scratch_dir.h"
#include "ledger_reports/amount_text.h"
#include "platform/report_writer/compiled_layout.h"
#include "platform/report_writer/expression.h"
#include "platform/report_writer/layout_engine.h"
#include "platform/report_writer/layout_file.h"
#include "platform/report_writer/memory_row_source.h"
#include "platform/report_writer/pdf_output.h"
#include "platform/report_writer/report_font.h"
#include "platform/text/cp950.h"

namespace {

using namespace go::report;

constexpr int kRows = 10000;

// Widths follow from the page: A4 is 210 mm wide, and margins of 15 on each side leave 180, so
// full-width elements have w 180 and the rightmost detail field ends there (135 + 45). Other
// margins need other widths. The inner group is keyed by left(date, 6), for example 100/03 from
// 100/03/15.
const char* kLayout = R"json({
  "page": {"size": "A4", "margins": {"top": 12, "bottom": 12, "left": 15, "right": 15}},
  "page_header": {"height": 14, "elements": [
    {"type": "text", "x": 0, "y": 0, "w": 180, "h": 8, "align": "center", "text": "收入分類報表",
     "font": {"size": 14, "bold": true}},
    {"type": "field", "x": 130, "y": 8, "w": 50, "h": 5, "align": "right",
     "expr": "'第 ' + ltrim(str(page(), 5)) + ' 頁'"},
    {"type": "line", "x": 0, "y": 13.5, "x2": 180, "y2": 13.5}]},
  "groups": [
    {"name": "kind", "expr": "kind", "new_page": true,
     "header": {"height": 7, "elements": [
       {"type": "field", "x": 0, "y": 0, "w": 80, "h": 6, "expr": "kind", "font": {"bold": true}}]},
     "footer": {"height": 7, "elements": [
       {"type": "field", "x": 100, "y": 0, "w": 80, "h": 6, "align": "right",
        "expr": "'小計 ' + transdr(ltrim(str(sum(money), 12)))"}]}},
    {"name": "month", "expr": "left(date, 6)",
     "footer": {"height": 6, "elements": [
       {"type": "field", "x": 100, "y": 0, "w": 80, "h": 5, "align": "right",
        "expr": "left(date, 6) + ' 月計 ' + str(sum(money), 10)"}]}}],
  "detail": {"height": 6, "elements": [
    {"type": "field", "x": 0, "y": 0, "w": 20, "h": 6, "expr": "date"},
    {"type": "field", "x": 22, "y": 0, "w": 70, "h": 6, "expr": "trim(company)"},
    {"type": "field", "x": 100, "y": 0, "w": 30, "h": 6, "expr": "money", "format": "#,##0",
     "align": "right"},
    {"type": "field", "x": 135, "y": 0, "w": 45, "h": 6, "expr": "sum(money, 'page')",
     "format": "#,##0", "align": "right"}]},
  "page_footer": {"height": 6, "elements": [
    {"type": "field", "x": 0, "y": 0, "w": 180, "h": 5, "align": "center",
     "expr": "'本頁合計 ' + str(sum(money, 'page'), 10)"}]},
  "summary": {"height": 8, "elements": [
    {"type": "field", "x": 80, "y": 1, "w": 100, "h": 6, "align": "right",
     "expr": "'總計 ' + str(count(), 6) + ' 筆 ' + str(sum(money), 12)"}]}
})json";

// Makes the same rows on every call, ordered by kind and then by month, so that the rows of each
// group stand together as the layout's two groups need.
MemoryRowSource makeRows() {
    const char* kinds[] = {"入會費", "常年會費", "樂捐", "什收入"};
    std::vector<std::vector<Value>> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        // Integer division cuts the rows into four equal runs: rows 0 to 2499 give kind 0, 2500 to
        // 4999 kind 1, and so on up to kind 3.
        const int kind = i * 4 / kRows;
        // Spreads each kind's rows over days 0 to 364. Row 2600 is at position 100 in its kind:
        // 100 * 365 / 2500 = 14. kRows must divide by 4, or this falls out of step with kind.
        const int day = (i % (kRows / 4)) * 365 / (kRows / 4);
        char date[16];
        // The day of the month stays within 28, so it exists in every month: day 14 gives
        // 100/01/15 and day 364 gives 100/12/01. Inside a month it can fall back (day 27 gives
        // 01/28, day 28 gives 01/01), but the month itself does not, which is enough for grouping.
        std::snprintf(date, sizeof date, "100/%02d/%02d", day / 31 + 1, day % 28 + 1);
        // The values stand in the order of the columns declared below. Company names repeat every
        // 97 rows, and money lies between 1000 and 9999: row 300 gives 1000 + 11100 % 9000 = 3100.
        rows.push_back({Value::text(go::text::encodeFromUtf8(kinds[kind])), Value::text(date),
                        Value::text(go::text::encodeFromUtf8("臺北市第" + std::to_string(i % 97) +
                                                             "藥局股份有限公司")),
                        Value::number(1000 + (i * 37) % 9000)});
    }
    return MemoryRowSource({{"kind", ColumnType::Text, 16},
                            {"date", ColumnType::Text, 9},
                            {"company", ColumnType::Text, 40},
                            {"money", ColumnType::Number, 8}},
                           std::move(rows));
}

// Parses the layout and compiles it against the columns of rows. The layout calls transdr, so f
// must have its functions registered before this. A failure aborts, as there would be nothing to
// measure.
CompiledLayout compiled(const MemoryRowSource& rows, const FunctionRegistry& f) {
    auto l = parseLayout(kLayout, "bench.rpt.json");
    if (!l) std::abort();
    auto c = compileLayout(std::move(*l), rows.columns(), NamedValues(), f);
    if (!c) std::abort();
    return std::move(*c);
}

void BM_LayOut10000Rows(benchmark::State& state) {
    MemoryRowSource rows = makeRows();
    FunctionRegistry f;
    go::ledger_reports::registerAmountText(f);
    // Compiled before the loop, so that only the layout pass is timed.
    const CompiledLayout layout = compiled(rows, f);
    size_t pages = 0;
    for (auto _ : state) {
        auto doc = layOut(layout, rows, NamedValues(), f);
        if (!doc) state.SkipWithError(doc.status().message().c_str());
        pages = doc->pages.size();
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_LayOut10000Rows)->Unit(benchmark::kMillisecond);

void BM_LayOutAndWritePdf10000Rows(benchmark::State& state) {
    MemoryRowSource rows = makeRows();
    FunctionRegistry f;
    go::ledger_reports::registerAmountText(f);
    const std::string pdf = go::bench::scratchPath("report.pdf");
    for (auto _ : state) {
        // Compiled inside the loop, unlike in the benchmark above: the time covers the whole way
        // from layout text to PDF file, with only the rows made beforehand.
        const CompiledLayout layout = compiled(rows, f);
        auto doc = layOut(layout, rows, NamedValues(), f);
        if (!doc) {
            state.SkipWithError("report failed");
            break;
        }
        // Fonts are loaded for the finished document, so this has to follow layOut and precede
        // writePdf.
        auto fonts = ReportFonts::load(*doc, {});
        if (!fonts || !writePdf(*doc, *fonts, pdf).isOk()) state.SkipWithError("report failed");
    }
    // Each iteration writes to the same path, so this is the size of the last PDF; it must be read
    // before the file is removed.
    state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(pdf));
    std::filesystem::remove(pdf);
}
// A fixed three iterations, in place of the number the library would choose by itself.
BENCHMARK(BM_LayOutAndWritePdf10000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

// Field expressions as the ledger reports write them: text joins and cuts, numbers formatted,
// a sum, a registered function, a condition.
const char* const kFieldExpressions[] = {
    "trim(company)",
    "left(date, 6) + ' - ' + str(sum(money), 10)",
    "'P ' + ltrim(str(page(), 5)) + ' /'",
    "iif(money > 5000 .and. kind <> 'x', 'high', 'low') + substr(kind, 3, 4)",
    "money * 2 - 1 + money / 4",
    "transdr(ltrim(str(sum(money, 'page'), 12)))",
};

void BM_ExpressionsCompile(benchmark::State& state) {
    MemoryRowSource rows = makeRows();
    FunctionRegistry f;
    go::ledger_reports::registerAmountText(f);
    NamedValues values;
    for (auto _ : state) {
        // Compiling collects the aggregates it meets here, so each iteration starts with an empty
        // list instead of adding to the last one.
        std::vector<Aggregate> aggregates;
        // The scope holds pointers, so rows, values, f and aggregates must outlive its use.
        CompileScope scope{&rows.columns(), &values, &f, &aggregates, -1};
        for (const char* source : kFieldExpressions) {
            auto e = compileExpr(source, scope);
            if (!e) state.SkipWithError(e.status().message().c_str());
            benchmark::DoNotOptimize(e->root());
        }
    }
    // One item is one compiled expression, so the reported rate does not depend on how many are in
    // the list.
    state.SetItemsProcessed(state.iterations() * std::size(kFieldExpressions));
}
BENCHMARK(BM_ExpressionsCompile)->Unit(benchmark::kMicrosecond);

// Every expression over every row: items are evaluations.
void BM_ExpressionsEvaluate10000Rows(benchmark::State& state) {
    MemoryRowSource rows = makeRows();
    FunctionRegistry f;
    go::ledger_reports::registerAmountText(f);
    NamedValues values;
    // One list for all the expressions, so that a single vector of sums can serve every one of
    // them.
    std::vector<Aggregate> aggregates;
    CompileScope scope{&rows.columns(), &values, &f, &aggregates, -1};
    std::vector<Expr> exprs;
    for (const char* source : kFieldExpressions) {
        auto e = compileExpr(source, scope);
        if (!e) std::abort();
        exprs.push_back(std::move(*e));
    }
    // No layout pass adds up the sums here, so each aggregate gets a fixed value. The size is
    // right only after the last expression is compiled.
    const std::vector<double> sums(aggregates.size(), 123456.0);
    // The context points at rows, so it is built once and evaluation follows the current row as
    // rows.next() moves on.
    EvalContext ctx{&rows, &values, &f, &sums, 1, 1, 1, "20260101", false, nullptr};
    size_t bytes = 0;
    for (auto _ : state) {
        // Rewinds for each iteration; without it the second one would start at the end and
        // evaluate nothing.
        if (!rows.first().isOk()) std::abort();
        while (!rows.atEnd()) {
            for (const Expr& e : exprs) {
                auto v = evaluate(e, ctx);
                if (!v) state.SkipWithError(v.status().message().c_str());
                bytes += v->asText().size();
            }
            if (!rows.next().isOk()) std::abort();
        }
    }
    benchmark::DoNotOptimize(bytes);
    // 10,000 rows times six expressions make 60,000 items per iteration.
    state.SetItemsProcessed(state.iterations() * kRows * std::size(kFieldExpressions));
}
BENCHMARK(BM_ExpressionsEvaluate10000Rows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // QPdfWriter needs a GUI application object for its fonts.
    int qargc = 1;
    // Qt gets an argument list of its own, so the benchmark flags in argv go to the benchmark
    // library alone. The array is writable because argv takes char*, and it has to live as long as
    // app.
    char name[] = "report_bench";
    char* qargv[] = {name, nullptr};
    // Must be set before QGuiApplication is constructed, which picks its platform then. A value
    // already set is kept; unset or empty becomes offscreen, so no display is needed.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(qargc, qargv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
