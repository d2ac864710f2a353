#pragma once
// The entry of a memo field: a plain-text box over the field's Big5 bytes. Memos are stored with
// CR LF line ends and shown with LF; a value the user did not change is written back byte for
// byte, undecodable bytes and odd line ends included. Enter starts a new line, Tab and Shift+Tab
// move the focus on. The Chinese input method is on.

#include <QPlainTextEdit>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace go::ui {

class MemoEntry : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoEntry(QWidget* parent = nullptr);

    // Shows a stored value with the caret at the start. Emits nothing. A value equal to what the
    // box holds already changes nothing, so redrawing while the user types keeps the caret.
    void setStoredValue(std::string_view big5);
    // The bytes to store: those last given to setStoredValue() while the text is as it was shown,
    // otherwise the text with CR LF line ends. *lossless is false when the text has a character
    // that Big5 cannot hold (it is stored as '?').
    std::string storedValue(bool* lossless = nullptr) const;

    // The caret as an index of the decoded stored value, where a CR LF counts two, and back.
    size_t storedCaret() const;
    void setStoredCaret(size_t index);

signals:
    // The user changed the text.
    void valueEdited();

protected:
    // A character that Big5 cannot hold is refused by name as it is typed, committed by the input
    // method or pasted, so that nothing is lost on saving.
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    std::string m_original;
    QString m_shown;  // the text as the box showed m_original
    bool m_loading = false;
};

}  // namespace go::ui
