// The member screen's fee-year panel and the paid years that follow a new member's number.
#include <algorithm>

#include "members/member_screen.h"
#include "platform/text/big5_text.h"

namespace go::members {

using forms::Button;

// A blank number gives an empty list without a query. The table is not read when there is neither
// a current row nor a new one.
void MemberScreen::reloadFees() {
    const bool hasRow = isNewRow() || !table().isEof();
    const std::string indx = hasRow ? table().get("indx") : std::string();
    m_feeYears =
        text::isBlank(indx) ? std::vector<FeeYear>{} : feeYearsOf(m_store.feeRowsOf(indx), indx);
}

// leaveField() calls this after the duplicate check, so years found here belong to no other
// member. The member's own saved number passes without a question.
bool MemberScreen::takesOverPaidYears(const std::string& number) {
    if (isModifying() && number == m_savedNumber) return true;
    std::string years;
    for (const FeeYear& y : feeYearsOf(m_store.feeRowsOf(number), number)) {
        // Years typed for this new row are not leftovers. If 110 and 111 stand under the number
        // and 111 was just typed, the question names 110 alone.
        if (std::find(m_newMemberFees.begin(), m_newMemberFees.end(), y.recno) !=
            m_newMemberFees.end())
            continue;
        years += (years.empty() ? "" : "、") + text::trim(y.year);
    }
    if (years.empty()) return true;
    // Paid years of a member that is gone: passed on only when the user means it (a member
    // deleted by mistake entered again).
    return dialogs().askYesNo("會籍編號 [ " + number + " ] 已無會員資料，但仍有繳費年度 [ " +
                                  years + " ]，使用此編號將承接這些年度，確定嗎?",
                              "注意", ui::Icon::Exclamation, ui::Answer::No);
}

// A year moves by deleting its row and recording it again, so its record number changes; `kept`
// collects the ones valid afterwards. `rows` is read beforehand, which keeps row->year readable
// after the deletion.
void MemberScreen::movePendingFees(const std::string& number) {
    if (!isNewRow() || m_newMemberFees.empty() || text::isBlank(number)) return;
    const std::vector<FeeRow> rows = m_store.feeRows();
    std::vector<uint32_t> kept;
    for (uint32_t recno : m_newMemberFees) {
        auto row = std::find_if(rows.begin(), rows.end(),
                                [recno](const FeeRow& r) { return r.recno == recno; });
        // A year that is gone from the store, as after deleteYear(), drops off the list.
        if (row == rows.end()) continue;
        // A row already under the number stays as it is. One that could not be deleted stays
        // listed, so that cancelling still tries to remove it.
        if (row->indx == number || !forms::succeeded(m_store.deleteFee(recno), dialogs())) {
            kept.push_back(recno);
            continue;
        }
        Result<uint32_t> added = recordPaidYear(m_store, number, row->year);
        if (forms::succeeded(added.status(), dialogs()) && *added != 0) kept.push_back(*added);
    }
    m_newMemberFees = std::move(kept);
}

// Leaving the number field has usually moved the years already, and then nothing changes here.
void MemberScreen::beforeWrite() {
    // The years typed for a new member go with the number it is saved under.
    movePendingFees(table().get("indx"));
}

void MemberScreen::editYear(const std::string& typed) {
    m_year = typed;
}

void MemberScreen::leaveYear() {
    const std::string year = text::trim(m_year);
    if (year.empty()) {
        if (enabled(Button::Save)) setFocus("save");
        return;
    }
    // Cleared before the checks, so the entry is empty for the next year whether this one is
    // accepted or refused.
    m_year.clear();
    setFocus("year");
    const bool hasRow = isNewRow() || !table().isEof();
    const std::string indx = hasRow ? table().get("indx") : std::string();
    if (text::isBlank(indx)) {
        // No membership number to record the year under.
        dialogs().bell();
        return;
    }
    if (!acceptPaidYear(year, table().get("inday"), clock(), dialogs())) return;
    Result<uint32_t> added = recordPaidYear(m_store, indx, year);
    if (!forms::succeeded(added.status(), dialogs())) return;
    // Only years of a new row are remembered for moving or removal; those of an existing member
    // stay when an edit is cancelled. A result of 0 brings no record number to remember.
    if (*added != 0 && isNewRow()) m_newMemberFees.push_back(*added);
    reloadFees();
}

void MemberScreen::deleteYear(int index) {
    if (index < 0 || index >= static_cast<int>(m_feeYears.size())) return;
    // Taken by value, so the record number asked about is the one removed, even if the list is
    // rebuilt meanwhile.
    const FeeYear chosen = m_feeYears[static_cast<size_t>(index)];
    const ui::Message question{"您確定要刪除 [ " + text::trim(chosen.year) + " ] 繳納年度！",
                               "警告", ui::Icon::Exclamation, ui::Buttons::YesNo, ui::Answer::No};
    if (dialogs().message(question) != ui::Answer::Yes) return;
    forms::succeeded(removePaidYear(m_store, chosen.recno), dialogs());
    reloadFees();
    setFocus("year");
}

}  // namespace go::members
