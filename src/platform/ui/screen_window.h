#pragma once
// The base of every working screen: a window inside the main window's work area, without a close
// box or system menu, left only through its "回主畫面" button (leave()). A close request from
// anywhere else is refused, so a screen is never closed with an unsaved row.

#include <QWidget>

class QMdiArea;
class QMdiSubWindow;
class QPushButton;

namespace go::ui {

class ScreenWindow : public QWidget {
    Q_OBJECT
public:
    // `id` is the screen's short name ("member1"); `caption` its title (UTF-8).
    ScreenWindow(QString id, QString caption, QWidget* parent = nullptr);

    const QString& screenId() const { return m_id; }
    // A "回主畫面" button wired to leave(); the screen places it.
    QPushButton* makeReturnButton();
    // Closes the screen (its subwindow too).
    void leave();

signals:
    void left();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QString m_id;
    bool m_leaving = false;
};

// Shows `screen` in `area`, centred, without a close box. The area owns it; it is deleted when it
// leaves.
QMdiSubWindow* openScreen(QMdiArea* area, ScreenWindow* screen);

}  // namespace go::ui
