/*
 * Finds logged member changes by number, name or month and hands the result to a report. confirm()
 * picks the criterion: a number or name fills a window of log rows, and closing that window prints
 * them, while a month prints at once. The selection functions work on the rows passed in and build
 * cursors that hold the values as text. The screen keeps the printed cursors as members because
 * the print request points to them. Once closed, the screen ignores further confirmations.
 */
#include "members/change_query.h"

#include <algorithm>
#include <map>

#include "forms/main_table.h"
#include "members/member_numbers.h"
#include "members/member_result_set.h"
#include "platform/expr/value.h"
#include "platform/text/big5_text.h"
#include "platform/text/char_match.h"

namespace go::members {
namespace {

// A column missing from the row reads the same as an empty one.
std::string field(const MemberValues& row, std::string_view name) {
    auto it = row.find(name);
    return it == row.end() ? std::string() : it->second;
}

void byDate(std::vector<ChangeLogRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const ChangeLogRow& a, const ChangeLogRow& b) {
        // Dates are compared as text. This gives time order when the year is right-aligned in
        // three bytes: " 99/12" sorts before "100/01" because a blank is lower than a digit. Rows
        // of the same date keep their log order.
        return a.cdate < b.cdate;
    });
}

xbase::CursorColumn textColumn(const char* name, uint16_t width) {
    return {name, 'C', width, 0, false};
}

}  // namespace

std::vector<ChangeLogRow> changesOfNumber(const std::vector<ChangeLogRow>& log,
                                          std::string_view typed) {
    // The typed text is brought into the form of a membership number first, since the comparison
    // below is exact.
    const std::string number = formMembershipNumber(typed);
    std::vector<ChangeLogRow> rows;
    for (const ChangeLogRow& r : log)
        if (r.indx == number) rows.push_back(r);
    byDate(rows);
    return rows;
}

std::vector<ChangeLogRow> changesOfName(const std::vector<ChangeLogRow>& log,
                                        std::string_view typed) {
    const std::string name = text::trim(typed);
    // confirm() calls this only when the trimmed name is not empty.
    std::vector<ChangeLogRow> rows;
    for (const ChangeLogRow& r : log)
        if (text::beginsWithChars(r.name, name)) rows.push_back(r);
    byDate(rows);
    return rows;
}

std::string changeMonth(std::string_view year, std::string_view month) {
    // The added zero is cut off again when the month already has two digits: "12" becomes "012"
    // and then "12". A year "99" is padded, so the result is " 99/12".
    const std::string m = "0" + text::trim(month);
    return text::padLeft(text::trim(year), 3) + "/" + (m.size() > 2 ? m.substr(m.size() - 2) : m);
}

Result<xbase::Cursor> changeCursor(const std::vector<ChangeLogRow>& rows) {
    xbase::Cursor c("temptst",
                    {textColumn("indx", 4), textColumn("name", 12), textColumn("bname", 30),
                     textColumn("baddr", 50), textColumn("bsep", 20), textColumn("otel", 20),
                     textColumn("cdate", 9)});
    for (const ChangeLogRow& r : rows) {
        // The values must stand in the order of the columns above. A failed append ends the
        // function with that error.
        GO_TRY(
            c.appendRow({expr::textValue(r.indx), expr::textValue(r.name), expr::textValue(r.bname),
                         expr::textValue(r.baddr), expr::textValue(r.bsep), expr::textValue(r.otel),
                         expr::textValue(r.cdate)}));
    }
    c.goTop();
    return c;
}

Result<xbase::Cursor> currentMemberCursor(const std::vector<MemberRow>& members,
                                          std::string_view indx) {
    xbase::Cursor c("temptst1",
                    {textColumn("indx", 4), textColumn("name", 12), textColumn("bname", 30),
                     textColumn("baddr", 50), textColumn("bsep", 20), textColumn("otel", 20),
                     textColumn("inday", 9)});
    for (const MemberRow& m : members) {
        if (field(m.values, "indx") != indx || field(m.values, "del_flag") == "T") continue;
        std::vector<xbase::Cell> cells;
        // Same order as the columns declared above; a change to one list needs the same change in
        // the other.
        for (const char* name : {"indx", "name", "bname", "baddr", "bsep", "otel", "inday"})
            cells.emplace_back(expr::textValue(field(m.values, name)));
        GO_TRY(c.appendRow(std::move(cells)));
    }
    c.goTop();
    return c;
}

Result<xbase::Cursor> membersChangedIn(const std::vector<ChangeLogRow>& log,
                                       const std::vector<MemberRow>& members,
                                       std::string_view month) {
    // Maps a member number to its latest change date within the month. Changes on "100/05/03" and
    // "100/05/20" leave "100/05/20".
    std::map<std::string, std::string> latest;
    for (const ChangeLogRow& r : log) {
        if (!r.cdate.starts_with(month)) continue;
        // A number seen for the first time gets an empty string, which is lower than any date
        // text, so its first date is taken.
        std::string& d = latest[r.indx];
        if (r.cdate > d) d = r.cdate;
    }
    struct Hit {
        // Points into `members` and is used only within this function; the cursor receives the
        // values themselves.
        const MemberRow* member;
        std::string cdate;
    };
    std::vector<Hit> hits;
    for (const MemberRow& m : members) {
        auto it = latest.find(field(m.values, "indx"));
        // Logged numbers that have no member row drop out here, as the loop runs over members and
        // not over the log.
        if (it == latest.end() || field(m.values, "del_flag") == "T") continue;
        hits.push_back({&m, it->second});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& a, const Hit& b) { return a.cdate < b.cdate; });
    std::vector<xbase::CursorColumn> columns;
    // The report takes the usual member columns without `rec` and `year`, and gets the change date
    // as an extra last column.
    for (const xbase::CursorColumn& c : memberResultColumns())
        if (c.name != "rec" && c.name != "year") columns.push_back(c);
    columns.push_back(textColumn("cdate", 9));
    xbase::Cursor c("temptst", columns);
    for (const Hit& h : hits) {
        c.appendBlank();
        for (const xbase::CursorColumn& col : columns) {
            // The change date comes from the log, the other columns from the member's current
            // values.
            const std::string v = col.name == "cdate" ? h.cdate : field(h.member->values, col.name);
            // Member values are held as text, so a logical column is true only for "T"; other
            // columns are set as text.
            if (col.type == 'L') {
                GO_TRY(c.set(col.name, expr::logicalValue(v == "T")));
            } else {
                GO_TRY(c.set(col.name, expr::textValue(v)));
            }
        }
    }
    c.goTop();
    return c;
}

ChangeQueryScreen::ChangeQueryScreen(const MemberSource& source, ui::Dialogs& dialogs,
                                     MemberPrinter& printer)
    : m_source(source), m_dialogs(dialogs), m_printer(printer) {}

void ChangeQueryScreen::setText(Field f, std::string bytes) {
    // Entries are limited to 4, 12, 3 and 2 bytes; the first two equal the widths of `indx` and
    // `name` in the cursors.
    switch (f) {
        case Field::number:
            m_number = text::cut(bytes, 4);
            break;
        case Field::name:
            m_name = text::cut(bytes, 12);
            break;
        case Field::year:
            m_year = text::cut(bytes, 3);
            break;
        case Field::month:
            m_month = text::cut(bytes, 2);
            break;
    }
}

const std::string& ChangeQueryScreen::text(Field f) const {
    switch (f) {
        case Field::number:
            return m_number;
        case Field::name:
            return m_name;
        case Field::year:
            return m_year;
        case Field::month:
            return m_month;
    }
    return m_number;
}

// Yes keeps the screen open and returns the focus to the number; no closes it. In both cases
// confirm() stops after this call.
bool ChangeQueryScreen::notFoundGoesOn() {
    if (m_dialogs.askYesNo("＊　查無相關資料,是否繼續?　＊", "找不到記錄", ui::Icon::Question)) {
        m_focus = Field::number;
        return true;
    }
    m_closed = true;
    return false;
}

void ChangeQueryScreen::confirm() {
    // While the window is open a second confirmation must not replace the rows it shows.
    if (m_closed || m_windowOpen) return;
    const std::vector<ChangeLogRow> log = m_source.changeLog();
    if (!text::trim(m_number).empty() || !text::trim(m_name).empty()) {
        // Entries of blanks count as empty, and a number takes precedence over a name.
        m_rows = !text::trim(m_number).empty() ? changesOfNumber(log, m_number)
                                               : changesOfName(log, m_name);
        if (m_rows.empty()) {
            notFoundGoesOn();
            return;
        }
        // The window opens only with at least one row and starts on the first. printChanges()
        // relies on this when it reads the current and the last row.
        m_windowOpen = true;
        m_windowRow = 0;
        return;
    }
    // With all four entries blank nothing happens and the screen stays open.
    if (text::trim(m_year).empty() && text::trim(m_month).empty()) return;
    Result<xbase::Cursor> changed =
        membersChangedIn(log, m_source.members(), changeMonth(m_year, m_month));
    if (!forms::succeeded(changed.status(), m_dialogs)) return;
    if (changed->rowCount() == 0) {
        notFoundGoesOn();
        return;
    }
    // Moved into the member before its address goes into the request, because lastPrint() still
    // offers the request after this function has returned and a local cursor would be gone.
    m_changes = std::move(*changed);
    m_lastPrint =
        PrintRequest{"mprnbak1", false, &m_changes, {{"orvel", expr::textValue(m_association)}}};
    // Set before printing, so the screen is closed even when the report fails.
    m_closed = true;
    (void)forms::succeeded(m_printer.print(*m_lastPrint), m_dialogs);
}

void ChangeQueryScreen::selectWindowRow(size_t row) {
    // An index outside the rows is ignored, which keeps the current row valid for printChanges().
    if (row < m_rows.size()) m_windowRow = row;
}

void ChangeQueryScreen::closeWindow() {
    // A repeated call does nothing, so one opened window leads to one report.
    if (!m_windowOpen) return;
    m_windowOpen = false;
    printChanges();
}

void ChangeQueryScreen::printChanges() {
    // A search by name can bring rows of several members. All of them go into this cursor, while
    // the current data is taken only for the member of the selected row.
    Result<xbase::Cursor> changes = changeCursor(m_rows);
    Result<xbase::Cursor> current =
        currentMemberCursor(m_source.members(), m_rows[m_windowRow].indx);
    // Comes before the error checks, so the screen also closes when a cursor could not be built.
    m_closed = true;
    if (!forms::succeeded(changes.status(), m_dialogs) ||
        !forms::succeeded(current.status(), m_dialogs))
        return;
    // Both cursors are stored before the request takes their addresses. The rows are sorted by
    // date, which is why the last one supplies the latest change.
    m_changes = std::move(*changes);
    m_current = std::move(*current);
    // now_date is the latest change; temptst1 goes beside the rows.
    m_lastPrint = PrintRequest{"mprnbak",
                               false,
                               &m_changes,
                               {{"now_date", expr::textValue(m_rows.back().cdate)},
                                {"orvel", expr::textValue(m_association)}},
                               &m_current};
    (void)forms::succeeded(m_printer.print(*m_lastPrint), m_dialogs);
}

void ChangeQueryScreen::cancel() {
    m_closed = true;
}

}  // namespace go::members
