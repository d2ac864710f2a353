#pragma once
// The login screen PSWD: modal, centred, without a close box; "請輸入密碼", the password box,
// "確定" and "取消". Its outcome says whether start-up goes on.

#include "platform/ui/modal_dialog.h"
#include "shell/login.h"

class QPushButton;

namespace go::ui {
class PasswordBox;
}

namespace go::shell {

class LoginDialog : public ui::ModalDialog {
    Q_OBJECT
public:
    LoginDialog(LoginController& controller, QWidget* parent = nullptr);

    LoginOutcome outcome() const { return m_outcome; }
    ui::PasswordBox* passwordBox() const { return m_box; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    void reject() override;

private:
    void confirm();

    LoginController& m_controller;
    LoginOutcome m_outcome = LoginOutcome::EndSilently;
    ui::PasswordBox* m_box = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace go::shell
