#include "shell/login_dialog_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/password_box.h"

namespace go::shell {

LoginDialog::LoginDialog(LoginController& controller, QWidget* parent)
    : ui::ModalDialog(QStringLiteral("藥師公會收支帳及收發文作業系統"), parent),
      m_controller(controller) {
    setObjectName(QStringLiteral("PSWD"));
    removeCloseButton();
    auto* label = new QLabel(QStringLiteral("請輸入密碼"), this);
    m_box = new ui::PasswordBox(this);
    m_box->setObjectName(QStringLiteral("pswd"));
    m_ok = new QPushButton(QStringLiteral("確定"), this);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_ok->setDefault(true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(24, 20, 24, 20);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(16);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_box, 0, 1, 1, 2);
    grid->addWidget(m_ok, 1, 1);
    grid->addWidget(m_cancel, 1, 2);
    connect(m_ok, &QPushButton::clicked, this, &LoginDialog::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &LoginDialog::reject);
    m_box->setFocus();
}

void LoginDialog::confirm() {
    m_outcome = m_controller.confirm(m_box->storedValue());
    if (m_outcome == LoginOutcome::Passed) {
        accept();
    } else {
        QDialog::reject();
    }
}

void LoginDialog::reject() {
    m_outcome = m_controller.cancel();
    QDialog::reject();
}

}  // namespace go::shell
