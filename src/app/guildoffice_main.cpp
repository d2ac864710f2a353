// guildoffice: the program. Its working directory is the data directory; it takes no arguments.
#include <QApplication>

#include "forms/program.h"
#include "platform/ui/qt_dialogs.h"
#include "shell/engine_table_maintenance.h"
#include "shell/lock_file.h"
#include "shell/program_screens_view.h"
#include "shell/shell_run_view.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    go::shell::setUpApplication(app);
    const std::string dataDir = ".";
    go::ui::QtDialogs dialogs;
    go::shell::LockFile lock(go::FileSystem::real(), dataDir);
    go::forms::Program program(dataDir);
    go::shell::EngineTableMaintenance tables(program.engine, dataDir);
    const go::shell::SettingsFiles settings(go::FileSystem::real(), dataDir);
    go::forms::ScreenRegistry registry;
    go::shell::registerAllScreens(registry, tables, settings, program);
    const int code =
        go::shell::runProgram(app, {go::FileSystem::real(), dataDir, dialogs, lock, registry});
    // Every table is closed on the way out; nothing is packed.
    program.mainWorkspace.closeAll();
    return code;
}
