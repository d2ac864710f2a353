/*
 * Finds a layout file and gathers what the report writer needs to run it. The file is looked up
 * first, so a missing layout returns before any cursor is touched.
 */
#include "members/member_printing.h"

#include "ledger_reports/amount_text.h"

namespace go::members {

std::string layoutFileName(const PrintRequest& request) {
    return request.layout + (request.label ? ".lbl.json" : ".rpt.json");
}

Result<std::string> findLayout(FileSystem& fs, const std::string& dir,
                               const PrintRequest& request) {
    const std::string name = layoutFileName(request);
    std::string path = findIgnoringCase(fs, dir, name);
    if (path.empty()) return notFound("找不到報表格式檔 " + name);
    return path;
}

Result<std::unique_ptr<LayoutRun>> prepareRun(FileSystem& fs, const std::string& dir,
                                              const PrintRequest& request,
                                              const data::Clock* clock) {
    Result<std::string> path = findLayout(fs, dir, request);
    if (!path) return path.status();
    // The run lives on the heap because input points at its other members; moving the unique_ptr
    // leaves those addresses as they are. The request's cursor must not be null, and the cursor
    // and fs must outlive the run.
    auto run = std::make_unique<LayoutRun>(*request.cursor);
    ledger_reports::registerAmountText(run->functions);
    for (const auto& [name, value] : request.values) run->values.set(name, report::Value(value));
    if (xbase::Cursor* side = request.side) {
        // The side values come from the first row, so the cursor is moved there, and its earlier
        // position is lost.
        side->goTop();
        report::CursorRowSource sideRows(*side);
        GO_TRY(report::setCursorValues(run->values, side->name(), sideRows));
    }
    run->input.layoutPath = *path;
    run->input.rows = &run->rows;
    run->input.values = &run->values;
    run->input.functions = &run->functions;
    run->input.fs = &fs;
    run->input.dataDirectory = dir;
    if (clock != nullptr) run->input.today = data::compactDate(clock->today());
    return run;
}

}  // namespace go::members
