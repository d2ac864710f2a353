#include "platform/ui/modal_dialog.h"

#include <QGuiApplication>
#include <QScreen>

namespace go::ui {

ModalDialog::ModalDialog(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void ModalDialog::removeCloseButton() {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void ModalDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    centreWindow(this, parentWidget() ? parentWidget()->window() : nullptr);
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
