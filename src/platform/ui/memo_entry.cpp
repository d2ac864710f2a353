#include "platform/ui/memo_entry.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <algorithm>

#include "platform/ui/entry_mask.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/qt_text.h"

namespace go::ui {
namespace {

bool lineEndAt(std::u16string_view stored, size_t i) {
    return stored.substr(i, 2) == u"\r\n";
}

// The index of `stored` (decoded, CR LF line ends) that index `shown` of the box's text stands
// for: each CR LF of `stored` is one line end in the box.
size_t toStoredIndex(std::u16string_view stored, size_t shown) {
    size_t i = 0;
    for (size_t j = 0; j < shown && i < stored.size(); ++j) i += lineEndAt(stored, i) ? 2 : 1;
    return i;
}

size_t toShownIndex(std::u16string_view stored, size_t index) {
    size_t j = 0;
    for (size_t i = 0; i < index && i < stored.size(); ++j) i += lineEndAt(stored, i) ? 2 : 1;
    return j;
}

// The first character of `text` that no field can hold, if any.
std::optional<char32_t> firstWithoutCode(const QString& text) {
    for (char32_t c : text.toUcs4()) {
        if (c >= 0x20 && c != 0x7F && !EntryMask::hasCode(c)) return c;
    }
    return std::nullopt;
}

}  // namespace

void MemoEntry::keyPressEvent(QKeyEvent* e) {
    if (const auto c = firstWithoutCode(e->text())) return refuseCharacter(this, *c);
    QPlainTextEdit::keyPressEvent(e);
}

void MemoEntry::inputMethodEvent(QInputMethodEvent* e) {
    if (const auto c = firstWithoutCode(e->commitString())) {
        e->accept();
        return refuseCharacter(this, *c);
    }
    QPlainTextEdit::inputMethodEvent(e);
}

void MemoEntry::insertFromMimeData(const QMimeData* source) {
    if (source->hasText()) {
        if (const auto c = firstWithoutCode(source->text())) return refuseCharacter(this, *c);
    }
    QPlainTextEdit::insertFromMimeData(source);
}

MemoEntry::MemoEntry(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setInputMethodHints(Qt::ImhMultiLine);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading) emit valueEdited();
    });
}

void MemoEntry::setStoredValue(std::string_view big5) {
    if (big5 == storedValue()) return;
    m_original = std::string(big5);
    QString shown = fromBig5(big5);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_loading = true;
    setPlainText(shown);
    m_loading = false;
    // What the box holds, which may differ from `shown` (a lone CR becomes a line end).
    m_shown = toPlainText();
}

std::string MemoEntry::storedValue(bool* lossless) const {
    QString text = toPlainText();
    if (text == m_shown) {
        if (lossless) *lossless = true;
        return m_original;
    }
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return toBig5(text, lossless);
}

size_t MemoEntry::storedCaret() const {
    return toStoredIndex(text::decode(storedValue()), static_cast<size_t>(textCursor().position()));
}

void MemoEntry::setStoredCaret(size_t index) {
    const size_t shown = toShownIndex(text::decode(storedValue()), index);
    QTextCursor c = textCursor();
    c.setPosition(static_cast<int>(std::min(shown, static_cast<size_t>(toPlainText().size()))));
    setTextCursor(c);
}

}  // namespace go::ui
