#pragma once
// The entry field of every screen: a QLineEdit whose typing, deleting, cutting and pasting go
// through an EntryMask, so its value is the field's Big5 bytes with the mask's rules. Cursor
// movement and selection are QLineEdit's own. The Chinese input method is on or off per field.

#include <QLineEdit>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/entry_mask.h"

namespace go::ui {

class MaskedEntry : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedEntry(EntryMask mask, QWidget* parent = nullptr);

    // Shows a stored value; it is kept byte for byte until the user edits. Emits nothing.
    void setStoredValue(std::string_view big5);
    // Exactly mask().width() bytes.
    const std::string& storedValue() const { return m_mask.stored(); }
    const EntryMask& mask() const { return m_mask; }

    // On for names, addresses and free text; off for numbers, dates, telephones and e-mail.
    void setInputMethodOn(bool on);
    bool inputMethodOn() const { return m_inputMethodOn; }

    // Shows `c` in place of every character (the password box); a null QChar shows the text.
    void setEchoCharacter(QChar c);

    // Takes back the user's last edit (Ctrl+Z), one step at a time, back to the value shown last.
    void undo();

    // The clipboard commands through the mask.
    void pasteText();
    void cutText();
    void copyText();

    QSize sizeHint() const override;

signals:
    // The user changed the value.
    void valueEdited();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    void syncCursor();
    bool removeSelection();
    void typeString(const QString& s);
    void refresh();
    void finishEdit(const std::string& before);

    EntryMask m_mask;
    std::vector<std::string> m_undo;  // the stored values before each edit
    QChar m_echo;
    bool m_inputMethodOn = false;
};

}  // namespace go::ui
