/*
 * Keeps the typed values, focus target, pick list and outcome of the search without touching a
 * widget. The caller passes in edits and focus changes and must then read the values back, since
 * leaving the date can rewrite its text and picking a subject moves the focus. An accepted date
 * that isn't blank puts its year into the shared OutlayRun, and the pick list is read for that
 * year. Confirming checks the date, runs the query and turns the number of rows into an outcome.
 */
#include "outlay/outlay_search.h"

#include "forms/main_table.h"

namespace go::outlay {

// m_date is built from m_form, so m_form has to stay declared before it in the class.
OutlaySearch::OutlaySearch(const xbase::Handle& outlay, SubjectSource subjects, OutlayRun& run,
                           ui::Dialogs& dialogs, const data::Clock& clock)
    : m_outlay(outlay),
      m_subjects(std::move(subjects)),
      m_run(run),
      m_dialogs(dialogs),
      m_form(data::typesTwoDigitYear(clock) ? forms::DateForm::TwoDigitYear
                                            : forms::DateForm::ThreeDigitYear),
      m_date(forms::blankDateIn(m_form)) {}

const std::string& OutlaySearch::value(const std::string& field) const {
    if (field == "date") return m_date;
    return field == "subject" ? m_subject : m_detail;
}

void OutlaySearch::edit(const std::string& field, std::string text) {
    if (field == "date") m_date = std::move(text);
    if (field == "subject") m_subject = std::move(text);
    if (field == "detail") m_detail = std::move(text);
}

// Both forms end up with the year in the first three bytes: "99/12/31" becomes " 99/12/31", while
// "100/01/01" is already nine bytes long.
std::string OutlaySearch::storedDate() const {
    return m_form == forms::DateForm::TwoDigitYear ? " " + m_date : m_date;
}

void OutlaySearch::rebuildPickList() {
    Result<std::vector<std::string>> names = m_subjects(m_run.tmpdate);
    if (forms::succeeded(names.status(), m_dialogs)) {
        m_pick.setEntries(std::move(*names));
    } else {
        // After a failed read the list is emptied, so names of the previous year aren't offered
        // under the new one.
        m_pick.setEntries({});
    }
}

bool OutlaySearch::leave(const std::string& field) {
    if (field != "date") return true;
    forms::DateCheck c = forms::checkDateField(m_date, m_form);
    m_date = c.text;
    if (!c.accepted) {
        if (c.message) m_dialogs.message(*c.message);
        m_focus = "date";
        return false;
    }
    // A blank date is accepted but leaves tmpdate alone, so the pick list stays on the year set
    // before.
    if (!forms::holdsOnlySeparators(m_date)) {
        m_run.tmpdate = std::string(data::yearKey(storedDate()));
        rebuildPickList();
    }
    return true;
}

void OutlaySearch::focusEntered(const std::string& field) {
    m_focus = field;
    if (field != "subject") {
        m_pick.hide();
        return;
    }
    // Setting the entries puts the highlight back on the first one, so enter() has to come second
    // to match it to the text.
    rebuildPickList();
    m_pick.enter(m_subject);
}

void OutlaySearch::completeSubject() {
    m_subject = m_pick.complete(m_subject);
}

void OutlaySearch::pickSubject(int index) {
    if (index < 0 || index >= static_cast<int>(m_pick.entries().size())) return;
    m_subject = m_pick.entries()[static_cast<size_t>(index)];
    m_pick.hide();
    m_focus = "detail";
}

void OutlaySearch::confirm() {
    if (m_outcome != SearchOutcome::Open) return;
    // A date still as typed is checked as leaving the field would; a refused one stops here.
    if (!leave("date")) return;
    // A date without digits still holds its separators, so it's turned into an empty string for
    // the query.
    const OutlayQuery query{forms::holdsOnlySeparators(m_date) ? std::string() : storedDate(),
                            m_subject, m_detail};
    Result<xbase::Cursor> found = searchOutlay(m_outlay, query);
    if (!forms::succeeded(found.status(), m_dialogs)) return;
    if (found->rowCount() == 0) {
        m_results.reset();
        // Yes leaves the outcome Open with the typed values kept, so the user can change them and
        // confirm again.
        if (m_dialogs.askYesNo("＊　查無相關資料,是否繼續?　＊", "找不到記錄",
                               ui::Icon::Question)) {
            m_focus = "date";
        } else {
            m_outcome = SearchOutcome::Closed;
        }
        return;
    }
    if (found->rowCount() == 1) {
        Result<double> rec = found->number("rec");
        m_found = rec ? static_cast<uint32_t>(*rec) : 0;
        m_outcome = SearchOutcome::OneRow;
        return;
    }
    m_results = std::move(*found);
    m_outcome = SearchOutcome::Browse;
}

void OutlaySearch::cancel() {
    m_outcome = SearchOutcome::Closed;
}

}  // namespace go::outlay
