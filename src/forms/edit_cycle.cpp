/*
 * Moves a screen between the browse and edit states over a single table pointer. append() and
 * modify() start an edit; save() and cancel() end it through backToBrowse(), and a refused or
 * failed save leaves it open. On each return to browsing, browseStarted() runs before
 * browseButtons(), because a derived cycle may move the pointer there and the flags depend on the
 * row it ends on. Table failures travel as Status and reach the user through succeeded().
 */
#include "forms/edit_cycle.h"

#include "platform/text/big5_text.h"

namespace go::forms {

bool succeeded(const Status& s, ui::Dialogs& dialogs) {
    if (!s) dialogs.inform(s.message(), "錯誤", ui::Icon::Stop);
    return s.isOk();
}

bool EditCycle::enabled(Button b) const {
    auto it = m_enabled.find(b);
    // A button that was never given a flag counts as disabled.
    return it != m_enabled.end() && it->second;
}

bool EditCycle::putField(std::string_view field, std::string_view value) {
    return succeeded(m_table.put(field, value), m_dialogs);
}

bool EditCycle::moveTable(const std::function<Status()>& move) {
    const bool onRow = !m_table.isEof();
    const uint32_t from = m_table.recno();
    const Status moved = move();
    if (moved) return true;
    // The pointer is put back only if the failed move really shifted it. A move that began past
    // the last row has no row to return to.
    if (onRow && (m_table.isEof() || m_table.recno() != from)) {
        // Back to the row still shown. Should that fail too, the first failure is the one the
        // user needs to read, and the pointer is where the table left it.
        (void)m_table.gotoRecno(from);
    }
    return succeeded(moved, m_dialogs);
}

void EditCycle::redisplay() {
    // Counted before the hook, so code run from rowShown() already sees the new number.
    ++m_redisplays;
    rowShown();
}

void EditCycle::showBrowse() {
    browseStarted();
    browseButtons();
    // Set before redisplay(), so a rowShown() override can still choose another focus.
    m_focus = "append";
    redisplay();
}

void EditCycle::open() {
    m_mode = Mode::Browse;
    m_newRow = false;
    // The result is not needed: a failure has been shown by then, and the screen opens in the
    // browse state either way.
    moveTable([this] { return m_table.goTop(); });
    showBrowse();
}

void EditCycle::backToBrowse() {
    m_mode = Mode::Browse;
    m_newRow = false;
    // Cancelling an append can leave the pointer past the last row, so the last row is shown
    // instead. An empty table has none and stays at the end.
    if (m_table.isEof() && !m_table.isEmpty()) moveTable([this] { return m_table.goBottom(); });
    showBrowse();
}

bool EditCycle::canMove(Button b) const {
    return m_mode == Mode::Browse && enabled(b) && !m_table.isEmpty();
}

void EditCycle::first() {
    if (canMove(Button::First) && moveTable([this] { return m_table.goTop(); })) redisplay();
}

void EditCycle::bottom() {
    if (canMove(Button::Bottom) && moveTable([this] { return m_table.goBottom(); })) redisplay();
}

void EditCycle::prev() {
    if (!canMove(Button::Prev)) return;
    const bool moved = moveTable([this] {
        GO_TRY(m_table.skip(-1));
        // Stepping back from the first row sets isBof(); goTop() then settles on that row again,
        // so the button has no effect there beyond a redisplay.
        return m_table.isBof() ? m_table.goTop() : Status::ok();
    });
    if (moved) redisplay();
}

bool EditCycle::moveFromOutside(uint32_t recno) {
    if (m_mode == Mode::Edit) {
        m_dialogs.inform("目前資料正在新增或修改中，請先按「儲存」或「取消」，再選擇其他資料。",
                         "注意", ui::Icon::Exclamation);
        return false;
    }
    if (!moveTable([this, recno] { return m_table.gotoRecno(recno); })) return false;
    redisplay();
    return true;
}

void EditCycle::next() {
    if (!canMove(Button::Next)) return;
    const bool moved = moveTable([this] {
        GO_TRY(m_table.skip(1));
        // From the last row the skip runs off the end, and goBottom() brings the pointer back to
        // it.
        return m_table.isEof() ? m_table.goBottom() : Status::ok();
    });
    if (moved) redisplay();
}

void EditCycle::enterEdit(bool newRow) {
    // Both members are set before the hooks, since editStarted() may ask isNewRow().
    m_mode = Mode::Edit;
    m_newRow = newRow;
    editButtons();
    editStarted();
}

void EditCycle::append() {
    if (m_mode != Mode::Browse || !enabled(Button::Append)) return;
    // The row is added while still browsing, so a failed append never opens an edit.
    if (!succeeded(m_table.appendBlank(), m_dialogs)) return;
    enterEdit(true);
}

void EditCycle::modify() {
    if (m_mode != Mode::Browse || !enabled(Button::Modify) || m_table.isEmpty()) return;
    enterEdit(false);
}

bool EditCycle::isBlank(const std::string& field) const {
    return text::isBlank(m_table.get(field));
}

void EditCycle::refuseBlank(const RequiredField& r) {
    m_dialogs.inform(r.message, "注意", ui::Icon::Information);
}

SaveOutcome EditCycle::save() {
    if (m_mode != Mode::Edit) return SaveOutcome::Refused;
    for (const auto& r : editSpec().required) {
        if (isBlank(r.field)) {
            refuseBlank(r);
            // Only the first blank field is reported, and the focus goes to it after the box has
            // closed.
            m_focus = r.field;
            return SaveOutcome::Refused;
        }
    }
    // Checks come before beforeWrite(), so a refused save has not yet run that hook.
    if (!checkSave()) return SaveOutcome::Refused;
    beforeWrite();
    // On failure the mode is still Edit and the buttons are unchanged, so the user can correct the
    // row or cancel.
    if (!succeeded(m_table.writeRow(), m_dialogs)) return SaveOutcome::Refused;
    backToBrowse();
    afterWrite();
    return SaveOutcome::Saved;
}

void EditCycle::cancel() {
    if (m_mode != Mode::Edit) return;
    // The changes are gone even when the pointer could not be placed, so the edit ends either way.
    succeeded(m_table.revertRow(), m_dialogs);
    backToBrowse();
    cancelled();
    afterWrite();
}

void EditCycle::remove() {
    if (m_mode != Mode::Browse || !enabled(Button::Delete) || m_table.isEmpty()) return;
    if (m_dialogs.message(editSpec().deleteQuestion) != ui::Answer::Yes) return;
    if (!succeeded(m_table.deleteRow(), m_dialogs)) return;
    // The row is gone: on to the next one, or the new last one.
    moveTable([this] {
        GO_TRY(m_table.skip(1));
        // Deleting the last of three rows runs past the end and lands on the second; deleting the
        // only row leaves the pointer at the end.
        return m_table.isEof() && !m_table.isEmpty() ? m_table.goBottom() : Status::ok();
    });
    // showBrowse() is not used here: the focus is not reset to "append", and afterWrite() comes
    // before redisplay(), so rowShown() sees what that hook changed.
    browseStarted();
    browseButtons();
    afterWrite();
    redisplay();
}

void EditCycle::press(Button b) {
    switch (b) {
        case Button::First:
            return first();
        case Button::Prev:
            return prev();
        case Button::Next:
            return next();
        case Button::Bottom:
            return bottom();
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
        case Button::Search:
        case Button::Print:
        case Button::Return:
            return;
    }
}

}  // namespace go::forms
