// guildoffice-maint [ENTRY], or guildoffice-maint --password P [--yes] [--backup-to DIR] ENTRY
// without a window for an entry that only asks questions: runs, in the current data directory, a
// maintenance entry point that has no menu entry (the catalogue screen `citem`, ...). Without an
// argument it lists them to pick from. Like the program it refuses a data directory another copy
// holds and asks for the password first, since these entries change the catalogue and the tables.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "forms/program.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/screen_window.h"
#include "shell/engine_table_maintenance.h"
#include "shell/lock_file.h"
#include "shell/login.h"
#include "shell/maintenance_run.h"
#include "shell/program_screens_view.h"
#include "shell/settings_files.h"
#include "shell/shell_run_view.h"
#include "shell/startup.h"

namespace {

// The entry picked from a list, or "" when the user cancelled.
std::string pickEntry(const std::vector<std::string>& ids) {
    QDialog dialog;
    dialog.setWindowTitle(go::ui::fromUtf8("系統維護程式"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    for (const auto& id : ids) list->addItem(QString::fromStdString(id));
    list->setCurrentRow(0);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || !list->currentItem()) return {};
    return list->currentItem()->text().toStdString();
}

}  // namespace

// guildoffice-maint --password P [--yes] [--backup-to DIR] ENTRY: the entry without a window, in
// the current data directory. The password may come from GUILDOFFICE_PASSWORD instead.
int runWithoutWindow(const std::vector<std::string>& args) {
    go::shell::MaintenanceRunOptions options;
    options.dataDir = ".";
    std::optional<std::string> password;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--yes") {
            options.yes = true;
        } else if ((args[i] == "--password" || args[i] == "--backup-to") && i + 1 < args.size()) {
            (args[i] == "--password" ? password : options.backupTo) = args[i + 1];
            ++i;
        } else if (args[i].rfind("--", 0) != 0 && options.entry.empty()) {
            options.entry = args[i];
        } else {
            std::fprintf(stderr,
                         "usage: guildoffice-maint --password P [--yes] [--backup-to DIR] ENTRY\n");
            return 2;
        }
    }
    if (!password) {
        if (const char* env = std::getenv("GUILDOFFICE_PASSWORD")) password = env;
    }
    if (!password || options.entry.empty()) {
        std::fprintf(stderr,
                     "guildoffice-maint: give ENTRY and --password (or set "
                     "GUILDOFFICE_PASSWORD)\n");
        return 2;
    }
    options.password = *password;
    return go::shell::runMaintenance(options, go::data::Clock::system(), std::cout, std::cerr);
}

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (std::any_of(args.begin(), args.end(), [](const std::string& a) {
            return a == "--password" || a == "--yes" || a == "--backup-to";
        })) {
        return runWithoutWindow(args);
    }
    QApplication app(argc, argv);
    go::shell::setUpApplication(app);
    const std::string dataDir = ".";
    const go::shell::SettingsFiles settings(go::FileSystem::real(), dataDir);
    go::forms::Program program(dataDir);
    go::shell::EngineTableMaintenance tables(program.engine, dataDir);
    go::forms::ScreenRegistry registry;
    go::shell::registerAllScreens(registry, tables, settings, program);
    const auto& ids = registry.maintenanceEntries();
    if (argc > 2 || (argc == 2 && std::find(ids.begin(), ids.end(), argv[1]) == ids.end())) {
        std::fprintf(stderr, "usage: guildoffice-maint [ENTRY]\nentries:");
        for (const auto& id : ids) std::fprintf(stderr, " %s", id.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    go::ui::QtDialogs dialogs;
    go::shell::LockFile lock(go::FileSystem::real(), dataDir);
    if (go::shell::checkStartup(go::FileSystem::real(), dataDir, lock, dialogs) !=
        go::shell::StartupOutcome::ShowLogin) {
        std::fprintf(stderr, "guildoffice-maint: not a data directory, or it is in use\n");
        return 1;
    }
    go::shell::LoginController login(settings, dialogs);
    if (go::shell::runLoginDialog(login) != go::shell::LoginOutcome::Passed) return 1;

    const std::string entry = argc == 2 ? argv[1] : pickEntry(ids);
    if (entry.empty()) return 0;

    QMainWindow window;
    window.setWindowTitle(go::ui::fromUtf8("系統維護程式"));
    auto* area = new QMdiArea(&window);
    window.setCentralWidget(area);
    window.resize(1024, 700);
    go::forms::ScreenContext context{dialogs, &window, area, {}};
    bool opened = false;
    context.openScreen = [&](go::ui::ScreenWindow* screen) {
        opened = true;
        QObject::connect(screen, &go::ui::ScreenWindow::left, &app, &QApplication::quit);
        go::ui::openScreen(area, screen);
    };
    window.show();
    registry.run(entry, context);
    const int code = opened ? app.exec() : 1;
    program.mainWorkspace.closeAll();
    return code;
}
