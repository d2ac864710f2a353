#pragma once
// Start-up in its order: the start-up checks (C03.CDX, the running-copy lock), the login with one
// attempt, the main window maximised, the event loop; every refusal ends before the next window.

#include <QApplication>
#include <memory>
#include <string>

#include "forms/screen_registry_view.h"
#include "platform/base/file_system.h"
#include "platform/ui/dialogs.h"
#include "shell/login.h"
#include "shell/main_window_view.h"
#include "shell/settings_files.h"
#include "shell/startup.h"

namespace go::shell {

// What every run sets up: the application name, Qt's own texts in Traditional Chinese and a
// Traditional Chinese screen font.
void setUpApplication(QApplication& app);

struct ShellParts {
    FileSystem& fs;
    std::string dataDir;
    ui::Dialogs& dialogs;
    RunningCopyLock& lock;
    const forms::ScreenRegistry& registry;
};

enum class ShellStage { EndedAtStartup, EndedAtLogin, MainWindowShown };

// Runs start-up up to the main window shown. `login` runs the login screen (the program uses
// runLoginDialog; tests and the benchmark pass their own). On MainWindowShown *window holds the
// window; the caller runs the event loop.
ShellStage startShell(const ShellParts& parts, const SettingsFiles& settings,
                      const std::function<LoginOutcome(LoginController&)>& login,
                      std::unique_ptr<MainWindow>* window);

// The login screen, modal, until 確定 or 取消.
LoginOutcome runLoginDialog(LoginController& controller);

// The whole program in the current directory; returns the exit code.
int runProgram(QApplication& app, const ShellParts& parts);

// The program over data directory `dataDir` as it runs: its dialogs, running-copy lock, engine
// and every screen registered, start-up, `login` for the login screen, and the event loop once
// the main window shows; every table is closed on the way out. Returns the exit code.
int runProgramIn(QApplication& app, const std::string& dataDir,
                 const std::function<LoginOutcome(LoginController&)>& login = runLoginDialog);

}  // namespace go::shell
