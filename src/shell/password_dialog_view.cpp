#include "shell/password_dialog_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/password_box.h"
#include "platform/ui/qt_text.h"

namespace go::shell {

PasswordDialog::PasswordDialog(QWidget* parent)
    : ui::ModalDialog(QStringLiteral("密碼變更作業"), parent) {
    setObjectName(QStringLiteral("upswd"));
    if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());
    m_prompt = new QLabel(this);
    m_prompt->setMinimumWidth(
        m_prompt->fontMetrics().horizontalAdvance(QStringLiteral("請再輸入一次新密碼確認")));
    m_box = new ui::PasswordBox(this);
    m_box->setObjectName(QStringLiteral("pswd"));
    m_ok = new QPushButton(QStringLiteral("確定"), this);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_ok->setDefault(true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(24, 20, 24, 20);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(16);
    grid->addWidget(m_prompt, 0, 0);
    grid->addWidget(m_box, 0, 1, 1, 2);
    grid->addWidget(m_ok, 1, 1);
    grid->addWidget(m_cancel, 1, 2);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_box->setFocus();
}

void PasswordDialog::setPrompt(const QString& prompt) {
    m_prompt->setText(prompt);
}

std::string PasswordDialog::entry() const {
    if (result() != QDialog::Accepted) return std::string(ui::PasswordBox::kPositions, ' ');
    return m_box->storedValue();
}

std::string DialogPasswordPrompt::ask(std::string_view prompt) {
    PasswordDialog dialog(m_parent);
    dialog.setPrompt(ui::fromUtf8(prompt));
    dialog.exec();
    return dialog.entry();
}

}  // namespace go::shell
