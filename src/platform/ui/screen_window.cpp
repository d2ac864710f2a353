/*
 * Gives working screens a common look and a single way out. leave() sets m_leaving and closes the
 * surrounding subwindow, or the screen itself when it has none; closeEvent() refuses a close while
 * that flag is unset. openScreen() wraps a screen in a subwindow that is deleted once its close is
 * accepted.
 */
#include "platform/ui/screen_window.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace go::ui {

namespace {

// The field with the focus stands out (a thick frame, a light background); a field that cannot be
// edited keeps dark text on grey, so what it shows stays legible.
const char* const kFieldStyle =
    "QLineEdit, QPlainTextEdit { border: 1px solid #8c8c8c; padding: 1px 2px;"
    " background: #ffffff; color: #000000; }"
    "QLineEdit:disabled, QPlainTextEdit:disabled { background: #ececec; color: #202020; }"
    "QLineEdit:focus, QPlainTextEdit:focus { border: 2px solid #1565c0; padding: 0px 1px;"
    " background: #fff6cc; }";

}  // namespace

ScreenWindow::ScreenWindow(QString id, QString caption, QWidget* parent)
    : QWidget(parent), m_id(std::move(id)) {
    setWindowTitle(caption);
    setObjectName(m_id);
    setStyleSheet(QString::fromLatin1(kFieldStyle));
}

QPushButton* ScreenWindow::makeReturnButton() {
    auto* b = new QPushButton(QStringLiteral("回主畫面(&H)"), this);
    b->setObjectName(QStringLiteral("return"));
    connect(b, &QPushButton::clicked, this, &ScreenWindow::leave);
    return b;
}

void ScreenWindow::leave() {
    // Set before close(), which runs closeEvent() at once and would be refused otherwise.
    m_leaving = true;
    QWidget* frame = parentWidget();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
        // The subwindow first asks the screen inside it to close, so closeEvent() below decides
        // for both.
        sub->close();
    } else {
        close();
    }
}

void ScreenWindow::closeEvent(QCloseEvent* e) {
    if (!m_leaving) {
        e->ignore();
        return;
    }
    emit left();
    e->accept();
}

QMdiSubWindow* openScreen(QMdiArea* area, ScreenWindow* screen) {
    auto* sub = new QMdiSubWindow(area);
    sub->setWidget(screen);
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setSystemMenu(nullptr);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(screen->windowIcon());
    sub->setOption(QMdiSubWindow::RubberBandResize, false);
    area->addSubWindow(sub);
    sub->adjustSize();
    const QRect r = area->viewport()->rect();
    // A window 600 wide in a viewport of 800 starts at 100; one wider than the viewport starts at
    // 0, keeping its left and top edges visible.
    sub->move(std::max(0, (r.width() - sub->width()) / 2),
              std::max(0, (r.height() - sub->height()) / 2));
    sub->show();
    area->setActiveSubWindow(sub);
    return sub;
}

}  // namespace go::ui
