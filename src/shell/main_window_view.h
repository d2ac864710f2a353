#pragma once
// The main window `morvel`: maximised, caption, icon misc05.ico, the background picture tiled
// over the work area in which the working screens open, and the menu bar built from the menu
// table. Menu ids run through the ScreenRegistry; ids without an action say that their screen is
// not available yet. Closing asks the exit question, as "結束(Q)" does, then settles the edits
// still open on the screens; a session shutdown closes without asking.

#include <QMainWindow>
#include <QMap>
#include <memory>

#include "forms/screen_registry_view.h"
#include "shell/reorganisation.h"
#include "shell/settings_files.h"

class QAction;
class QMdiArea;
class QMenu;

namespace go::shell {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(ui::Dialogs& dialogs, const SettingsFiles& settings,
               const forms::ScreenRegistry& registry, QWidget* parent = nullptr);

    QMdiArea* workArea() const { return m_area; }
    // The file now shown as background (empty when no picture could be loaded).
    const QString& backgroundFile() const { return m_backgroundFile; }
    // Shows a picture file as the background; falls back to the default when it does not load.
    void showBackground(const QString& path);

    // Runs the menu command `id` as a click on its entry would.
    void runCommand(const std::string& id);
    // The menu action of `id` (for tests and screenshots), or nullptr.
    QAction* actionFor(const std::string& id) const { return m_actions.value(id, nullptr); }
    // The popup menus of the bar, left to right (pads without a popup are skipped).
    const QList<QMenu*>& popups() const { return m_popups; }

    // The operating system ends the session: the window then closes without a question, open
    // edits or not.
    void sessionEnding() { m_exitConfirmed = true; }

    // True once the user confirmed the exit; the event loop ends when the window closes.
    bool exitConfirmed() const { return m_exitConfirmed; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenu();
    void exitCommand();
    bool mayLeave();

    ui::Dialogs& m_dialogs;
    const SettingsFiles& m_settings;
    const forms::ScreenRegistry& m_registry;
    QMdiArea* m_area = nullptr;
    std::unique_ptr<forms::ScreenContext> m_context;
    QMap<std::string, QAction*> m_actions;
    QList<QMenu*> m_popups;
    QString m_backgroundFile;
    bool m_exitConfirmed = false;
};

// Registers the shell's own commands (exit is the window's own): cut, copy, paste, the password
// change, the background picture and the reorganisation through `tables`.
void registerShellCommands(forms::ScreenRegistry& registry, TableMaintenance& tables,
                           const SettingsFiles& settings);

}  // namespace go::shell
