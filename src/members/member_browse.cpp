/*
 * Holds one result set of members and turns the user's choices into prints of it. A choice builds
 * a separate cursor of rows, picks a layout and hands both to print(), which adds the values
 * shared by all layouts and calls the printer. The row the user stands on is kept in m_row, apart
 * from the set's own position, because copying rows for a print moves that position back to the
 * top. end() uses m_row to tell the member screen where to go.
 */
#include "members/member_browse.h"

#include "forms/main_table.h"
#include "members/member_browse_rows.h"
#include "platform/expr/value.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::members {
namespace {

xbase::Value big5Text(const std::string& utf8) {
    return expr::textValue(text::encodeFromUtf8(utf8));
}

}  // namespace

MemberBrowse::MemberBrowse(BrowseServices services, xbase::Cursor set, std::string title,
                           ReportYears years, int thisYear)
    : m_s(std::move(services)),
      m_set(std::move(set)),
      m_title(std::move(title)),
      m_years(years),
      m_thisYear(thisYear) {
    m_set.goTop();
}

std::string MemberBrowse::caption() const {
    return "會員資料瀏覽-->總筆數：[ " + std::to_string(m_set.rowCount()) + " ] 筆";
}

const std::vector<std::string>& MemberBrowse::headings() {
    static const std::vector<std::string> kHeadings = {
        "會籍",       "姓名",     "入會日期", "出生日",     "身分證號碼", "通訊地址", "電話",
        "傳真",       "戶籍地址", "商號名稱", "業別",       "執業地址",   "執業電話", "Email",
        "大哥大",     "許可執照", "日期",     "畢業學校",   "畢業證書字", "號",       "日期",
        "及格證書字", "號",       "日期",     "職業證書字", "號",         "日期",     "備註"};
    return kHeadings;
}

void MemberBrowse::select(size_t row) {
    // An index past the end is ignored, so select(0) on an empty set changes nothing.
    if (row >= m_set.rowCount()) return;
    m_row = row;
    if (!m_set.gotoRow(row)) return;
}

void MemberBrowse::chooseThisYear() {
    m_nextYear = false;
    m_years = ReportYears::from(m_thisYear);
}

void MemberBrowse::chooseNextYear() {
    m_nextYear = true;
    // Counted from m_thisYear and not from the years shown, so choosing next year twice still
    // moves on by one year only.
    m_years = ReportYears::from(m_thisYear + 1);
}

void MemberBrowse::showRosterOptions() {
    m_options = Options::Roster;
}
void MemberBrowse::showLabelOptions() {
    m_options = Options::Label;
}
void MemberBrowse::showSimpleOptions() {
    m_options = Options::Simple;
}

void MemberBrowse::chooseOption(int n) {
    const Options shown = m_options;
    // The list is closed before the choice is acted on, so it is gone after a cancel or a failed
    // print as well. The kind shown must be saved first, since it decides what the number means.
    m_options = Options::None;
    switch (shown) {
        case Options::Roster:
            return chooseRoster(n);
        case Options::Label:
            return chooseLabel(n);
        case Options::Simple:
            return chooseSimple(n);
        case Options::None:
            return;
    }
}

std::vector<std::pair<std::string, xbase::Value>> MemberBrowse::yearValues() const {
    return {{"tyear1", expr::numberValue(m_years.tyear1)},
            {"tyear2", expr::numberValue(m_years.tyear2)},
            {"tyear3", expr::numberValue(m_years.tyear3)}};
}

bool MemberBrowse::print(const std::string& layout, xbase::Cursor rows,
                         std::vector<std::pair<std::string, xbase::Value>> values, bool label) {
    for (auto& v : yearValues()) values.push_back(std::move(v));
    values.emplace_back("orvel", expr::textValue(m_s.association));
    // The request points at m_printRows, so the rows are moved into the member before it is built.
    // They stay readable through lastPrint() until the next print replaces them, and the pointer
    // holds only while this browse stays at the same address.
    m_printRows = std::move(rows);
    m_printRows.goTop();
    m_lastPrint = PrintRequest{layout, label, &m_printRows, std::move(values)};
    return forms::succeeded(m_s.printer.print(*m_lastPrint), m_s.dialogs);
}

Result<xbase::Cursor> MemberBrowse::rosterRows(int option) {
    // Option 2 takes every member and needs no income dates; the other options go through the
    // filter below.
    if (option == 2) return copyRows(m_set, "mrpt");
    Result<std::map<std::string, std::string>> dates = m_s.data.lastIncomeDates();
    if (!dates) return dates.status();
    // The copy gets an extra date column whose cells start empty. Kept rows receive their date in
    // the second cursor, so m_set itself is never changed.
    Result<xbase::Cursor> all = copyRows(m_set, "mrpt", {{"date", 'D', 8, 0, true}});
    if (!all) return all.status();
    xbase::Cursor rows("mrpt", all->columns());
    const int dateColumn = all->columnIndex("date");
    for (size_t r = 0; r < all->rowCount(); ++r) {
        // The membership number must match the map's key byte for byte, as neither side is trimmed
        // here.
        auto d = dates->find(cellText(*all, r, "indx"));
        if (d == dates->end()) continue;  // members without income rows are left out
        std::vector<xbase::Cell> cells;
        for (size_t i = 0; i < all->columns().size(); ++i) cells.push_back(all->cell(r, i));
        cells[static_cast<size_t>(dateColumn)] = expr::dateValue(d->second);
        GO_TRY(rows.appendRow(std::move(cells)));
    }
    if (option != 4) {
        rows.goTop();
        return rows;
    }
    // orderBy only sets the order in which the cursor is walked. Copying it once more makes that
    // order the insertion order, so code that reads rows by index also gets them by name.
    GO_TRY(rows.orderBy({"name"}));
    return copyRows(rows, "mrpt");
}

void MemberBrowse::chooseRoster(int n) {
    // Options 3 and 4 share a layout and differ only in the row order made by rosterRows.
    static const char* const kLayouts[] = {"MPRN12_2", "MPRN12_1m", "MPRN12_3", "MPRN12_3"};
    if (n < 1 || n > 4) return;  // 取消列印
    Result<xbase::Cursor> rows = rosterRows(n);
    if (!forms::succeeded(rows.status(), m_s.dialogs)) return;
    const xbase::Value title = big5Text(m_title);
    const std::string total = std::to_string(rows->rowCount());
    // print() takes its cursor over, so the count page gets a copy and the roster keeps the
    // original rows.
    Result<xbase::Cursor> counted = copyRows(*rows, "mrpt");
    if (!forms::succeeded(counted.status(), m_s.dialogs)) return;
    // The count page goes first, and the roster is not printed when it fails.
    if (!print("mprn_cnt", std::move(*counted),
               {{"title", title}, {"mprn_total", expr::textValue(total)}}))
        return;
    print(kLayouts[n - 1], std::move(*rows), {{"title", title}});
}

Result<xbase::Cursor> MemberBrowse::labelRows(int lblno) const {
    xbase::Cursor mlbl(
        "mlbl",
        {{"indx", 'C', 4, 0, false}, {"bname", 'C', 30, 0, false}, {"baddr", 'C', 50, 0, false}});
    // Whichever pair is read, it lands in bname and baddr, so a label layout needs to know only
    // these two names. Rows are taken by index, in insertion order.
    const char* nameColumn = lblno == 1 ? "name" : "bname";
    const char* addrColumn = lblno == 1 ? "addr" : "baddr";
    for (size_t r = 0; r < m_set.rowCount(); ++r) {
        GO_TRY(mlbl.appendRow({expr::textValue(cellText(m_set, r, "indx")),
                               expr::textValue(cellText(m_set, r, nameColumn)),
                               expr::textValue(cellText(m_set, r, addrColumn))}));
    }
    mlbl.goTop();
    return mlbl;
}

void MemberBrowse::chooseLabel(int n) {
    struct Choice {
        int lblno;
        const char* layout;
    };
    // Odd options take the member's name and address (lblno 1), even ones bname and baddr (lblno
    // 2). Option 4, for example, prints mprn_5800_1 with lblno 2.
    static const Choice kChoices[] = {{1, "mprn_5800"},   {2, "mprn_5800"},   {1, "mprn_5800_1"},
                                      {2, "mprn_5800_1"}, {1, "mprn_1310_2"}, {2, "mprn_1310"}};
    if (n < 1 || n > 6) return;  // 取消列印
    const Choice& c = kChoices[n - 1];
    Result<xbase::Cursor> rows = labelRows(c.lblno);
    if (!forms::succeeded(rows.status(), m_s.dialogs)) return;
    print(c.layout, std::move(*rows), {{"lblno", expr::numberValue(c.lblno)}}, true);
}

void MemberBrowse::chooseSimple(int n) {
    if (n < 1 || n > 2) return;  // 取消列印
    Result<xbase::Cursor> rows = copyRows(m_set, "mrpt");
    if (!forms::succeeded(rows.status(), m_s.dialogs)) return;
    print(n == 1 ? "MPRN15" : "MPRN17", std::move(*rows), {});
}

void MemberBrowse::printDataSheet() {
    Result<xbase::Cursor> rows = copyRows(m_set, "mrpt");
    if (forms::succeeded(rows.status(), m_s.dialogs)) print("basic1", std::move(*rows), {});
}

void MemberBrowse::printDirectory() {
    Result<xbase::Cursor> rows = copyRows(m_set, "mrpt");
    if (forms::succeeded(rows.status(), m_s.dialogs)) print("mprn14_m", std::move(*rows), {});
}

void MemberBrowse::replaceSet(xbase::Cursor set) {
    m_set = std::move(set);
    m_set.goTop();
    // The old index may lie beyond the new set, so the current row starts again at the first.
    m_row = 0;
}

void MemberBrowse::end() {
    // Without rows there is no member to move to, so the browse just closes.
    if (m_set.rowCount() == 0) {
        m_closed = true;
        return;
    }
    // The lambda gives GO_TRY a function that can return a status, which end() itself cannot.
    Result<double> rec = [&]() -> Result<double> {
        GO_TRY(m_set.gotoRow(m_row));
        return m_set.number("rec");
    }();
    if (!forms::succeeded(rec.status(), m_s.dialogs)) return;
    // A refused move keeps the browse open; with no move function set it closes without moving.
    if (m_s.moveMember && !m_s.moveMember(static_cast<uint32_t>(*rec))) return;
    m_closed = true;
}

}  // namespace go::members
