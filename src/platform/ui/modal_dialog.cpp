/*
 * Sets up the modal base dialog and supplies two helpers, one for a button row and one for
 * centring a window. The dialog centres itself whenever it is shown, on the primary screen if it
 * has no parent.
 */
#include "platform/ui/modal_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>

#include "platform/ui/qt_text.h"

namespace go::ui {

ModalDialog::ModalDialog(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void ModalDialog::removeCloseButton() {
    // Replaces the whole flag set, leaving only the title. Changing flags hides a visible window,
    // so call this before showing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void ModalDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Comes after QDialog's handler, which may position the dialog itself.
    centreWindow(this, parentWidget() ? parentWidget()->window() : nullptr);
}

ConfirmButtons makeConfirmButtons(QWidget* owner) {
    // The buttons belong to `owner`; the row has no parent until the caller adds it to a layout.
    ConfirmButtons b{new QPushButton(fromUtf8("確定"), owner),
                     new QPushButton(fromUtf8("取消"), owner), new QHBoxLayout};
    b.row->addStretch();
    for (QPushButton* p : {b.confirm, b.cancel}) {
        // Push buttons in a dialog are auto-default, which would let Enter press them.
        p->setAutoDefault(false);
        b.row->addWidget(p);
    }
    return b;
}

void centreWindow(QWidget* window, const QWidget* over) {
    QRect area;
    if (over != nullptr) {
        area = over->frameGeometry();
    } else if (QScreen* s = QGuiApplication::primaryScreen()) {
        area = s->availableGeometry();
    }
    if (area.isEmpty()) return;
    QRect r = window->frameGeometry();
    r.moveCenter(area.center());
    window->move(r.topLeft());
}

}  // namespace go::ui
