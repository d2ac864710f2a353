#pragma once
// The base of search screens and small prompts: a modal dialog with a caption and the program's
// icon, without a help button, centred over its parent window when shown.

#include <QDialog>

class QHBoxLayout;
class QPushButton;

namespace go::ui {

class ModalDialog : public QDialog {
    Q_OBJECT
public:
    ModalDialog(const QString& caption, QWidget* parent = nullptr);
    // Takes the close box away too (the login screen has none).
    void removeCloseButton();

protected:
    void showEvent(QShowEvent* e) override;
};

// The 確定 and 取消 buttons of a dialog, right-aligned in a row of their own (`row`, for the
// caller's layout). Neither is pressed by Enter, which moves between the dialog's fields.
struct ConfirmButtons {
    QPushButton* confirm;
    QPushButton* cancel;
    QHBoxLayout* row;
};
ConfirmButtons makeConfirmButtons(QWidget* owner);

// Centres `window` over `over`, or over the screen when `over` is null.
void centreWindow(QWidget* window, const QWidget* over);

}  // namespace go::ui
