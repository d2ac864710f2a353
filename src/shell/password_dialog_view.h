#pragma once
// The prompt dialog of the password change `upswd`: a prompt, the password box, "確定" returns the
// nine positions as typed, "取消" nine blanks.

#include <string>

#include "platform/ui/modal_dialog.h"
#include "shell/password_change.h"

class QLabel;
class QPushButton;

namespace go::ui {
class PasswordBox;
}

namespace go::shell {

class PasswordDialog : public ui::ModalDialog {
    Q_OBJECT
public:
    explicit PasswordDialog(QWidget* parent = nullptr);

    void setPrompt(const QString& prompt);
    // The nine positions, or nine blanks when cancelled.
    std::string entry() const;
    ui::PasswordBox* passwordBox() const { return m_box; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QLabel* m_prompt = nullptr;
    ui::PasswordBox* m_box = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// PasswordPrompt on the screen: one dialog per question.
class DialogPasswordPrompt final : public PasswordPrompt {
public:
    explicit DialogPasswordPrompt(QWidget* parent) : m_parent(parent) {}
    std::string ask(std::string_view prompt) override;

private:
    QWidget* m_parent;
};

}  // namespace go::shell
