#include "forms/record_cycle.h"

#include <algorithm>

#include "platform/text/big5_text.h"

namespace go::forms {

bool succeeded(const Status& s, ui::Dialogs& dialogs) {
    if (!s) dialogs.inform(s.message(), "錯誤", ui::Icon::Stop);
    return s.isOk();
}

const std::vector<Button>& allButtons() {
    static const std::vector<Button> kAll = {Button::First,  Button::Prev,   Button::Next,
                                             Button::Bottom, Button::Append, Button::Modify,
                                             Button::Delete, Button::Save,   Button::Cancel,
                                             Button::Search, Button::Print,  Button::Return};
    return kAll;
}

const char* captionOf(Button b) {
    switch (b) {
        case Button::First:
            return "第一筆";
        case Button::Prev:
            return "上一筆";
        case Button::Next:
            return "下一筆";
        case Button::Bottom:
            return "最末筆";
        case Button::Append:
            return "新增";
        case Button::Modify:
            return "修改";
        case Button::Delete:
            return "刪除";
        case Button::Save:
            return "儲存";
        case Button::Cancel:
            return "取消";
        case Button::Search:
            return "查詢";
        case Button::Print:
            return "列印";
        case Button::Return:
            return "回主畫面";
    }
    return "";
}

RecordCycle::RecordCycle(MainTable& table, ui::Dialogs& dialogs, const data::Clock& clock,
                         RecordScreenSpec spec)
    : m_table(table), m_dialogs(dialogs), m_clock(clock), m_spec(std::move(spec)) {}

void RecordCycle::open() {
    m_mode = Mode::Browse;
    m_newRow = false;
    m_dateForm = DateForm::ThreeDigitYear;
    m_table.goTop();
    setBrowseButtons();
    m_focus = "append";
    redisplay();
}

void RecordCycle::setBrowseButtons() {
    const bool empty = m_table.isEmpty();
    for (Button b : allButtons()) m_enabled[b] = !empty;
    m_enabled[Button::Append] = true;
    m_enabled[Button::Return] = true;
    m_enabled[Button::Save] = false;
    m_enabled[Button::Cancel] = false;
}

void RecordCycle::setEditButtons() {
    for (Button b : allButtons()) m_enabled[b] = false;
    m_enabled[Button::Save] = true;
    m_enabled[Button::Cancel] = true;
}

bool RecordCycle::enabled(Button b) const {
    if (b == Button::Search && !m_spec.hasSearch) return false;
    if (b == Button::Print && !m_spec.hasPrint) return false;
    auto it = m_enabled.find(b);
    return it != m_enabled.end() && it->second;
}

bool RecordCycle::visible(Button b) const {
    if (b == Button::Search) return m_spec.hasSearch;
    if (b == Button::Print) return m_spec.hasPrint && m_spec.printVisible;
    return true;
}

bool RecordCycle::fieldEnabled(const std::string& field) const {
    return m_mode == Mode::Edit && !m_spec.readOnly.count(field);
}

bool RecordCycle::isDateField(const std::string& field) const {
    return std::find(m_spec.dateFields.begin(), m_spec.dateFields.end(), field) !=
           m_spec.dateFields.end();
}

std::string RecordCycle::shown(const std::string& field) const {
    std::string v = m_table.isEof() ? std::string() : m_table.get(field);
    if (isDateField(field) && m_dateForm == DateForm::TwoDigitYear) {
        // The two-digit form shows the stored text without its leading year position.
        v.resize(9, ' ');
        return v.substr(1);
    }
    return v;
}

void RecordCycle::redisplay() {
    ++m_redisplays;
    rowShown();
}

void RecordCycle::first() {
    if (m_mode != Mode::Browse || m_table.isEmpty()) return;
    m_table.goTop();
    redisplay();
}

void RecordCycle::bottom() {
    if (m_mode != Mode::Browse || m_table.isEmpty()) return;
    m_table.goBottom();
    redisplay();
}

void RecordCycle::prev() {
    if (m_mode != Mode::Browse || m_table.isEmpty()) return;
    m_table.skip(-1);
    if (m_table.isBof()) m_table.goTop();
    redisplay();
}

void RecordCycle::next() {
    if (m_mode != Mode::Browse || m_table.isEmpty()) return;
    m_table.skip(1);
    if (m_table.isEof()) m_table.goBottom();
    redisplay();
}

void RecordCycle::enterEdit() {
    m_mode = Mode::Edit;
    setEditButtons();
}

void RecordCycle::append() {
    if (m_mode != Mode::Browse) return;
    if (!succeeded(m_table.appendBlank(), m_dialogs)) return;
    enterEdit();
    m_newRow = true;
    m_dateForm =
        data::typesTwoDigitYear(m_clock) ? DateForm::TwoDigitYear : DateForm::ThreeDigitYear;
    if (m_spec.defaultDateToday && !m_spec.dateFields.empty())
        m_table.put(m_spec.dateFields.front(), data::rocToday(m_clock));
    fillDefaults();
    redisplay();
    if (!m_spec.appendFocus.empty())
        m_focus = m_spec.appendFocus;
    else if (!m_spec.fields.empty())
        m_focus = m_spec.fields.front();
}

void RecordCycle::modify() {
    if (m_mode != Mode::Browse || m_table.isEmpty()) return;
    enterEdit();
    m_newRow = false;
    m_dateForm = DateForm::ThreeDigitYear;
    startModify();
    redisplay();
    m_focus = !m_spec.modifyFocus.empty()
                  ? m_spec.modifyFocus
                  : (m_spec.fields.empty() ? std::string() : m_spec.fields.front());
}

void RecordCycle::warn(const std::string& text) {
    m_dialogs.inform(text, "注意", ui::Icon::Exclamation);
}

SaveOutcome RecordCycle::save() {
    if (m_mode != Mode::Edit) return SaveOutcome::Refused;
    for (const auto& r : m_spec.required) {
        const std::string v = m_table.get(r.field);
        const bool blank = isDateField(r.field) ? data::isBlankDate(v) : text::isBlank(v);
        if (blank) {
            warn(r.message);
            m_focus = r.field;
            return SaveOutcome::Refused;
        }
    }
    if (!checkSave()) return SaveOutcome::Refused;
    beforeWrite();
    if (!succeeded(m_table.writeRow(), m_dialogs)) return SaveOutcome::Refused;
    leaveEdit();
    afterWrite();
    return SaveOutcome::Saved;
}

void RecordCycle::leaveEdit() {
    m_mode = Mode::Browse;
    m_newRow = false;
    m_dateForm = DateForm::ThreeDigitYear;
    setBrowseButtons();
    m_focus = "append";
    redisplay();
}

void RecordCycle::cancel() {
    if (m_mode != Mode::Edit) return;
    m_table.revertRow();
    if (m_table.isEof() && !m_table.isEmpty()) m_table.goBottom();
    leaveEdit();
    cancelled();
    afterWrite();
}

void RecordCycle::remove() {
    if (m_mode != Mode::Browse || m_table.isEmpty()) return;
    if (m_dialogs.message(m_spec.deleteQuestion) != ui::Answer::Yes) return;
    if (!succeeded(m_table.deleteRow(), m_dialogs)) return;
    m_table.skip(1);
    if (m_table.isEof()) m_table.goBottom();
    setBrowseButtons();
    afterWrite();
    redisplay();
}

void RecordCycle::activated() {
    redisplay();
}

void RecordCycle::edit(const std::string& field, const std::string& shownText) {
    if (!fieldEnabled(field)) return;
    std::string stored = shownText;
    if (isDateField(field) && m_dateForm == DateForm::TwoDigitYear && stored.size() == 8)
        stored.insert(stored.begin(), ' ');
    m_table.put(field, stored);
}

bool RecordCycle::leave(const std::string& field) {
    if (m_mode != Mode::Edit) return true;
    if (isDateField(field) && !m_spec.uncheckedDates.count(field)) {
        const std::string text = shown(field);
        DateCheck c = checkDateField(text, m_dateForm);
        edit(field, c.text);
        if (!c.accepted) {
            if (c.message) m_dialogs.message(*c.message);
            m_focus = field;
            return false;
        }
        return true;
    }
    if (!leaveField(field)) {
        m_focus = field;
        return false;
    }
    return true;
}

}  // namespace go::forms
