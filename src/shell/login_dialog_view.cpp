/*
 * Shows the password form and closes with the controller's verdict. Either button sets m_outcome
 * before the dialog closes, so the caller can read it afterwards.
 */
#include "shell/login_dialog_view.h"

#include <QLabel>
#include <QPushButton>

#include "platform/ui/password_box.h"
#include "platform/ui/password_form.h"

namespace go::shell {

LoginDialog::LoginDialog(LoginController& controller, QWidget* parent)
    : ui::ModalDialog(QStringLiteral("藥師公會收支帳及收發文作業系統"), parent),
      m_controller(controller) {
    setObjectName(QStringLiteral("PSWD"));
    removeCloseButton();
    const ui::PasswordForm form = ui::buildPasswordForm(this);
    form.prompt->setText(QStringLiteral("請輸入密碼"));
    m_box = form.box;
    m_ok = form.ok;
    m_cancel = form.cancel;
    connect(m_ok, &QPushButton::clicked, this, &LoginDialog::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &LoginDialog::reject);
}

void LoginDialog::confirm() {
    m_outcome = m_controller.confirm(m_box->storedValue());
    if (m_outcome == LoginOutcome::Passed) {
        accept();
    } else {
        // The base class's reject, because this class's own would replace EndRefused with the
        // outcome of a cancel.
        QDialog::reject();
    }
}

// Overridden so that Escape, which QDialog sends here, counts as cancel too.
void LoginDialog::reject() {
    m_outcome = m_controller.cancel();
    QDialog::reject();
}

}  // namespace go::shell
