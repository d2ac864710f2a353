/*
 * Takes a layout from its file to a laid-out document, and for the silent run on to text.
 * layOutFile() loads the layout, compiles it against the columns, values and functions, checks its
 * images and only then lays out the rows, stopping at the first fault. Rows are required; other
 * inputs left null or empty get a fallback.
 */
#include "platform/report_writer/report_run.h"

#include <ctime>

#include "platform/report_writer/band_items.h"
#include "platform/report_writer/compiled_layout.h"
#include "platform/report_writer/layout_engine.h"
#include "platform/report_writer/layout_file.h"
#include "platform/report_writer/text_output.h"

namespace go::report {
namespace {

FileSystem& fsOf(const RunInput& in) {
    return in.fs ? *in.fs : FileSystem::real();
}

std::string computerDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    // A date such as 5 March 2024 gives the eight characters 20240305. Any other length returns
    // eight blanks, so the result keeps its width.
    if (std::strftime(buf, sizeof buf, "%Y%m%d", &local) != 8) return "        ";
    return buf;
}

// Every image a layout prints must be there: a missing one is named before anything prints.
Status checkImages(FileSystem& fs, const CompiledLayout& l) {
    const CompiledBand* bands[] = {&l.title,      &l.pageHeader, &l.detail,
                                   &l.pageFooter, &l.summary,    &l.label};
    auto check = [&](const CompiledBand& b) -> Status {
        for (const CompiledElement& ce : b.elements) {
            const Element& e = ce.element;
            if (e.kind != ElementKind::Image) continue;
            // Only the file path of the item is used here, so the position 0, 0 has no effect on
            // the check.
            const std::string path = itemAt(e, 0, 0, l.layout.folder).file;
            if (!fs.exists(path))
                return notFound(l.layout.file + ": " + e.place + ": the image " + path +
                                " is not there");
        }
        return Status::ok();
    };
    for (const CompiledBand* b : bands) GO_TRY(check(*b));
    // Group bands are checked apart from the fixed six because their number depends on the layout.
    for (const CompiledGroup& g : l.groups) {
        GO_TRY(check(g.header));
        GO_TRY(check(g.footer));
    }
    return Status::ok();
}

}  // namespace

Result<Document> layOutFile(const RunInput& in) {
    if (!in.rows) return invalid(in.layoutPath + ": no rows to print");
    auto layout = loadLayout(fsOf(in), in.layoutPath);
    if (!layout) return layout.status();
    static const NamedValues kNoValues;
    static const FunctionRegistry kNoFunctions;
    const NamedValues& values = in.values ? *in.values : kNoValues;
    const FunctionRegistry& functions = in.functions ? *in.functions : kNoFunctions;
    // The layout is moved into the compiled one and must not be used after this.
    auto compiled = compileLayout(std::move(*layout), in.rows->columns(), values, functions);
    if (!compiled) return compiled.status();
    GO_TRY(checkImages(fsOf(in), *compiled));
    LayoutOptions options;
    // Read once per run, so a report that runs past midnight gets a single date.
    options.today = in.today.empty() ? computerDate() : in.today;
    return layOut(*compiled, *in.rows, values, functions, options);
}

Status runSilent(const RunInput& in, const std::string& outPath, int fromPage, int toPage) {
    auto doc = layOutFile(in);
    if (!doc) return doc.status();
    // Columns are counted from the page's left edge less the smallest left position used.
    double left = doc->width;
    for (const Page& p : doc->pages) {
        for (const PageItem& item : p.items) left = std::min(left, item.x);
    }
    return writeTextPages(fsOf(in), *doc, fromPage, toPage, left, outPath);
}

}  // namespace go::report
