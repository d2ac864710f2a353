#pragma once
// A layout bound to its data: every field and group expression compiled against the cursor's
// columns, the named values in force and the registered functions. Compiling is the last check
// before a run; a fault names the file, the element and the place in the expression. A count of
// rows per page named by a value is read from that value here, and checked against the page.

#include <vector>

#include "platform/base/status.h"
#include "platform/report_writer/expression.h"
#include "platform/report_writer/functions.h"
#include "platform/report_writer/layout.h"
#include "platform/report_writer/row_source.h"

namespace go::report {

struct CompiledElement {
    Element element;
    Expr expr;  // field elements
    Expr when;  // unset: always printed
};

struct CompiledBand {
    bool present = false;
    double height = 0;
    std::vector<CompiledElement> elements;
};

struct CompiledGroup {
    Expr key;
    bool newPage = false;
    CompiledBand header, footer;
};

struct CompiledLayout {
    Layout layout;
    CompiledBand title, pageHeader, detail, pageFooter, summary, label;
    std::vector<CompiledGroup> groups;
    std::vector<Aggregate> aggregates;
    bool usesPageCount = false;  // some expression prints pages()
};

Result<CompiledLayout> compileLayout(Layout layout, const std::vector<Column>& columns,
                                     const NamedValues& values, const FunctionRegistry& functions);

}  // namespace go::report
