/*
 * Keeps an in-memory list of the table's rows beside the edit cycle, one entry per row with its
 * record number and the text of the first field. The list is rebuilt on each return to the browse
 * state, and a choice in it is turned back into a table move by record number. Button flags pass
 * through a second filter, so a button this kind of screen lacks stays disabled whatever flag it
 * was given.
 */
#include "forms/list_cycle.h"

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
    : EditCycle(table, dialogs), m_spec(std::move(spec)) {}

Status ListCycle::rebuild() {
    MainTable& t = table();
    const bool hadRow = !t.isEof();
    // The walk below uses the table's own pointer, so the current row is remembered first.
    const uint32_t keep = t.recno();
    m_entries.clear();
    GO_TRY(t.goTop());
    while (!t.isEof()) {
        // listText() reads the row under the pointer, so the entry is taken before the skip.
        m_entries.push_back({t.recno(), listText()});
        GO_TRY(t.skip(1));
    }
    if (hadRow) {
        const Status back = t.gotoRecno(keep);
        // Success and other errors are returned as they are; only a missing row falls through to
        // the last one.
        if (back.code() != StatusCode::NotFound) return back;
        // The row is gone: the last one instead.
        return t.goBottom();
    }
    return t.isEmpty() ? t.goTop() : Status::ok();
}

int ListCycle::currentIndex() const {
    if (table().isEof()) return -1;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].recno == table().recno()) return static_cast<int>(i);
    return -1;
}

std::string ListCycle::listText() const {
    return m_spec.fields.empty() ? std::string() : table().get(m_spec.fields.front());
}

std::string ListCycle::shown(const std::string& field) const {
    return table().isEof() ? std::string() : table().get(field);
}

bool ListCycle::enabled(Button b) const {
    return onListScreen(b, m_spec.hasNavigation) && EditCycle::enabled(b);
}

bool ListCycle::visible(Button b) const {
    return onListScreen(b, m_spec.hasNavigation);
}

bool ListCycle::fieldEnabled(const std::string&) const {
    return mode() == Mode::Edit;
}

void ListCycle::browseButtons() {
    // A pointer past the end has no row to change or delete, even when the table has rows.
    const bool empty = table().isEmpty() || table().isEof();
    for (Button b : allButtons()) setEnabled(b, true);
    setEnabled(Button::Save, false);
    setEnabled(Button::Cancel, false);
    setEnabled(Button::Modify, !empty);
    setEnabled(Button::Delete, !empty);
    // Called last, so a screen's adjustments override the flags set above.
    adjustButtons();
}

void ListCycle::editButtons() {
    // Without navigation, enabled() already hides the remaining buttons, so the five lines that
    // follow are not needed for them. Clearing must come before Save and Cancel are switched on.
    if (m_spec.hasNavigation)
        for (Button b : allButtons()) setEnabled(b, false);
    setEnabled(Button::Append, false);
    setEnabled(Button::Modify, false);
    setEnabled(Button::Delete, false);
    setEnabled(Button::Return, false);
    setEnabled(Button::Save, true);
    setEnabled(Button::Cancel, true);
}

void ListCycle::editStarted() {
    if (!m_spec.fields.empty()) setFocus(m_spec.fields.front());
}

void ListCycle::browseStarted() {
    // A failure is shown but does not stop the return to browsing; the list then holds the entries
    // gathered so far.
    succeeded(rebuild(), dialogs());
}

void ListCycle::choose(int index) {
    if (mode() != Mode::Browse || index < 0 || index >= static_cast<int>(m_entries.size())) return;
    const uint32_t recno = m_entries[static_cast<size_t>(index)].recno;
    if (!moveTable([&] { return table().gotoRecno(recno); })) return;
    // The pointer may have been past the end before, so Modify and Delete are worked out again for
    // the chosen row.
    browseButtons();
}

void ListCycle::edit(const std::string& field, const std::string& value) {
    if (mode() == Mode::Edit) putField(field, value);
}

}  // namespace go::forms
