#pragma once
// The change query msear2 ("查詢作業", modal): the change-log rows of one member (by number or
// name) or the members whose practice data changed in one month, and the reports mprnbak and
// mprnbak1 over them. The first criterion filled in is used, in the order number, name, month.
// The selections are plain functions; ChangeQueryScreen holds the entries, the read-only table
// window of change rows, and the events. Qt-free.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "members/member_printing.h"
#include "members/member_search_screen.h"

namespace go::members {

// The change-log rows whose indx equals the formed number, ordered by cdate (stable).
std::vector<ChangeLogRow> changesOfNumber(const std::vector<ChangeLogRow>& log,
                                          std::string_view typed);
// The change-log rows whose name begins with the trimmed text (whole characters), by cdate.
std::vector<ChangeLogRow> changesOfName(const std::vector<ChangeLogRow>& log,
                                        std::string_view typed);
// The month text a change date begins with: the year right-aligned in three bytes, "/", the
// month's last two bytes after a "0" in front ("100", "5" -> "100/05").
std::string changeMonth(std::string_view year, std::string_view month);

// The members (not withdrawn) whose latest change of `month` is at hand, with all member columns
// and that change's `cdate`, ordered by cdate: the cursor temptst of mprnbak1.
Result<xbase::Cursor> membersChangedIn(const std::vector<ChangeLogRow>& log,
                                       const std::vector<MemberRow>& members,
                                       std::string_view month);

// Change-log rows as the cursor temptst (indx name bname baddr bsep otel cdate).
Result<xbase::Cursor> changeCursor(const std::vector<ChangeLogRow>& rows);
// The current data of member `indx` (not withdrawn) as the cursor temptst1 (indx name bname
// baddr bsep otel inday); empty when there is no such member.
Result<xbase::Cursor> currentMemberCursor(const std::vector<MemberRow>& members,
                                          std::string_view indx);

class ChangeQueryScreen {
public:
    enum class Field { number, name, year, month };

    ChangeQueryScreen(const MemberSource& source, ui::Dialogs& dialogs, MemberPrinter& printer);

    // The association's name (Big5), the named value orvel of the reports.
    void setAssociation(std::string bytes) { m_association = std::move(bytes); }
    void setText(Field f, std::string bytes);
    const std::string& text(Field f) const;
    Field focus() const { return m_focus; }
    bool closed() const { return m_closed; }

    void confirm();  // 確定
    void cancel();   // 取消

    // The read-only table window of change rows (by number or name).
    bool windowOpen() const { return m_windowOpen; }
    const std::vector<ChangeLogRow>& windowRows() const { return m_rows; }
    size_t windowRow() const { return m_windowRow; }
    void selectWindowRow(size_t row);
    // Leaving the window: the member of its current row is reported with mprnbak.
    void closeWindow();

    const std::optional<PrintRequest>& lastPrint() const { return m_lastPrint; }

private:
    bool notFoundGoesOn();
    void printChanges();

    const MemberSource& m_source;
    ui::Dialogs& m_dialogs;
    MemberPrinter& m_printer;
    std::string m_association;
    std::string m_number, m_name, m_year, m_month;
    Field m_focus = Field::number;
    bool m_closed = false;
    bool m_windowOpen = false;
    std::vector<ChangeLogRow> m_rows;
    size_t m_windowRow = 0;
    xbase::Cursor m_changes, m_current;
    std::optional<PrintRequest> m_lastPrint;
};

}  // namespace go::members
