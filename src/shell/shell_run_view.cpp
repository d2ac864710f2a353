#include "shell/shell_run_view.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "forms/program.h"
#include "platform/ui/qt_dialogs.h"
#include "shell/engine_table_maintenance.h"
#include "shell/lock_file.h"
#include "shell/login.h"
#include "shell/login_dialog_view.h"
#include "shell/program_screens_view.h"

namespace go::shell {

void setUpApplication(QApplication& app) {
    app.setApplicationName(QStringLiteral("guildoffice"));
    // The desktop entry the windows belong to (the launcher's and the program's alike).
    QGuiApplication::setDesktopFileName(QStringLiteral("guildoffice"));
    // No display name: the window system would append it to every caption, and a box's caption
    // ("錯誤", "注意") is its own.
    // Qt's own texts (the file picker's buttons and labels, standard buttons) in Traditional
    // Chinese.
    auto* qtTexts = new QTranslator(&app);
    if (qtTexts->load(QLocale(QLocale::Chinese, QLocale::Taiwan), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(qtTexts);
    }
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::Taiwan));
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

namespace {

int runShell(QApplication& app, const ShellParts& parts,
             const std::function<LoginOutcome(LoginController&)>& login) {
    const SettingsFiles settings(parts.fs, parts.dataDir);
    std::unique_ptr<MainWindow> window;
    if (startShell(parts, settings, login, &window) != ShellStage::MainWindowShown) return 0;
    app.setQuitOnLastWindowClosed(true);
    const int rc = app.exec();
    // The window, its screens and the tables they hold close here, before the lock is let go.
    window.reset();
    return rc;
}

}  // namespace

int runProgram(QApplication& app, const ShellParts& parts) {
    return runShell(app, parts, runLoginDialog);
}

int runProgramIn(QApplication& app, const std::string& dataDir,
                 const std::function<LoginOutcome(LoginController&)>& login) {
    ui::QtDialogs dialogs;
    LockFile lock(FileSystem::real(), dataDir);
    forms::Program program(dataDir);
    EngineTableMaintenance tables(program.engine, dataDir);
    const SettingsFiles settings(FileSystem::real(), dataDir);
    forms::ScreenRegistry registry;
    registerAllScreens(registry, tables, settings, program);
    const int code = runShell(app, {FileSystem::real(), dataDir, dialogs, lock, registry}, login);
    // Every table is closed on the way out; nothing is packed.
    program.mainWorkspace.closeAll();
    return code;
}

}  // namespace go::shell
