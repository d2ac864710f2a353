#pragma once
// The fee-year panel's keys, as every screen with one takes them (the member screen and the
// income screen): Enter in the year entry, or leaving it, enters the typed year; Del in the list
// deletes the chosen year. After leaving, the keyboard follows the controller's focus, while a
// click elsewhere goes where it was aimed.

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <functional>

namespace go::members {

enum class FeePanelEvent {
    NotThePanel,  // the event is the screen's own
    Taken,        // handled; the event goes no further
    PassOn,       // handled; the screen's usual handling goes on
};

// `screen` has leaveYear() and deleteYear(int). `redraw` redraws the screen; `applyFocus` puts
// the focus where its controller says.
template <typename Screen>
FeePanelEvent feePanelEvent(Screen& screen, QObject* watched, QEvent* e, QObject* year,
                            QListWidget* fees, const std::function<void()>& redraw,
                            const std::function<void()>& applyFocus) {
    if (watched == year) {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                screen.leaveYear();
                redraw();
                applyFocus();
                return FeePanelEvent::Taken;
            }
        } else if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            screen.leaveYear();
            redraw();
            if (why != Qt::MouseFocusReason && why != Qt::PopupFocusReason &&
                why != Qt::ActiveWindowFocusReason)
                applyFocus();
        }
        return FeePanelEvent::PassOn;
    }
    if (watched == fees && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        screen.deleteYear(fees->currentRow());
        redraw();
        applyFocus();
        return FeePanelEvent::Taken;
    }
    return FeePanelEvent::NotThePanel;
}

}  // namespace go::members
