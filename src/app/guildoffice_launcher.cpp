// guildoffice-launcher: the desktop entry's program. Starts guildoffice (beside it) in the data
// directory remembered in the user's settings; on the first run it makes or chooses one.
#include <QApplication>

#include "platform/base/file_system.h"
#include "platform/base/process.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/qt_text.h"
#include "setup/installation_files.h"
#include "shell/launcher_view.h"
#include "shell/shell_run_view.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    go::shell::setUpApplication(app);
    go::ui::QtDialogs dialogs;
    go::shell::SettingsLauncherMemory memory;
    go::shell::DetachedProgramStarter starter(
        go::ui::fromUtf8(go::joinPath(go::executableDirectory(), "guildoffice")));
    go::setup::Launcher launcher(go::FileSystem::real(), dialogs, memory, starter,
                                 go::setup::installationFilesDir());
    return go::shell::runLauncher(launcher);
}
