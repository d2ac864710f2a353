/*
 * Asks one question in a modal dialog: ask() sets the prompt, waits in exec() and then reads
 * entry(), which relies on the result that exec() left.
 */
#include "shell/password_dialog_view.h"

#include <QLabel>
#include <QPushButton>

#include "platform/ui/password_box.h"
#include "platform/ui/password_form.h"
#include "platform/ui/qt_text.h"

namespace go::shell {

PasswordDialog::PasswordDialog(QWidget* parent)
    : ui::ModalDialog(QStringLiteral("密碼變更作業"), parent) {
    setObjectName(QStringLiteral("upswd"));
    if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());
    const ui::PasswordForm form = ui::buildPasswordForm(this);
    m_prompt = form.prompt;
    m_box = form.box;
    m_ok = form.ok;
    m_cancel = form.cancel;
    // Measured on the longest of the three prompts that PasswordChange asks, so the label's
    // minimum width is the same for each of them.
    m_prompt->setMinimumWidth(
        m_prompt->fontMetrics().horizontalAdvance(QStringLiteral("請再輸入一次新密碼確認")));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PasswordDialog::setPrompt(const QString& prompt) {
    m_prompt->setText(prompt);
}

std::string PasswordDialog::entry() const {
    // The result is Accepted only after the OK button, so a closed or cancelled dialog gives the
    // blanks that PasswordChange tests for.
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
