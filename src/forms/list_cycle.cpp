#include "forms/list_cycle.h"

#include "platform/text/big5_text.h"

namespace go::forms {
namespace {

bool isNavigation(Button b) {
    return b == Button::First || b == Button::Prev || b == Button::Next || b == Button::Bottom;
}

bool onListScreen(Button b, bool navigation) {
    switch (b) {
        case Button::Append:
        case Button::Modify:
        case Button::Save:
        case Button::Cancel:
        case Button::Delete:
        case Button::Return:
            return true;
        default:
            return navigation && isNavigation(b);
    }
}

}  // namespace

ListCycle::ListCycle(MainTable& table, ui::Dialogs& dialogs, ListScreenSpec spec)
    : m_table(table), m_dialogs(dialogs), m_spec(std::move(spec)) {}

void ListCycle::open() {
    m_mode = Mode::Browse;
    m_table.goTop();
    rebuild();
    browseButtons();
    m_focus = "append";
}

void ListCycle::rebuild() {
    const bool hadRow = !m_table.isEof();
    const uint32_t keep = m_table.recno();
    m_entries.clear();
    m_table.goTop();
    while (!m_table.isEof()) {
        m_entries.push_back({m_table.recno(), listText()});
        m_table.skip(1);
    }
    if (!hadRow || !m_table.gotoRecno(keep)) {
        if (m_table.isEmpty())
            m_table.goTop();
        else if (hadRow)
            m_table.goBottom();
    }
}

int ListCycle::currentIndex() const {
    if (m_table.isEof()) return -1;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].recno == m_table.recno()) return static_cast<int>(i);
    return -1;
}

std::string ListCycle::listText() const {
    return m_spec.fields.empty() ? std::string() : m_table.get(m_spec.fields.front());
}

std::string ListCycle::shown(const std::string& field) const {
    return m_table.isEof() ? std::string() : m_table.get(field);
}

void ListCycle::setEnabled(Button b, bool on) {
    m_enabled[b] = on;
}

bool ListCycle::enabled(Button b) const {
    if (!onListScreen(b, m_spec.hasNavigation)) return false;
    auto it = m_enabled.find(b);
    return it != m_enabled.end() && it->second;
}

bool ListCycle::visible(Button b) const {
    return onListScreen(b, m_spec.hasNavigation);
}

bool ListCycle::fieldEnabled(const std::string&) const {
    return m_mode == Mode::Edit;
}

void ListCycle::browseButtons() {
    const bool empty = m_table.isEmpty() || m_table.isEof();
    for (Button b : allButtons()) m_enabled[b] = true;
    m_enabled[Button::Save] = false;
    m_enabled[Button::Cancel] = false;
    m_enabled[Button::Modify] = !empty;
    m_enabled[Button::Delete] = !empty;
    adjustButtons();
}

void ListCycle::editButtons() {
    for (Button b : allButtons()) m_enabled[b] = m_spec.hasNavigation ? false : m_enabled[b];
    m_enabled[Button::Append] = false;
    m_enabled[Button::Modify] = false;
    m_enabled[Button::Delete] = false;
    m_enabled[Button::Return] = false;
    m_enabled[Button::Save] = true;
    m_enabled[Button::Cancel] = true;
}

void ListCycle::choose(int index) {
    if (m_mode != Mode::Browse || index < 0 || index >= static_cast<int>(m_entries.size())) return;
    if (!m_table.gotoRecno(m_entries[static_cast<size_t>(index)].recno)) return;
    browseButtons();
}

void ListCycle::append() {
    if (m_mode != Mode::Browse || !enabled(Button::Append)) return;
    if (!succeeded(m_table.appendBlank(), m_dialogs)) return;
    m_mode = Mode::Edit;
    m_newRow = true;
    editButtons();
    if (!m_spec.fields.empty()) m_focus = m_spec.fields.front();
}

void ListCycle::modify() {
    if (m_mode != Mode::Browse || !enabled(Button::Modify)) return;
    m_mode = Mode::Edit;
    m_newRow = false;
    editButtons();
    if (!m_spec.fields.empty()) m_focus = m_spec.fields.front();
}

void ListCycle::edit(const std::string& field, const std::string& value) {
    if (m_mode == Mode::Edit) m_table.put(field, value);
}

SaveOutcome ListCycle::save() {
    if (m_mode != Mode::Edit) return SaveOutcome::Refused;
    for (const auto& r : m_spec.required) {
        if (text::isBlank(m_table.get(r.field))) {
            m_dialogs.inform(r.message, "注意", ui::Icon::Information);
            m_focus = r.field;
            return SaveOutcome::Refused;
        }
    }
    if (!checkSave()) return SaveOutcome::Refused;
    beforeWrite();
    if (!succeeded(m_table.writeRow(), m_dialogs)) return SaveOutcome::Refused;
    backToBrowse();
    afterWrite();
    return SaveOutcome::Saved;
}

void ListCycle::backToBrowse() {
    m_mode = Mode::Browse;
    m_newRow = false;
    if (m_table.isEof() && !m_table.isEmpty()) m_table.goBottom();
    rebuild();
    browseButtons();
    m_focus = "append";
}

void ListCycle::cancel() {
    if (m_mode != Mode::Edit) return;
    m_table.revertRow();
    backToBrowse();
    afterWrite();
}

void ListCycle::remove() {
    if (m_mode != Mode::Browse || !enabled(Button::Delete)) return;
    if (m_dialogs.message(m_spec.deleteQuestion) != ui::Answer::Yes) return;
    if (!succeeded(m_table.deleteRow(), m_dialogs)) return;
    m_table.skip(1);
    if (m_table.isEof() && !m_table.isEmpty()) m_table.goBottom();
    rebuild();
    browseButtons();
    afterWrite();
}

void ListCycle::press(Button b) {
    switch (b) {
        case Button::Append:
            return append();
        case Button::Modify:
            return modify();
        case Button::Save:
            save();
            return;
        case Button::Cancel:
            return cancel();
        case Button::Delete:
            return remove();
        case Button::First:
            return first();
        case Button::Prev:
            return prev();
        case Button::Next:
            return next();
        case Button::Bottom:
            return bottom();
        default:
            return;
    }
}

void ListCycle::first() {
    if (m_mode == Mode::Browse && m_spec.hasNavigation && !m_table.isEmpty()) m_table.goTop();
}

void ListCycle::bottom() {
    if (m_mode == Mode::Browse && m_spec.hasNavigation && !m_table.isEmpty()) m_table.goBottom();
}

void ListCycle::prev() {
    if (m_mode != Mode::Browse || !m_spec.hasNavigation || m_table.isEmpty()) return;
    m_table.skip(-1);
    if (m_table.isBof()) m_table.goTop();
}

void ListCycle::next() {
    if (m_mode != Mode::Browse || !m_spec.hasNavigation || m_table.isEmpty()) return;
    m_table.skip(1);
    if (m_table.isEof()) m_table.goBottom();
}

}  // namespace go::forms
