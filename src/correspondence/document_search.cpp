/*
 * Holds the state of one search dialog apart from its widgets: typed texts, category, focus and
 * result. Leaving the number field and confirming both pick hits from the rows given at the start
 * and meet in end, which turns the hits into a question, a row to move to or a result set. Once
 * the search is closed, typing, leaving, picking and confirming do nothing.
 */
#include "correspondence/document_search.h"

#include "data/number_text.h"
#include "forms/main_table.h"
#include "platform/text/big5_text.h"

namespace go::correspondence {

DocumentSearch::DocumentSearch(Register reg, DocumentRows rows, ui::Dialogs& dialogs,
                               const data::Clock& clock)
    : m_reg(reg),
      m_rows(std::move(rows)),
      m_dialogs(dialogs),
      m_form(data::typesTwoDigitYear(clock) ? forms::DateForm::TwoDigitYear
                                            : forms::DateForm::ThreeDigitYear),
      m_date1(forms::blankDateIn(m_form)),
      m_date2(forms::blankDateIn(m_form)) {}

std::string DocumentSearch::value(const std::string& field) const {
    if (field == "no") return m_no;
    if (field == "name") return m_name;
    if (field == "date1") return m_date1;
    if (field == "date2") return m_date2;
    return {};
}

void DocumentSearch::edit(const std::string& field, const std::string& big5) {
    if (m_closed) return;
    if (field == "no") m_no = text::cut(big5, 4);
    if (field == "name") m_name = text::cut(big5, 60);
    if (field == "date1") m_date1 = big5;
    if (field == "date2") m_date2 = big5;
}

// A number that is not blank is formed to the document number width and searched at once within
// the chosen category; the formed text replaces what was typed.
bool DocumentSearch::leave(const std::string& field) {
    if (m_closed) return true;
    if (field == "no") {
        if (text::isBlank(m_no)) return true;
        const std::string no = data::formNumber(m_no, data::kDocumentNumberWidth);
        m_no = no;
        end(numberSearch(m_rows, m_reg, no, m_dept), false);
        return true;
    }
    if (field != "date1" && field != "date2") return true;
    std::string& text = field == "date1" ? m_date1 : m_date2;
    forms::DateCheck c = forms::checkDateField(text, m_form);
    text = c.text;
    if (c.accepted) return true;
    if (c.message) m_dialogs.message(*c.message);
    // A bad start date is emptied and the focus moves on; a bad end date keeps it.
    if (field == "date1") {
        m_focus = "date2";
        return true;
    }
    m_focus = "date2";
    return false;
}

void DocumentSearch::pickCategory(int dept) {
    if (m_closed || m_reg != Register::Incoming || dept < 1 || dept > 3) return;
    m_dept = dept;
    m_focus = "date1";
}

// Puts a space before a two-digit year so that text order is date order: " 99/12/31" sorts before
// "100/01/01", which "99/12/31" would not. A date holding only separators gives an empty string.
std::string DocumentSearch::storedDate(const std::string& field) const {
    const std::string& typed = field == "date1" ? m_date1 : m_date2;
    if (forms::holdsOnlySeparators(typed)) return {};
    return m_form == forms::DateForm::TwoDigitYear ? " " + typed : typed;
}

void DocumentSearch::confirm() {
    if (m_closed) return;
    SearchCriteria c;
    c.numberPrefix = text::trim(m_no);
    c.agency = text::trim(m_name);
    c.from = storedDate("date1");
    c.to = storedDate("date2");
    c.dept = m_dept;
    // Works on the copies in the criteria, so m_date1 and m_date2 keep the texts as typed if the
    // dialog stays open.
    arrangeDates(c.from, c.to);
    end(generalSearch(m_rows, m_reg, c), true);
}

void DocumentSearch::cancel() {
    m_closed = true;
}

void DocumentSearch::end(const std::vector<size_t>& hits, bool withYear) {
    if (hits.empty()) {
        const bool more = m_dialogs.askYesNo("＊　查無相關資料,是否繼續?　＊", "找不到記錄",
                                             ui::Icon::Question, ui::Answer::Yes);
        if (more)
            m_focus = "no";
        else
            m_closed = true;
        return;
    }
    if (hits.size() == 1) {
        // Hits are indexes into m_rows.rows, not record numbers: a hit of 7 gives the recno of
        // rows[7].
        m_moveTo = m_rows.rows[hits.front()].recno;
        m_closed = true;
        return;
    }
    Result<xbase::Cursor> set = buildResultSet(m_rows, hits, withYear);
    // When the set cannot be built, the dialog stays open and no result is kept.
    if (!forms::succeeded(set.status(), m_dialogs)) return;
    m_hits = std::move(*set);
    m_closed = true;
}

}  // namespace go::correspondence
