#pragma once
// The right-click clipboard menu of the text fields: 貼上, 複製, 剪下 with their status texts and
// shortcuts, acting on the field under the menu (through its mask for a MaskedEntry).

#include <QMenu>

#include "platform/ui/clipboard_menu_entries.h"

class QLineEdit;
class QWidget;

namespace go::ui {

// Gives `field` the menu on right click.
void attachClipboardMenu(QLineEdit* field);
// The menu for `field`, built from kClipboardMenu (the caller owns it).
QMenu* makeClipboardMenu(QLineEdit* field, QWidget* parent);
// Runs a clipboard command on a text widget (QLineEdit, MaskedEntry, QTextEdit or
// QPlainTextEdit); other widgets are left alone.
void runClipboardCommand(QWidget* target, ClipboardCommand command);

}  // namespace go::ui
