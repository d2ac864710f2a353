/*
 * Builds the right-click menu of a field from kClipboardMenu and carries out its commands. Each
 * right click makes a new menu, whose actions lead to runClipboardCommand(), which picks the calls
 * to make by the widget's type.
 */
#include "platform/ui/clipboard_menu.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/ui/masked_entry.h"
#include "platform/ui/qt_text.h"

namespace go::ui {

void runClipboardCommand(QWidget* target, ClipboardCommand command) {
    // Tested before QLineEdit, so that a widget which is both uses its own clipboard methods and
    // not Qt's. A null target fails each cast and nothing happens.
    if (auto* masked = qobject_cast<MaskedEntry*>(target)) {
        if (command == ClipboardCommand::Paste) masked->pasteText();
        if (command == ClipboardCommand::Copy) masked->copyText();
        if (command == ClipboardCommand::Cut) masked->cutText();
    } else if (auto* line = qobject_cast<QLineEdit*>(target)) {
        if (command == ClipboardCommand::Paste) line->paste();
        if (command == ClipboardCommand::Copy) line->copy();
        if (command == ClipboardCommand::Cut) line->cut();
    } else if (auto* text = qobject_cast<QTextEdit*>(target)) {
        if (command == ClipboardCommand::Paste) text->paste();
        if (command == ClipboardCommand::Copy) text->copy();
        if (command == ClipboardCommand::Cut) text->cut();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) {
        if (command == ClipboardCommand::Paste) plain->paste();
        if (command == ClipboardCommand::Copy) plain->copy();
        if (command == ClipboardCommand::Cut) plain->cut();
    }
}

QMenu* makeClipboardMenu(QLineEdit* field, QWidget* parent) {
    auto* menu = new QMenu(parent);
    for (const ClipboardMenuEntry& e : kClipboardMenu) {
        QString label = fromUtf8(e.label);
        // Turns "(P)" into "(&P)", Qt's mark for an access key.
        label.replace(QStringLiteral("(%1)").arg(QChar(e.accessKey)),
                      QStringLiteral("(&%1)").arg(QChar(e.accessKey)));
        QAction* a = menu->addAction(label);
        a->setStatusTip(fromUtf8(e.statusText));
        a->setShortcut(QKeySequence(fromUtf8(e.shortcut)));
        a->setShortcutVisibleInContextMenu(true);
        const ClipboardCommand command = e.command;
        // With the field as context, Qt drops the connection when the field is destroyed, so the
        // captured pointer is not used after that.
        QObject::connect(a, &QAction::triggered, field,
                         [field, command] { runClipboardCommand(field, command); });
    }
    return menu;
}

void attachClipboardMenu(QLineEdit* field) {
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(field, &QWidget::customContextMenuRequested, field, [field](const QPoint& at) {
        QMenu* menu = makeClipboardMenu(field, field);
        // popup() returns at once, so the menu must outlive this call. Without the attribute,
        // closed menus would pile up as children of the field.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(field->mapToGlobal(at));
    });
}

}  // namespace go::ui
