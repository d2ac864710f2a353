#include "platform/report_writer/layout_engine.h"

#include <cmath>
#include <optional>

#include "platform/report_writer/band_items.h"
#include "platform/report_writer/value_format.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::report {
namespace {

// What a band holds once its growing fields are evaluated: its height and, per element, the
// fitted text already made (fields that wrap in a band that grows) and whether it shows.
struct Measured {
    double height = 0;
    std::vector<std::optional<FittedText>> texts;
    std::vector<std::string> wholes;  // the text each fitted one was made from
    std::vector<signed char> shown;   // -1 not yet known, 0 hidden, 1 shown
    bool readsPage = false;           // something measured depends on the page
};

class Engine {
public:
    Engine(const CompiledLayout& l, RowSource& rows, const NamedValues& values,
           const FunctionRegistry& functions, const LayoutOptions& options)
        : m_l(l),
          m_page(l.layout.page),
          m_acc(l.aggregates.size(), 0.0),
          m_fixed(l.layout.rowsPerPage > 0) {
        m_ctx.rows = &rows;
        m_ctx.values = &values;
        m_ctx.functions = &functions;
        m_ctx.aggregateValues = &m_acc;
        m_ctx.today = options.today;
        m_ctx.pageCount = options.pageCount;
        m_ctx.counting = options.counting;
        m_ctx.writes = &m_doc.writes;
        m_doc.width = m_page.width;
        m_doc.height = m_page.height;
        m_doc.offsetX = m_page.offsetX;
        m_doc.offsetY = m_page.offsetY;
    }

    Result<Document> runReport() {
        RowSource& rows = *m_ctx.rows;
        const size_t levels = m_l.groups.size();
        GO_TRY(moveFirst());
        GO_TRY(startPage());
        if (!rows.atEnd()) {
            std::vector<Value> keys;
            GO_TRY(keysAhead(1, keys));
            for (size_t i = 0; i < levels; ++i) GO_TRY(openGroup(i));
            while (levels == 0) {
                GO_TRY(detail(0));
                GO_TRY(moveNext());
                if (rows.atEnd()) break;
            }
            while (levels > 0) {
                // Look at the next row's keys first, so the footers that follow this row are
                // known and kept on its page.
                std::vector<Value> next;
                size_t changed = levels;
                GO_TRY(moveNext());
                const bool last = rows.atEnd();
                if (!last) {
                    GO_TRY(keysAhead(2, next));
                    for (size_t i = 0; i < levels && changed == levels; ++i)
                        if (!(next[i] == keys[i])) changed = i;
                } else {
                    changed = 0;
                }
                GO_TRY(movePrevious());
                GO_TRY(detail(footersFrom(changed)));
                for (size_t i = levels; i-- > changed;) GO_TRY(closeGroup(i));
                GO_TRY(moveNext());
                if (last) break;
                if (changed == levels) continue;
                keys = std::move(next);
                for (size_t i = changed; i < levels; ++i) GO_TRY(openGroup(i));
            }
        }
        // What follows columns starts below the longest of them.
        if (m_l.layout.columns > 1) m_y = std::max(m_y, m_columnsBottom);
        if (m_l.summary.present) {
            Measured m;
            GO_TRY(measure(m_l.summary, "summary", m));
            GO_TRY(ensure(m.height));
            GO_TRY(put(m_l.summary, "summary", m));
        }
        GO_TRY(finishPage());
        return std::move(m_doc);
    }

    Result<Document> runLabels() {
        RowSource& rows = *m_ctx.rows;
        const LabelGrid& g = m_l.layout.label;
        const size_t perPage = static_cast<size_t>(g.columns) * static_cast<size_t>(g.rows);
        m_fixed = true;  // a label never grows
        GO_TRY(rows.first());
        for (size_t i = 0; !rows.atEnd(); ++i) {
            const size_t onPage = i % perPage;
            if (onPage == 0) {
                m_doc.pages.push_back(Page{static_cast<int>(m_doc.pages.size()) + 1, {}});
                m_ctx.page = m_ctx.groupPage = m_doc.pages.back().number;
            }
            ++m_rowNumber;
            const size_t col = onPage % static_cast<size_t>(g.columns);
            const size_t row = onPage / static_cast<size_t>(g.columns);
            m_x = m_page.left + static_cast<double>(col) * (g.width + g.gapX);
            m_y = m_page.top + static_cast<double>(row) * (g.height + g.gapY);
            Measured m;
            GO_TRY(measure(m_l.label, "label", m));
            GO_TRY(putAt(m_l.label, "label", m));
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

    // The group keys of the current row, `ahead` rows after the last one placed (the next row
    // is looked at before the one before it is placed), so that a fault names that row.
    Status keysAhead(size_t ahead, std::vector<Value>& out) {
        m_rowNumber += ahead;
        Status s = groupKeys(out);
        m_rowNumber -= ahead;
        return s;
    }

    // Names the page and the row: its place in the print order, its record number and key.
    Status fail(const std::string& where, const Status& s) const {
        std::string at = " on page " + std::to_string(m_ctx.page);
        if (m_rowNumber > 0 && !m_ctx.rows->atEnd()) {
            at += ", row " + std::to_string(m_rowNumber);
            const std::string about = describeRow(*m_ctx.rows);
            if (!about.empty()) at += " (" + about + ")";
        }
        return invalid(m_l.layout.file + ": " + where + at + ": " + s.message());
    }

    double bodyBottom() const {
        return m_page.height - m_page.bottom - (m_l.pageFooter.present ? m_l.pageFooter.height : 0);
    }

    // The room a band may take: from the top of a page's body (below its headers) to the foot.
    double roomOnFreshPage() const { return bodyBottom() - m_bodyTop; }

    double footersFrom(size_t level) const {
        double h = 0;
        for (size_t i = level; i < m_l.groups.size(); ++i)
            if (m_l.groups[i].footer.present) h += m_l.groups[i].footer.height;
        return h;
    }

    // Starts the next page; `groupStart` when a group that starts on a new page opens there,
    // so that the page's headers already count it as the group's first page. The headers of
    // the groups still open that repeat are printed again below the page header.
    Status startPage(bool groupStart = false) {
        m_doc.pages.push_back(Page{static_cast<int>(m_doc.pages.size()) + 1, {}});
        m_ctx.page = m_doc.pages.back().number;
        m_ctx.groupPage = groupStart ? 1 : m_ctx.groupPage + 1;
        m_y = m_page.top;
        m_detailOnPage = 0;
        m_contentOnPage = false;
        resetAggregates(AggregateScope::Page, 0);
        m_bodyTop = m_page.top;
        if (m_ctx.page == 1 && m_l.title.present) GO_TRY(place(m_l.title, "title"));
        if (m_l.pageHeader.present) GO_TRY(place(m_l.pageHeader, "page_header"));
        m_bodyTop = m_y;
        m_column = 0;
        m_columnsBottom = m_y;
        for (size_t i = 0; i < m_openLevels; ++i) {
            if (!m_l.layout.groups[i].repeatHeader || !m_l.groups[i].header.present) continue;
            GO_TRY(place(m_l.groups[i].header, m_l.layout.groups[i].place + ".header"));
        }
        return Status::ok();
    }

    Status finishPage() {
        if (!m_l.pageFooter.present) return Status::ok();
        m_y = bodyBottom();
        // The footer's fields read the last row printed so far: the walk may already stand on
        // the next row (a new page is started for it) or past the last one (the last page).
        const long back = m_lastPrinted < 0 ? 0 : m_current - m_lastPrinted;
        for (long i = 0; i < back; ++i) GO_TRY(m_ctx.rows->previous());
        // The page footer stands in its fixed room at the foot of the page: it never grows.
        Measured m;
        Status s = measure(m_l.pageFooter, "page_footer", m, false);
        if (s) s = put(m_l.pageFooter, "page_footer", m);
        for (long i = 0; i < back; ++i) GO_TRY(m_ctx.rows->next());
        return s;
    }

    // The walk's moves, counted so that the footer can find the last row printed.
    Status moveFirst() {
        m_current = 0;
        return m_ctx.rows->first();
    }
    Status moveNext() {
        ++m_current;
        return m_ctx.rows->next();
    }
    Status movePrevious() {
        --m_current;
        return m_ctx.rows->previous();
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
        m_openLevels = level;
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
        m_openLevels = level + 1;
        if (!g.header.present) return Status::ok();
        const std::string where = m_l.layout.groups[level].place + ".header";
        if (m_l.layout.rowsPerPage > 0 && m_detailOnPage >= m_l.layout.rowsPerPage) {
            m_openLevels = level;
            GO_TRY(newPage());
            m_openLevels = level + 1;
        }
        Measured m;
        GO_TRY(measure(g.header, where, m));
        // The header is kept with the first row of its group.
        if (m_y + m.height + m_l.detail.height > bodyBottom() + 0.001) {
            m_openLevels = level;
            GO_TRY(newPage());
            m_openLevels = level + 1;
            if (m.readsPage) GO_TRY(measure(g.header, where, m));
        }
        GO_TRY(put(g.header, where, m));
        m_contentOnPage = true;
        return Status::ok();
    }

    Status closeGroup(size_t level) {
        const CompiledGroup& g = m_l.groups[level];
        m_openLevels = level + 1;
        if (g.footer.present) {
            const std::string where = m_l.layout.groups[level].place + ".footer";
            Measured m;
            GO_TRY(measure(g.footer, where, m));
            GO_TRY(ensure(m.height));
            GO_TRY(put(g.footer, where, m));
            m_contentOnPage = true;
        }
        m_openLevels = level;
        return Status::ok();
    }

    // Places the current row's detail band; `footerRoom` is the height of the group footers
    // that follow it, which stay on its page.
    Status detail(double footerRoom) {
        ++m_rowNumber;
        if (m_l.layout.rowsPerPage > 0 && m_detailOnPage >= m_l.layout.rowsPerPage)
            GO_TRY(newPage());
        Measured m;
        GO_TRY(measure(m_l.detail, "detail", m));
        const bool fitsWithFooters = m.height + footerRoom <= roomOnFreshPage() + 0.001;
        if (m_y + m.height + (fitsWithFooters ? footerRoom : 0) > bodyBottom() + 0.001) {
            if (m_column + 1 < m_l.layout.columns) {
                // The next column, from the top of the page's body.
                ++m_column;
                m_columnsBottom = std::max(m_columnsBottom, m_y);
                m_y = m_bodyTop;
            } else {
                GO_TRY(newPage());
                if (m.readsPage) GO_TRY(measure(m_l.detail, "detail", m));
            }
        }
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
        const double columnStep =
            (m_page.contentWidth() + m_l.layout.columnGap) / m_l.layout.columns;
        GO_TRY(put(m_l.detail, "detail", m, m_column * columnStep));
        m_lastPrinted = m_current;
        m_columnsBottom = std::max(m_columnsBottom, m_y);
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

    // Measures and places a band where the page stands (title, headers, footers).
    Status place(const CompiledBand& band, const std::string& where) {
        Measured m;
        GO_TRY(measure(band, where, m));
        return put(band, where, m);
    }

    Status shows(const CompiledElement& ce, const std::string& where, signed char& shown) {
        if (shown >= 0) return Status::ok();
        shown = 1;
        if (!ce.when.isSet()) return Status::ok();
        auto v = evaluate(ce.when, m_ctx);
        if (!v) return fail(where + " " + ce.element.place + ".when", v.status());
        shown = v->asLogical() ? 1 : 0;
        return Status::ok();
    }

    Status textOf(const CompiledElement& ce, const std::string& where, std::string& out) {
        const Element& e = ce.element;
        if (e.kind != ElementKind::Field) {
            out = e.text;
            return Status::ok();
        }
        auto v = evaluate(ce.expr, m_ctx);
        if (!v) return fail(where + " " + e.place, v.status());
        out = formatValue(*v, e.format);
        return Status::ok();
    }

    // Evaluates the fields that wrap in a band that may grow, and so its height. A band grows
    // to hold its longest wrapped field, never past the room of a fresh page; what still does
    // not fit is cut and reported. A layout with fixed rows per page keeps every band's height.
    Status measure(const CompiledBand& band, const std::string& where, Measured& m,
                   bool canGrow = true) {
        m.height = band.height;
        m.readsPage = false;
        m.texts.assign(band.elements.size(), std::nullopt);
        m.wholes.assign(band.elements.size(), std::string());
        m.shown.assign(band.elements.size(), -1);
        if (m_fixed || !canGrow) return Status::ok();
        const double room = std::max(band.height, roomOnFreshPage());
        for (size_t i = 0; i < band.elements.size(); ++i) {
            const CompiledElement& ce = band.elements[i];
            const Element& e = ce.element;
            // Vertical text keeps its box: what does not fit down is cut and reported.
            if (!e.wrap || e.vertical ||
                (e.kind != ElementKind::Field && e.kind != ElementKind::Text))
                continue;
            GO_TRY(shows(ce, where, m.shown[i]));
            if (!m.shown[i]) continue;
            std::string s;
            GO_TRY(textOf(ce, where, s));
            const double lh = lineHeightMm(e.font);
            const size_t most = linesIn(room - band.height + e.h, e.font);
            FittedText fitted = fitText(s, capacityOf(e), most, true);
            const double need = static_cast<double>(fitted.lines.size()) * lh;
            m.height = std::max(m.height, band.height + need - e.h);
            m.readsPage = m.readsPage || ce.expr.readsPage() || ce.when.readsPage();
            m.texts[i] = std::move(fitted);
            m.wholes[i] = std::move(s);
        }
        return Status::ok();
    }

    Status put(const CompiledBand& band, const std::string& where, Measured& m, double dx = 0) {
        m_x = m_page.left + dx;
        GO_TRY(putAt(band, where, m));
        m_y += m.height;
        return Status::ok();
    }

    // Places the band's elements with its top left corner at (m_x, m_y).
    Status putAt(const CompiledBand& band, const std::string& where, Measured& m) {
        Page& page = m_doc.pages.back();
        for (size_t i = 0; i < band.elements.size(); ++i) {
            const CompiledElement& ce = band.elements[i];
            const Element& e = ce.element;
            GO_TRY(shows(ce, where, m.shown[i]));
            if (!m.shown[i]) continue;
            PageItem item = itemAt(e, m_x, m_y, m_l.layout.folder);
            stretch(item, e, band.height, m.height - band.height);
            if (item.kind == ItemKind::Text) {
                if (!m.texts[i]) {
                    GO_TRY(textOf(ce, where, m.wholes[i]));
                    m.texts[i] = fitText(m.wholes[i], capacityOf(e), linesIn(e.h, e.font), e.wrap);
                }
                if (m.texts[i]->cut) noteCut(where + " " + e.place, m.wholes[i], m.texts[i]->lines);
                item.lines = std::move(m.texts[i]->lines);
                item.h =
                    std::max(item.h, static_cast<double>(item.lines.size()) * lineHeightMm(e.font));
            }
            page.items.push_back(std::move(item));
        }
        return Status::ok();
    }

    void noteCut(const std::string& place, const std::string& whole,
                 const std::vector<std::string>& lines) {
        CutText cut;
        cut.page = m_ctx.page;
        cut.record = m_ctx.rows->atEnd() ? 0 : m_ctx.rows->recordNumber();
        cut.place = place;
        for (const auto& line : lines) cut.printed += line;
        cut.whole = whole;
        m_doc.cuts.push_back(std::move(cut));
    }

    const CompiledLayout& m_l;
    const PageSetup& m_page;
    std::vector<double> m_acc;
    bool m_fixed = false;
    EvalContext m_ctx;
    Document m_doc;
    double m_x = 0, m_y = 0;
    double m_bodyTop = 0;
    int m_detailOnPage = 0;
    int m_column = 0;            // the column of a report in columns the rows go down now
    double m_columnsBottom = 0;  // the foot of the longest column on the page
    size_t m_rowNumber = 0;      // the rows placed so far, the current one included
    long m_current = 0;          // where the walk stands: rows from the first
    long m_lastPrinted = -1;     // the last row whose detail band was placed, -1 for none
    size_t m_openLevels = 0;     // the groups whose header has printed and footer not yet
    bool m_contentOnPage = false;
};

Result<Document> onePass(const CompiledLayout& layout, RowSource& rows, const NamedValues& values,
                         const FunctionRegistry& functions, const LayoutOptions& options) {
    Engine e(layout, rows, values, functions, options);
    return layout.layout.kind == LayoutKind::Labels ? e.runLabels() : e.runReport();
}

}  // namespace

Result<Document> layOut(const CompiledLayout& layout, RowSource& rows, const NamedValues& values,
                        const FunctionRegistry& functions, const LayoutOptions& options) {
    if (!layout.usesPageCount) return onePass(layout, rows, values, functions, options);
    // pages() needs the count: a first pass counts the pages and its writes are dropped.
    LayoutOptions counting = options;
    counting.counting = true;
    counting.pageCount = 0;
    auto first = onePass(layout, rows, values, functions, counting);
    if (!first) return first.status();
    LayoutOptions real = options;
    real.pageCount = static_cast<int>(first->pages.size());
    return onePass(layout, rows, values, functions, real);
}

}  // namespace go::report
