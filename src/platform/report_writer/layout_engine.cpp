#include "platform/report_writer/layout_engine.h"

#include <cmath>

#include "platform/report_writer/value_format.h"
#include "platform/text/big5_text.h"

namespace go::report {

std::vector<std::string> breakLines(const std::string& s, size_t capacity, size_t maxLines,
                                    bool wrap) {
    std::vector<std::string> out;
    std::string_view rest = s;
    while (out.size() < std::max<size_t>(maxLines, 1)) {
        size_t nl = rest.find('\n');
        std::string_view para = rest.substr(0, nl);
        if (para.ends_with('\r')) para.remove_suffix(1);
        if (!wrap) {
            out.emplace_back(para);
            break;
        }
        do {
            std::string_view piece = text::cutView(para, std::max<size_t>(capacity, 2));
            if (piece.empty() && !para.empty()) piece = para.substr(0, 1);
            out.emplace_back(piece);
            para.remove_prefix(piece.size());
        } while (!para.empty() && out.size() < maxLines);
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    return out;
}

namespace {

class Engine {
public:
    Engine(const CompiledLayout& l, RowSource& rows, const NamedValues& values,
           const FunctionRegistry& functions)
        : m_l(l), m_page(l.layout.page), m_acc(l.aggregates.size(), 0.0) {
        m_ctx.rows = &rows;
        m_ctx.values = &values;
        m_ctx.functions = &functions;
        m_ctx.aggregateValues = &m_acc;
        m_doc.width = m_page.width;
        m_doc.height = m_page.height;
    }

    Result<Document> runReport() {
        RowSource& rows = *m_ctx.rows;
        const size_t levels = m_l.groups.size();
        GO_TRY(rows.first());
        GO_TRY(startPage());
        if (!rows.atEnd()) {
            std::vector<Value> keys;
            GO_TRY(groupKeys(keys));
            for (size_t i = 0; i < levels; ++i) GO_TRY(openGroup(i));
            for (;;) {
                GO_TRY(detail());
                GO_TRY(rows.next());
                if (rows.atEnd()) break;
                std::vector<Value> next;
                GO_TRY(groupKeys(next));
                size_t changed = levels;
                for (size_t i = 0; i < levels && changed == levels; ++i) {
                    if (!(next[i] == keys[i])) changed = i;
                }
                if (changed == levels) continue;
                // Footers belong to the last row of their group: make it current again.
                GO_TRY(rows.previous());
                for (size_t i = levels; i-- > changed;) GO_TRY(closeGroup(i));
                GO_TRY(rows.next());
                keys = std::move(next);
                for (size_t i = changed; i < levels; ++i) GO_TRY(openGroup(i));
            }
            GO_TRY(rows.previous());
            for (size_t i = levels; i-- > 0;) GO_TRY(closeGroup(i));
            GO_TRY(rows.next());
        }
        if (m_l.summary.present) {
            GO_TRY(ensure(m_l.summary.height));
            GO_TRY(place(m_l.summary, "summary"));
        }
        GO_TRY(finishPage());
        return std::move(m_doc);
    }

    Result<Document> runLabels() {
        RowSource& rows = *m_ctx.rows;
        const LabelGrid& g = m_l.layout.label;
        const size_t perPage = static_cast<size_t>(g.columns) * static_cast<size_t>(g.rows);
        GO_TRY(rows.first());
        for (size_t i = 0; !rows.atEnd(); ++i) {
            const size_t onPage = i % perPage;
            if (onPage == 0) {
                m_doc.pages.push_back(Page{static_cast<int>(m_doc.pages.size()) + 1, {}});
                m_ctx.page = m_ctx.groupPage = m_doc.pages.back().number;
            }
            const size_t col = onPage % static_cast<size_t>(g.columns);
            const size_t row = onPage / static_cast<size_t>(g.columns);
            m_x = m_page.left + static_cast<double>(col) * (g.width + g.gapX);
            m_y = m_page.top + static_cast<double>(row) * (g.height + g.gapY);
            GO_TRY(placeAt(m_l.label, "label"));
            GO_TRY(rows.next());
        }
        return std::move(m_doc);
    }

private:
    Status groupKeys(std::vector<Value>& out) {
        out.clear();
        for (const auto& g : m_l.groups) {
            auto v = evaluate(g.key, m_ctx);
            if (!v) return fail("group expression", v.status());
            out.push_back(std::move(*v));
        }
        return Status::ok();
    }

    Status fail(const std::string& where, const Status& s) const {
        return invalid(m_l.layout.file + ": " + where + " on page " + std::to_string(m_ctx.page) +
                       ": " + s.message());
    }

    double bodyBottom() const {
        return m_page.height - m_page.bottom - (m_l.pageFooter.present ? m_l.pageFooter.height : 0);
    }

    // Starts the next page; `groupStart` when a group that starts on a new page opens there,
    // so that the page's headers already count it as the group's first page.
    Status startPage(bool groupStart = false) {
        m_doc.pages.push_back(Page{static_cast<int>(m_doc.pages.size()) + 1, {}});
        m_ctx.page = m_doc.pages.back().number;
        m_ctx.groupPage = groupStart ? 1 : m_ctx.groupPage + 1;
        m_y = m_page.top;
        m_detailOnPage = 0;
        m_contentOnPage = false;
        resetAggregates(AggregateScope::Page, 0);
        if (m_ctx.page == 1 && m_l.title.present) GO_TRY(place(m_l.title, "title"));
        if (m_l.pageHeader.present) GO_TRY(place(m_l.pageHeader, "page_header"));
        return Status::ok();
    }

    Status finishPage() {
        if (!m_l.pageFooter.present) return Status::ok();
        m_y = bodyBottom();
        return place(m_l.pageFooter, "page_footer");
    }

    Status newPage(bool groupStart = false) {
        GO_TRY(finishPage());
        return startPage(groupStart);
    }

    Status ensure(double height) {
        if (m_y + height <= bodyBottom() + 0.001) return Status::ok();
        return newPage();
    }

    Status openGroup(size_t level) {
        const CompiledGroup& g = m_l.groups[level];
        resetAggregates(AggregateScope::Group, level);
        if (g.newPage) {
            if (m_contentOnPage) {
                GO_TRY(newPage(true));
            } else if (m_ctx.groupPage != 1) {
                // The page holds only its headers, made for the group before: make them again
                // as the first page of this group.
                m_doc.pages.pop_back();
                GO_TRY(startPage(true));
            }
        }
        if (!g.header.present) return Status::ok();
        GO_TRY(ensure(g.header.height + m_l.detail.height));
        if (m_l.layout.rowsPerPage > 0 && m_detailOnPage >= m_l.layout.rowsPerPage)
            GO_TRY(newPage());
        GO_TRY(place(g.header, m_l.layout.groups[level].place + ".header"));
        m_contentOnPage = true;
        return Status::ok();
    }

    Status closeGroup(size_t level) {
        const CompiledGroup& g = m_l.groups[level];
        if (!g.footer.present) return Status::ok();
        GO_TRY(ensure(g.footer.height));
        GO_TRY(place(g.footer, m_l.layout.groups[level].place + ".footer"));
        m_contentOnPage = true;
        return Status::ok();
    }

    Status detail() {
        if (m_l.layout.rowsPerPage > 0 && m_detailOnPage >= m_l.layout.rowsPerPage)
            GO_TRY(newPage());
        GO_TRY(ensure(m_l.detail.height));
        // The row's page is settled: its sums and counts include it from here on.
        for (size_t i = 0; i < m_l.aggregates.size(); ++i) {
            const Aggregate& a = m_l.aggregates[i];
            if (a.isCount) {
                m_acc[i] += 1;
                continue;
            }
            auto v = evaluate(a.argument, m_ctx);
            if (!v) return fail("sum", v.status());
            m_acc[i] += v->asNumber();
        }
        GO_TRY(place(m_l.detail, "detail"));
        ++m_detailOnPage;
        m_contentOnPage = true;
        return Status::ok();
    }

    void resetAggregates(AggregateScope scope, size_t level) {
        for (size_t i = 0; i < m_l.aggregates.size(); ++i) {
            const Aggregate& a = m_l.aggregates[i];
            if (a.scope != scope) continue;
            if (scope == AggregateScope::Group && static_cast<size_t>(a.groupLevel) < level)
                continue;
            m_acc[i] = 0;
        }
    }

    Status place(const CompiledBand& band, const std::string& where) {
        m_x = m_page.left;
        GO_TRY(placeAt(band, where));
        m_y += band.height;
        return Status::ok();
    }

    // Places the band's elements with its top left corner at (m_x, m_y).
    Status placeAt(const CompiledBand& band, const std::string& where) {
        Page& page = m_doc.pages.back();
        for (const CompiledElement& ce : band.elements) {
            const Element& e = ce.element;
            PageItem item;
            item.x = m_x + e.x;
            item.y = m_y + e.y;
            item.w = e.w;
            item.h = e.h;
            item.font = e.font;
            item.align = e.align;
            item.lineWidth = e.lineWidth;
            switch (e.kind) {
                case ElementKind::Line:
                    item.kind = ItemKind::Line;
                    item.x2 = m_x + e.x2;
                    item.y2 = m_y + e.y2;
                    break;
                case ElementKind::Box:
                    item.kind = ItemKind::Box;
                    break;
                case ElementKind::Image:
                    item.kind = ItemKind::Image;
                    item.file = e.file.starts_with('/') ? e.file : m_l.layout.folder + "/" + e.file;
                    break;
                case ElementKind::Text:
                case ElementKind::Field: {
                    std::string s = e.text;
                    if (e.kind == ElementKind::Field) {
                        auto v = evaluate(ce.expr, m_ctx);
                        if (!v) return fail(where + " " + e.place, v.status());
                        s = formatValue(*v, e.format);
                    }
                    const size_t capacity =
                        static_cast<size_t>(std::floor(e.w / byteWidthMm(e.font) + 0.001));
                    const size_t maxLines = std::max<size_t>(
                        1, static_cast<size_t>(std::floor(e.h / lineHeightMm(e.font) + 0.001)));
                    item.lines = breakLines(s, capacity, maxLines, e.wrap);
                    break;
                }
            }
            page.items.push_back(std::move(item));
        }
        return Status::ok();
    }

    const CompiledLayout& m_l;
    const PageSetup& m_page;
    std::vector<double> m_acc;
    EvalContext m_ctx;
    Document m_doc;
    double m_x = 0, m_y = 0;
    int m_detailOnPage = 0;
    bool m_contentOnPage = false;
};

}  // namespace

Result<Document> layOut(const CompiledLayout& layout, RowSource& rows, const NamedValues& values,
                        const FunctionRegistry& functions) {
    Engine e(layout, rows, values, functions);
    return layout.layout.kind == LayoutKind::Labels ? e.runLabels() : e.runReport();
}

}  // namespace go::report
