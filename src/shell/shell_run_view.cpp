#include "shell/shell_run_view.h"

#include <QFont>

#include "shell/login.h"
#include "shell/login_dialog_view.h"

namespace go::shell {

void setUpApplication(QApplication& app) {
    app.setApplicationName(QStringLiteral("guildoffice"));
    app.setApplicationDisplayName(QStringLiteral("藥師公會會員資料管理系統"));
    QFont font(QStringLiteral("Noto Sans CJK TC"), 11);
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
}

LoginOutcome runLoginDialog(LoginController& controller) {
    LoginDialog dialog(controller);
    dialog.exec();
    return dialog.outcome();
}

ShellStage startShell(const ShellParts& parts, const SettingsFiles& settings,
                      const std::function<LoginOutcome(LoginController&)>& login,
                      std::unique_ptr<MainWindow>* window) {
    if (checkStartup(parts.fs, parts.dataDir, parts.lock, parts.dialogs) !=
        StartupOutcome::ShowLogin) {
        return ShellStage::EndedAtStartup;
    }
    LoginController controller(settings, parts.dialogs);
    if (login(controller) != LoginOutcome::Passed) return ShellStage::EndedAtLogin;
    *window = std::make_unique<MainWindow>(parts.dialogs, settings, parts.registry);
    (*window)->showMaximized();
    return ShellStage::MainWindowShown;
}

int runProgram(QApplication& app, const ShellParts& parts) {
    const SettingsFiles settings(parts.fs, parts.dataDir);
    std::unique_ptr<MainWindow> window;
    if (startShell(parts, settings, runLoginDialog, &window) != ShellStage::MainWindowShown) {
        return 0;
    }
    app.setQuitOnLastWindowClosed(true);
    const int rc = app.exec();
    // The window, its screens and the tables they hold close here, before the lock is let go.
    window.reset();
    return rc;
}

}  // namespace go::shell
