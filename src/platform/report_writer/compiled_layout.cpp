/*
 * Compiles a layout's expressions against the given columns, values and functions, so that faults
 * are reported with the layout's file and the place in it. compileLayout first settles the rows
 * per page, then passes each band through one Compiler, which collects the aggregates in the
 * result and notes whether any expression reads the page count. The first failure ends the work.
 */
#include "platform/report_writer/compiled_layout.h"

#include "platform/report_writer/layout_file.h"
#include "platform/report_writer/value_format.h"

namespace go::report {
namespace {

class Compiler {
public:
    Compiler(const Layout& l, const std::vector<Column>& columns, const NamedValues& values,
             const FunctionRegistry& functions, std::vector<Aggregate>& aggregates)
        : m_layout(l) {
        m_scope.columns = &columns;
        m_scope.values = &values;
        m_scope.functions = &functions;
        m_scope.aggregates = &aggregates;
    }

    Result<Expr> expr(const std::string& source, const std::string& place, int groupLevel) {
        // Works on a copy of the scope, so the group level of one expression does not carry over
        // to the next.
        CompileScope scope = m_scope;
        scope.groupLevel = groupLevel;
        auto e = compileExpr(source, scope);
        if (!e) return invalid(m_layout.file + ": " + place + ": " + e.status().message());
        usesPageCount = usesPageCount || e->readsPageCount();
        return e;
    }

    Status band(const Band& b, int groupLevel, CompiledBand& out) {
        out.present = b.present;
        out.height = b.height;
        for (const Element& el : b.elements) {
            CompiledElement ce{el, {}, {}};
            if (el.kind == ElementKind::Field) {
                auto e = expr(el.expr, el.place + ".expr", groupLevel);
                if (!e) return e.status();
                ce.expr = std::move(*e);
                Status f = checkFormat(el.format);
                if (!f) return invalid(m_layout.file + ": " + el.place + ".format: " + f.message());
            }
            if (!el.when.empty()) {
                auto w = expr(el.when, el.place + ".when", groupLevel);
                if (!w) return w.status();
                // An expression of type Null is accepted as a condition besides a logical one.
                if (w->type() != ValueType::Logical && w->type() != ValueType::Null)
                    return invalid(m_layout.file + ": " + el.place +
                                   ".when: a logical expression is needed");
                ce.when = std::move(*w);
            }
            out.elements.push_back(std::move(ce));
        }
        return Status::ok();
    }

    bool usesPageCount = false;

private:
    const Layout& m_layout;
    CompileScope m_scope;
};

}  // namespace

Result<CompiledLayout> compileLayout(Layout layout, const std::vector<Column>& columns,
                                     const NamedValues& values, const FunctionRegistry& functions) {
    if (!layout.rowsPerPageName.empty()) {
        const Value* n = values.find(layout.rowsPerPageName);
        // The range is tested before the conversion to int, so a huge number is refused without
        // being converted. 25 passes; 25.5 becomes 25, differs, and is refused.
        if (!n || n->type() != ValueType::Number || n->asNumber() < 1 || n->asNumber() > 10000 ||
            n->asNumber() != static_cast<int>(n->asNumber()))
            return invalid(layout.file + ": rows_per_page: the value '" + layout.rowsPerPageName +
                           "' is not a whole number of rows from 1 to 10000");
        layout.rowsPerPage = static_cast<int>(n->asNumber());
        // The row count is known only now, so whether the report fits is checked with it here.
        GO_TRY(checkReportFits(layout));
    }
    CompiledLayout out;
    Compiler c(layout, columns, values, functions, out.aggregates);
    // Groups count from 0 at the outside: three groups give 2, none gives -1, the level also used
    // for bands outside the groups.
    const int innermost = static_cast<int>(layout.groups.size()) - 1;
    if (layout.kind == LayoutKind::Labels) {
        GO_TRY(c.band(layout.labelBand, -1, out.label));
    } else {
        GO_TRY(c.band(layout.title, -1, out.title));
        GO_TRY(c.band(layout.pageHeader, -1, out.pageHeader));
        GO_TRY(c.band(layout.detail, innermost, out.detail));
        GO_TRY(c.band(layout.pageFooter, -1, out.pageFooter));
        GO_TRY(c.band(layout.summary, -1, out.summary));
        for (size_t i = 0; i < layout.groups.size(); ++i) {
            const Group& g = layout.groups[i];
            CompiledGroup cg;
            cg.newPage = g.newPage;
            // The key is compiled at level -1, outside the groups, while the header and footer get
            // the group's own index.
            auto key = c.expr(g.expr, g.place + ".expr", -1);
            if (!key) return key.status();
            cg.key = std::move(*key);
            GO_TRY(c.band(g.header, static_cast<int>(i), cg.header));
            GO_TRY(c.band(g.footer, static_cast<int>(i), cg.footer));
            out.groups.push_back(std::move(cg));
        }
    }
    out.usesPageCount = c.usesPageCount;
    // Must come last: the compiler holds a reference to `layout`, and the bands and groups above
    // are read from it.
    out.layout = std::move(layout);
    return out;
}

}  // namespace go::report
