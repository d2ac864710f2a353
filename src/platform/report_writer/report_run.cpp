#include "platform/report_writer/report_run.h"

#include "platform/report_writer/compiled_layout.h"
#include "platform/report_writer/layout_engine.h"
#include "platform/report_writer/layout_file.h"
#include "platform/report_writer/text_output.h"

namespace go::report {
namespace {

FileSystem& fsOf(const RunInput& in) {
    return in.fs ? *in.fs : FileSystem::real();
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
    auto compiled = compileLayout(std::move(*layout), in.rows->columns(), values, functions);
    if (!compiled) return compiled.status();
    return layOut(*compiled, *in.rows, values, functions);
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
