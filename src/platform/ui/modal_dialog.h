#pragma once
// The base of search screens and small prompts: a modal dialog with a caption and the program's
// icon, without a help button, centred over its parent window when shown.

#include <QDialog>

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

// Centres `window` over `over`, or over the screen when `over` is null.
void centreWindow(QWidget* window, const QWidget* over);

}  // namespace go::ui
