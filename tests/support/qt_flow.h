#pragma once
// Steps of the Qt Test flows that drive screens as a user does: find the screen a menu entry
// opened, move the focus, type Chinese through the input method, click a row of a list. For
// *_qtest.cpp files only (they link Qt Test); QTRY_* waits end the calling test on a timeout.

#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWidget>

namespace go::testing_support {

// The open screen of type T in the window's work area, or nullptr.
template <typename T, typename Window>
T* openScreenOf(Window& window) {
    for (QMdiSubWindow* sub : window.workArea()->subWindowList())
        if (auto* s = qobject_cast<T*>(sub->widget())) return s;
    return nullptr;
}

// Chinese arrives through the input method as committed text, not as key presses.
inline void typeChinese(QWidget* w, const char* utf8) {
    QInputMethodEvent typed;
    typed.setCommitString(QString::fromUtf8(utf8));
    QApplication::sendEvent(w, &typed);
}

inline void focus(QWidget* w, Qt::FocusReason reason = Qt::TabFocusReason) {
    w->setFocus(reason);
    QTRY_VERIFY2(w->hasFocus(), qPrintable(w->objectName()));
}

inline void clickRow(QAbstractItemView* list, int row) {
    const QRect r = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

}  // namespace go::testing_support
