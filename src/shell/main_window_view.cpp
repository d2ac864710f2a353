/*
 * Builds the program's frame: a work area with its background, a menu bar made from the menu
 * table, and the context through which commands open screens. A click on an entry passes its id to
 * runCommand, which handles exit itself and hands the rest to the registry. Leaving by menu or by
 * close box goes through mayLeave, and m_exitConfirmed remembers the consent so that the questions
 * are not asked twice.
 */
#include "shell/main_window_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>

#include "forms/editing_view.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/screen_window.h"
#include "shell/background_picture.h"
#include "shell/exit_confirm.h"
#include "shell/menu_table.h"
#include "shell/settings_files.h"

namespace go::shell {
namespace {

// "檔案(F)" with key F becomes "檔案(&F)" for the menu bar.
QString menuText(std::string_view label, char key) {
    QString text = ui::fromUtf8(label);
    // Doubled before the access key is marked; afterwards the marker itself would be doubled and
    // show as a plain character.
    text.replace(u'&', QStringLiteral("&&"));
    if (key != 0) {
        // A label that lacks its key in parentheses stays as it is.
        text.replace(QStringLiteral("(%1)").arg(QChar(key)),
                     QStringLiteral("(&%1)").arg(QChar(key)));
    }
    return text;
}

}  // namespace

MainWindow::MainWindow(ui::Dialogs& dialogs, const SettingsFiles& settings,
                       const forms::ScreenRegistry& registry, QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_settings(settings), m_registry(registry) {
    setObjectName(QStringLiteral("morvel"));
    setWindowTitle(QString::fromUtf8(ui::kProgramTitle));
    setWindowIcon(QIcon(QString::fromStdString(settings.pathOf(kIconFile))));
    m_area = new QMdiArea(this);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    m_context = std::make_unique<forms::ScreenContext>(
        forms::ScreenContext{dialogs, this, m_area, [this](ui::ScreenWindow* screen) {
                                 // A screen that brings its own icon keeps it; others get the main
                                 // window's.
                                 if (screen->windowIcon().isNull())
                                     screen->setWindowIcon(windowIcon());
                                 ui::openScreen(m_area, screen);
                             }});
    buildMenu();
    showBackground(QString::fromStdString(BackgroundPicture(settings).current()));
    // A session shutdown closes the window without asking.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { sessionEnding(); });
}

void MainWindow::showBackground(const QString& path) {
    QPixmap picture(path);
    // Null when the file is missing or is no readable picture. m_backgroundFile then names what is
    // really shown: the default, or nothing when that fails too and the area turns grey.
    if (picture.isNull()) {
        const QString fallback =
            QString::fromStdString(BackgroundPicture(m_settings).defaultPath());
        picture.load(fallback);
        m_backgroundFile = picture.isNull() ? QString() : fallback;
    } else {
        m_backgroundFile = path;
    }
    m_area->setBackground(picture.isNull() ? QBrush(QColor(0x80, 0x80, 0x80)) : QBrush(picture));
}

void MainWindow::buildMenu() {
    QMenuBar* bar = menuBar();
    // A std::function because it calls itself for submenus, to any depth; it captures locals by
    // reference and must not outlive this method.
    std::function<void(QMenu*, std::span<const MenuItem>)> fill =
        [&](QMenu* menu, std::span<const MenuItem> items) {
            for (const MenuItem& item : items) {
                if (item.kind == MenuItemKind::Separator) {
                    menu->addSeparator();
                } else if (item.kind == MenuItemKind::Submenu) {
                    fill(menu->addMenu(menuText(item.label, item.accessKey)), item.children);
                } else {
                    QAction* a = menu->addAction(menuText(item.label, item.accessKey));
                    const std::string id(item.id);
                    // If an id occurs twice, actionFor gives the entry added last, though both
                    // entries run the command.
                    m_actions.insert(id, a);
                    connect(a, &QAction::triggered, this, [this, id] { runCommand(id); });
                }
            }
        };
    for (const MenuPad& pad : mainMenu()) {
        // A pad with an id is a command on the bar itself and gets no popup.
        if (!pad.id.empty()) {
            QAction* a = bar->addAction(menuText(pad.label, pad.accessKey));
            const std::string id(pad.id);
            m_actions.insert(id, a);
            connect(a, &QAction::triggered, this, [this, id] { runCommand(id); });
            continue;
        }
        QMenu* popup = bar->addMenu(menuText(pad.label, pad.accessKey));
        m_popups.append(popup);
        fill(popup, pad.popup);
    }
}

void MainWindow::runCommand(const std::string& id) {
    // Tested before the registry, so an action registered under the exit id would not run.
    if (id == commands::kExit) return exitCommand();
    if (m_registry.run(id, *m_context)) return;
    const std::string label(labelOf(id));
    m_dialogs.inform("「" + label + "」的作業畫面尚未提供。", "請注意", ui::Icon::Information);
}

// A No to the exit question ends the check there, before any edit is settled.
bool MainWindow::mayLeave() {
    // The exit question first; then every screen still editing is saved, discarded or gone back
    // to.
    return confirmExit(m_dialogs) && forms::settleEditsBeforeExit(m_area, m_dialogs);
}

void MainWindow::exitCommand() {
    if (!mayLeave()) return;
    // Set before close(), which calls closeEvent; without it the user would be asked a second
    // time.
    m_exitConfirmed = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // Asks only when neither exitCommand nor sessionEnding has set the flag, as with the close
    // box; ignoring the event keeps the window open.
    if (!m_exitConfirmed && !mayLeave()) {
        e->ignore();
        return;
    }
    // Makes exitConfirmed() true after the close box as well.
    m_exitConfirmed = true;
    e->accept();
}

}  // namespace go::shell
