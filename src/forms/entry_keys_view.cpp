/*
 * Ties Escape to a screen's cancel action and turns a plain Enter into a Tab press sent to the
 * same entry.
 */
#include "forms/entry_keys_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

namespace go::forms {

void bindEscapeToCancel(QWidget* screen, std::function<bool()> editing,
                        std::function<void()> cancel) {
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), screen);
    // Fires while the screen or one of its children has the focus, so Escape does not reach across
    // to another open screen.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(esc, &QShortcut::activated, screen,
                     [editing = std::move(editing), cancel = std::move(cancel)] {
                         if (editing()) cancel();
                     });
}

bool enterMovesOn(QObject* entry, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
        k->modifiers() != Qt::NoModifier)
        return false;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // sendEvent() delivers before it returns, so an event on the stack is enough.
    QApplication::sendEvent(entry, &tab);
    return true;
}

}  // namespace go::forms
