// guildoffice: the program. Its working directory is the data directory; it takes no arguments.
#include <QApplication>

#include "app/app_screens.h"
#include "app/engine_table_maintenance.h"
#include "app/program.h"
#include "platform/ui/qt_dialogs.h"
#include "shell/lock_file.h"
#include "shell/shell_run_view.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    go::shell::setUpApplication(app);
    const std::string dataDir = ".";
    go::ui::QtDialogs dialogs;
    go::shell::LockFile lock(dataDir);
    go::app::Program program(dataDir);
    go::app::EngineTableMaintenance tables(program.engine, dataDir);
    go::shell::ScreenRegistry registry;
    go::app::registerAllScreens(registry, tables, program);
    const int code =
        go::shell::runProgram(app, {go::FileSystem::real(), dataDir, dialogs, lock, registry});
    // Every table is closed on the way out; nothing is packed.
    program.mainWorkspace.closeAll();
    return code;
}
