/*
 * Configures a masked entry for passwords; editing is all inherited.
 */
#include "platform/ui/password_box.h"

namespace go::ui {

PasswordBox::PasswordBox(QWidget* parent)
    : MaskedEntry(EntryMask(std::string(kPositions, '!')), parent) {
    setEchoCharacter(QChar(u'X'));
    setInputMethodOn(false);
    // Must follow setInputMethodOn(), which sets hints of its own and would replace these.
    setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
}

}  // namespace go::ui
