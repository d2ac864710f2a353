/*
 * Holds the state of the member search without any widgets: the criteria typed so far, the field
 * that should have the focus, whether the category list shows and whether the search is over. A
 * view reports each user event through a method and then reads the state back to redraw itself.
 * confirm() runs the selection and passes the outcome to the callbacks in the hand-off.
 */
#include "members/member_search_screen.h"

#include "platform/text/big5_text.h"

namespace go::members {

// The mask follows the digits of the ROC year: 2010 is year 99 and fits "99/99", while 2011 is
// year 100 and needs "999/99".
MemberSearchScreen::MemberSearchScreen(const MemberSource& source, ui::Dialogs& dialogs,
                                       SearchHandOff handOff, int gregorianYear,
                                       std::vector<std::string> categories)
    : m_source(source),
      m_dialogs(dialogs),
      m_handOff(std::move(handOff)),
      m_years(ReportYears::from(gregorianYear - 1911)),
      m_monthMask(gregorianYear < 2011 ? "99/99" : "999/99"),
      m_categories(std::move(categories)) {}

// The one place that ties a field to its criterion; setText() and text() both go through it, so a
// new field needs a case here and in width().
std::string& MemberSearchScreen::slot(Field f) {
    switch (f) {
        case Field::fromNumber:
            return m_c.fromNumber;
        case Field::toNumber:
            return m_c.toNumber;
        case Field::name:
            return m_c.name;
        case Field::addr:
            return m_c.addr;
        case Field::id:
            return m_c.id;
        case Field::grad:
            return m_c.grad;
        case Field::bname:
            return m_c.bname;
        case Field::bsep:
            return m_c.bsep;
        case Field::baddr:
            return m_c.baddr;
        case Field::oname1:
            return m_c.oname1;
        case Field::bidno:
            return m_c.bidno;
        case Field::month:
            return m_c.month;
    }
    return m_c.name;
}

const std::string& MemberSearchScreen::text(Field f) const {
    // The cast only lets the const reader share slot(), which changes nothing itself.
    return const_cast<MemberSearchScreen*>(this)->slot(f);
}

size_t MemberSearchScreen::width(Field f) {
    switch (f) {
        case Field::fromNumber:
        case Field::toNumber:
            return 4;
        case Field::name:
        case Field::oname1:
        case Field::bidno:
            return 12;
        case Field::addr:
        case Field::baddr:
            return 40;
        case Field::id:
            return 10;
        case Field::grad:
            return 16;
        case Field::bname:
            return 30;
        case Field::bsep:
            return 20;
        case Field::month:
            return 6;
    }
    return 0;
}

void MemberSearchScreen::setText(Field f, std::string bytes) {
    if (f == Field::id || f == Field::grad) bytes = text::upperAscii(bytes);
    // Cut to the byte width, not to a count of characters: 12 bytes hold six double-byte Big5
    // characters.
    slot(f) = text::cut(bytes, width(f));
}

void MemberSearchScreen::chooseWithdrawn(bool withdrawn) {
    m_c.withdrawn = withdrawn;
    // Going back to current members leaves the focus and any month already typed as they are.
    if (withdrawn) m_focus = Field::month;
}

void MemberSearchScreen::leave(Field f) {
    if (f != Field::toNumber) return;
    const std::string first = text::trim(m_c.fromNumber);
    const std::string second = text::trim(m_c.toNumber);
    // With 0012 first and the second empty or also 0012, the search runs at once. With 0012 and
    // 0015 it waits for confirm(), as other criteria may follow.
    if (!first.empty() && (second.empty() || second == first)) confirm();
}

void MemberSearchScreen::enter(Field f) {
    m_focus = f;
    m_categoryList = f == Field::bsep && !m_categories.empty();
}

void MemberSearchScreen::enterKey(Field f) {
    if (f == Field::bsep) m_categoryList = false;
}

void MemberSearchScreen::pickCategory(int index) {
    // A pick counts only while the list is shown, and a row of -1 or past the end is ignored.
    if (!m_categoryList || index < 0 || index >= static_cast<int>(m_categories.size())) return;
    setText(Field::bsep, m_categories[static_cast<size_t>(index)]);
    m_categoryList = false;
    m_focus = Field::baddr;
}

std::vector<std::string> MemberSearchScreen::statusCaptions() const {
    const char* kUnpaid = "年度(含)以前未繳費會員資料";
    // For 2024 the first three begin with 113, 112 and 111. The dialog casts a caption's position
    // to FeeStatus, so this order has to match that enum.
    return {std::to_string(m_years.tyear1) + kUnpaid, std::to_string(m_years.tyear2) + kUnpaid,
            std::to_string(m_years.tyear3) + kUnpaid, "全部", "已繳費會員資料"};
}

void MemberSearchScreen::confirm() {
    // Leaving the second number may already have run the search when the button asks for it again;
    // this stops a second hand-off.
    if (m_closed) return;
    Result<SearchResult> found =
        selectMembers(m_c, m_source.members(), m_source.fees(), m_years.tyear1);
    if (!found) {
        m_dialogs.inform(found.status().message(), ui::kProgramTitle, ui::Icon::Stop);
        return;
    }
    xbase::Cursor& set = found->set;
    if (set.rowCount() == 0) {
        if (m_dialogs.askYesNo("＊　查無相關資料,是否繼續?　＊", "找不到記錄",
                               ui::Icon::Question)) {
            // Yes keeps the criteria and returns to the first number for another try; no ends the
            // search.
            m_focus = Field::fromNumber;
        } else {
            m_closed = true;
        }
        return;
    }
    m_closed = true;
    if (set.rowCount() == 1) {
        set.goTop();
        Result<double> rec = set.number("rec");
        // If rec can't be read, the search still closes but the member screen stays where it is.
        if (rec && m_handOff.moveMember) m_handOff.moveMember(static_cast<uint32_t>(*rec));
        return;
    }
    // This moves the whole result away, the cursor that set refers to included, so set must not be
    // used afterwards.
    if (m_handOff.openBrowse) m_handOff.openBrowse(std::move(*found), m_years);
}

void MemberSearchScreen::cancel() {
    m_closed = true;
}

}  // namespace go::members
