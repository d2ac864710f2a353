#pragma once
// The form shared by the password prompts (the login screen and the password change): a prompt
// label, the nine-position password box and the buttons "確定" (the default) and "取消".

class QDialog;
class QLabel;
class QPushButton;

namespace go::ui {

class PasswordBox;

struct PasswordForm {
    QLabel* prompt = nullptr;
    PasswordBox* box = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// Lays the form out in `dialog` and puts the focus in the box; the caller connects the buttons.
PasswordForm buildPasswordForm(QDialog* dialog);

}  // namespace go::ui
