/*
 * Runs typing, deleting and pasting through the mask and redraws the line edit from it, so the
 * mask holds the value and the widget only displays it. Typing and pasting share one path: keep
 * the old bytes, copy the widget's cursor into the mask, remove the selection, type, then let
 * finishEdit() redraw and, if the bytes differ, record an undo step and emit valueEdited(). Cursor
 * keys go to QLineEdit alone, so the mask's cursor may be stale until syncCursor() runs.
 */
#include "platform/ui/masked_entry.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "platform/ui/qt_dialogs.h"
#include "platform/ui/qt_text.h"

namespace go::ui {

MaskedEntry::MaskedEntry(EntryMask mask, QWidget* parent)
    : QLineEdit(parent), m_mask(std::move(mask)) {
    // Dragging, dropping and the context menu would edit the line's text directly and leave the
    // mask with another value.
    setDragEnabled(false);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setInputMethodOn(false);
    refresh();
}

void MaskedEntry::setStoredValue(std::string_view big5) {
    // Another value (another row) starts a new history; the same value redrawn keeps it.
    const std::string shownBefore = m_mask.stored();
    m_mask.setStored(big5);
    if (m_mask.stored() != shownBefore) m_undo.clear();
    refresh();
    // Overrides the cursor refresh() has just placed; if index 0 is a literal, the next
    // syncCursor() moves on to an editable position.
    setCursorPosition(0);
}

void MaskedEntry::setInputMethodOn(bool on) {
    m_inputMethodOn = on;
    setAttribute(Qt::WA_InputMethodEnabled, on);
    setInputMethodHints(on ? Qt::ImhNone
                           : Qt::ImhPreferLatin | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
}

void MaskedEntry::setEchoCharacter(QChar c) {
    m_echo = c;
    refresh();
}

QSize MaskedEntry::sizeHint() const {
    QSize base = QLineEdit::sizeHint();
    // Half the width of a Chinese character per byte (a digit is about as wide), plus the frame,
    // the padding and the caret.
    const int perByte = (fontMetrics().horizontalAdvance(QChar(0x4E2D)) + 1) / 2;
    // With a 16-pixel Chinese character perByte is 8, so a 10-byte field is 80 + 8 + 8 = 96 pixels
    // wide.
    const int w = perByte * static_cast<int>(m_mask.width()) + perByte + 8;
    base.setWidth(w);
    return base;
}

void MaskedEntry::refresh() {
    QString shown = fromU16(m_mask.shown());
    // One echo character for each UTF-16 unit keeps cursor and selection indexes equal to those of
    // the mask's text.
    if (!m_echo.isNull()) shown = QString(shown.size(), m_echo);
    setText(shown);
    // setText() leaves the cursor at the end, so it has to be put back afterwards.
    setCursorPosition(static_cast<int>(m_mask.shownCursor()));
}

void MaskedEntry::syncCursor() {
    m_mask.setShownCursor(static_cast<size_t>(cursorPosition()));
}

bool MaskedEntry::removeSelection() {
    if (!hasSelectedText()) return false;
    const auto from = static_cast<size_t>(selectionStart());
    m_mask.removeShown(from, from + static_cast<size_t>(selectedText().size()));
    return true;
}

void MaskedEntry::typeString(const QString& s) {
    for (char32_t c : s.toUcs4()) {
        // A character that Big5 cannot hold would be lost on saving: refused at once, by name.
        if (c >= 0x20 && c != 0x7F && !EntryMask::hasCode(c)) {
            refuseCharacter(this, c);
            return;
        }
        // A character the mask refuses is skipped and the rest go on: "1a2" in a digit mask types
        // 1 and 2. One without a code ends the loop, but those before it stay typed.
        m_mask.type(c);
    }
}

void MaskedEntry::finishEdit(const std::string& before) {
    // Redrawn even when the bytes are equal, because the cursor may have moved.
    refresh();
    if (m_mask.stored() == before) return;
    m_undo.push_back(before);
    emit valueEdited();
}

void MaskedEntry::undo() {
    if (isReadOnly() || !isEnabled() || m_undo.empty()) return;
    // The undone value is not kept anywhere, so there is nothing to redo.
    m_mask.setStored(m_undo.back());
    m_undo.pop_back();
    refresh();
    emit valueEdited();
}

void MaskedEntry::pasteText() {
    if (isReadOnly() || !isEnabled()) return;
    const std::string before = m_mask.stored();
    syncCursor();
    removeSelection();
    typeString(QApplication::clipboard()->text());
    finishEdit(before);
}

void MaskedEntry::cutText() {
    if (isReadOnly() || !isEnabled() || !hasSelectedText()) return;
    copyText();
    const std::string before = m_mask.stored();
    removeSelection();
    finishEdit(before);
}

void MaskedEntry::copyText() {
    // A masked echo (the password box) never reaches the clipboard.
    if (m_echo.isNull() && hasSelectedText()) QApplication::clipboard()->setText(selectedText());
}

bool MaskedEntry::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut) ||
            k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Undo) ||
            k->matches(QKeySequence::Redo)) {
            // Accepting the override makes Qt send the key to keyPressEvent() instead of firing a
            // window shortcut with the same keys.
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void MaskedEntry::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste)) return pasteText();
    if (e->matches(QKeySequence::Cut)) return cutText();
    if (e->matches(QKeySequence::Copy)) return copyText();
    if (e->matches(QKeySequence::Undo)) return undo();
    // Swallowed, so that QLineEdit's own redo cannot change the text behind the mask.
    if (e->matches(QKeySequence::Redo)) return;
    if (isReadOnly()) return QLineEdit::keyPressEvent(e);

    const std::string before = m_mask.stored();
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
        syncCursor();
        // A selection is removed as a whole; only without one does the key act on a single
        // character.
        if (!removeSelection()) {
            if (e->key() == Qt::Key_Backspace) {
                m_mask.backspace();
            } else {
                m_mask.deleteForward();
            }
        }
        return finishEdit(before);
    }
    const QString t = e->text();
    const bool printable = !t.isEmpty() && t.at(0).isPrint() &&
                           !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (printable) {
        syncCursor();
        removeSelection();
        typeString(t);
        return finishEdit(before);
    }
    // Cursor movement, selection, Enter, Tab: QLineEdit's own (the text does not change).
    QLineEdit::keyPressEvent(e);
}

void MaskedEntry::inputMethodEvent(QInputMethodEvent* e) {
    if (!e->commitString().isEmpty() && !isReadOnly()) {
        const std::string before = m_mask.stored();
        syncCursor();
        removeSelection();
        typeString(e->commitString());
        finishEdit(before);
    }
    // Only committed text is used. The base handler is not called, so text still being composed is
    // not drawn in the field.
    e->accept();
}

}  // namespace go::ui
