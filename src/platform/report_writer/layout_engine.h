#pragma once
// The one layout pass: walks the cursor from its first row, places the bands of a report (or the
// labels of a label layout) onto pages and evaluates every expression there, once per printed
// band, with the page the band prints on. Functions called from fields run exactly once per
// printed row, in print order, with the row current. The cursor ends past its last row.
//
// Page breaking: a page starts with the title (first page only) and the page header; the page
// footer stands at the foot of every page; its fields read the last row printed on that page. A
// detail row goes onto the next page when it does not fit or when the page already has the layout's
// rows per page, or with the footers of the groups it ends when they would not follow it on its
// page. A band with wrapping fields grows to hold them, except the page footer and the bands of a
// layout with rows per page, which keep their heights; text that does not fit is cut on a whole
// character and listed in the document's cuts. A group header is kept with the first row of its
// group, and printed again on the pages its group goes on to when the group says repeat_header; a
// group marked new_page starts a new page unless the page has nothing but its headers yet. The
// summary follows the last group footer, on a new page if it does not fit. An empty cursor gives
// one page with the title, headers, footer and summary.

#include <string>

#include "platform/base/status.h"
#include "platform/report_writer/compiled_layout.h"
#include "platform/report_writer/document.h"
#include "platform/report_writer/functions.h"
#include "platform/report_writer/row_source.h"

namespace go::report {

struct LayoutOptions {
    std::string today;      // what date() gives, YYYYMMDD
    int pageCount = 0;      // pages(); set by layOut itself
    bool counting = false;  // the first pass of a layout that prints pages()
};

// Fails with the first evaluation fault, naming the file, the element and the row. A layout
// that prints pages() is laid out twice: the first pass counts the pages (its functions are
// told, and its writes dropped).
Result<Document> layOut(const CompiledLayout& layout, RowSource& rows, const NamedValues& values,
                        const FunctionRegistry& functions, const LayoutOptions& options = {});

}  // namespace go::report
