/*
 * Creates the widgets of a password prompt inside the given dialog and returns pointers to them.
 * The dialog is their parent and deletes them, so the pointers hold only while it lives. The
 * prompt's text is left for the caller to set.
 */
#include "platform/ui/password_form.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/password_box.h"

namespace go::ui {

PasswordForm buildPasswordForm(QDialog* dialog) {
    PasswordForm f;
    f.prompt = new QLabel(dialog);
    f.box = new PasswordBox(dialog);
    f.box->setObjectName(QStringLiteral("pswd"));
    f.ok = new QPushButton(QStringLiteral("確定"), dialog);
    f.cancel = new QPushButton(QStringLiteral("取消"), dialog);
    f.ok->setDefault(true);
    // Becomes the dialog's layout, so the dialog must not have one yet.
    auto* grid = new QGridLayout(dialog);
    grid->setContentsMargins(24, 20, 24, 20);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(16);
    grid->addWidget(f.prompt, 0, 0);
    grid->addWidget(f.box, 0, 1, 1, 2);
    grid->addWidget(f.ok, 1, 1);
    grid->addWidget(f.cancel, 1, 2);
    f.box->setFocus();
    return f;
}

}  // namespace go::ui
