#pragma once
// The one layout pass: walks the cursor from its first row, places the bands of a report (or the
// labels of a label layout) onto pages and evaluates every expression there, once per printed
// band, with the page the band prints on. Functions called from fields run exactly once per
// printed row, in print order, with the row current. The cursor ends past its last row.
//
// Page breaking: a page starts with the title (first page only) and the page header; the page
// footer stands at the foot of every page. A detail row goes onto the next page when it does not
// fit or when the page already has the layout's rows per page. A group header is kept with the
// first row of its group; a group marked new_page starts a new page unless the page has nothing
// but its headers yet. The summary follows the last group footer, on a new page if it does not
// fit. An empty cursor gives one page with the title, headers, footer and summary.

#include "platform/base/status.h"
#include "platform/report_writer/compiled_layout.h"
#include "platform/report_writer/document.h"
#include "platform/report_writer/functions.h"
#include "platform/report_writer/row_source.h"

namespace go::report {

// Fails with the first evaluation fault, naming the file, the element and the row.
Result<Document> layOut(const CompiledLayout& layout, RowSource& rows, const NamedValues& values,
                        const FunctionRegistry& functions);

// Text broken into lines of at most `capacity` bytes, each cut on a whole character, at most
// `maxLines` lines; "\n" and "\r\n" also break. With wrap false only the first line, uncut.
std::vector<std::string> breakLines(const std::string& text, size_t capacity, size_t maxLines,
                                    bool wrap);

}  // namespace go::report
