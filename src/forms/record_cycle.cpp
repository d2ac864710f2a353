/*
 * Runs the edit cycle of a record screen: button rules, the text shown for each field, and the
 * checks on leaving one. editStarted() fixes the date form for the whole edit; shown(), edit() and
 * leave() all depend on it, and browseStarted() sets it back to three digits. Typed text reaches
 * the table's buffer through edit(), and leave() sends its corrected dates the same way.
 */
#include "forms/record_cycle.h"

#include <algorithm>

#include "platform/text/big5_text.h"

namespace go::forms {

RecordCycle::RecordCycle(MainTable& table, ui::Dialogs& dialogs, const data::Clock& clock,
                         RecordScreenSpec spec)
    : EditCycle(table, dialogs), m_clock(clock), m_spec(std::move(spec)) {}

void RecordCycle::browseButtons() {
    const bool empty = table().isEmpty();
    // Sets every button by whether there is a row, then overrides four: on an empty table Append
    // and Return stay usable, while Save and Cancel are off in browsing whatever the table holds.
    for (Button b : allButtons()) setEnabled(b, !empty);
    setEnabled(Button::Append, true);
    setEnabled(Button::Return, true);
    setEnabled(Button::Save, false);
    setEnabled(Button::Cancel, false);
}

void RecordCycle::editButtons() {
    for (Button b : allButtons()) setEnabled(b, false);
    setEnabled(Button::Save, true);
    setEnabled(Button::Cancel, true);
}

bool RecordCycle::enabled(Button b) const {
    if (b == Button::Search && !m_spec.hasSearch) return false;
    if (b == Button::Print && !m_spec.hasPrint) return false;
    return EditCycle::enabled(b);
}

bool RecordCycle::visible(Button b) const {
    if (b == Button::Search) return m_spec.hasSearch;
    if (b == Button::Print) return m_spec.hasPrint && m_spec.printVisible;
    return true;
}

bool RecordCycle::fieldEnabled(const std::string& field) const {
    return mode() == Mode::Edit && !m_spec.readOnly.count(field);
}

bool RecordCycle::isDateField(const std::string& field) const {
    return std::find(m_spec.dateFields.begin(), m_spec.dateFields.end(), field) !=
           m_spec.dateFields.end();
}

std::string RecordCycle::shown(const std::string& field) const {
    // Past the last row there is nothing to read, so the field shows empty.
    std::string v = table().isEof() ? std::string() : table().get(field);
    // Padding to 9 bytes first makes the result 8 long even for an empty value: " 99/05/01" is
    // shown as "99/05/01", and an empty one as 8 blanks.
    if (isDateField(field) && m_dateForm == DateForm::TwoDigitYear) {
        // The two-digit form shows the stored text without its leading year position.
        v.resize(9, ' ');
        return v.substr(1);
    }
    return v;
}

std::string RecordCycle::placeText() const {
    const std::string total = "共 " + std::to_string(table().count()) + " 筆";
    if (isNewRow()) return "新增 / " + total;
    const uint32_t at = table().place();
    // Place 0 means no written row is current, so only the total is given.
    return at == 0 ? total : "第 " + std::to_string(at) + " 筆 / " + total;
}

void RecordCycle::editStarted() {
    const std::string* focus = &m_spec.modifyFocus;
    if (isNewRow()) {
        // The date form must be settled before redisplay(), since shown() cuts dates by it. A new
        // row takes the form from the clock, a modified one has three digits.
        m_dateForm =
            data::typesTwoDigitYear(m_clock) ? DateForm::TwoDigitYear : DateForm::ThreeDigitYear;
        if (m_spec.defaultDateToday && !m_spec.dateFields.empty())
            putField(m_spec.dateFields.front(), data::rocToday(m_clock));
        // Runs after today's date is put in, so a screen's own defaults can replace it.
        fillDefaults();
        focus = &m_spec.appendFocus;
    } else {
        m_dateForm = DateForm::ThreeDigitYear;
        startModify();
    }
    redisplay();
    if (!focus->empty())
        setFocus(*focus);
    else if (!m_spec.fields.empty())
        setFocus(m_spec.fields.front());
}

void RecordCycle::browseStarted() {
    m_dateForm = DateForm::ThreeDigitYear;
}

bool RecordCycle::isBlank(const std::string& field) const {
    const std::string v = table().get(field);
    return isDateField(field) ? data::isBlankDate(v) : text::isBlank(v);
}

void RecordCycle::refuseBlank(const RequiredField& r) {
    warn(r.message);
}

void RecordCycle::warn(const std::string& text) {
    dialogs().inform(text, "注意", ui::Icon::Exclamation);
}

void RecordCycle::activated() {
    redisplay();
}

void RecordCycle::edit(const std::string& field, const std::string& shownText) {
    if (!fieldEnabled(field)) return;
    std::string stored = shownText;
    // Puts back the position that shown() cut off: the 8 bytes "99/05/01" become " 99/05/01", so
    // the stored text keeps its 9-byte layout.
    if (isDateField(field) && m_dateForm == DateForm::TwoDigitYear && stored.size() == 8)
        stored.insert(stored.begin(), ' ');
    // The edited() hook runs only once putField() has reported success.
    if (putField(field, stored)) edited(field);
}

bool RecordCycle::leave(const std::string& field, Leaving toward) {
    // On the way to Cancel no check runs, otherwise a bad date would hold the user in a field
    // whose changes are about to be dropped.
    if (mode() != Mode::Edit || toward == Leaving::ToCancel) return true;
    if (isDateField(field) && !m_spec.uncheckedDates.count(field)) {
        const std::string text = shown(field);
        DateCheck c = checkDateField(text, m_dateForm);
        // The checked text is put back before the verdict is looked at, so a refused date also
        // shows the form the check gave it. It is still in the current date form, which edit()
        // expects.
        edit(field, c.text);
        if (!c.accepted) {
            // A date can be refused without a message; the focus still returns to the field.
            if (c.message) dialogs().message(*c.message);
            setFocus(field);
            return false;
        }
        // Checked dates end here with dateAccepted() and don't reach leaveField(); dates listed in
        // uncheckedDates go there like ordinary fields.
        dateAccepted(field);
        return true;
    }
    if (!leaveField(field)) {
        setFocus(field);
        return false;
    }
    return true;
}

}  // namespace go::forms
