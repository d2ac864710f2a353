// guildoffice-launcher: the desktop entry's program. Starts guildoffice (beside it) in the data
// directory remembered in the user's settings; on the first run it makes or chooses one.
#include <QApplication>
#include <QIcon>

#include "data/file_names.h"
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
    const std::string files = go::setup::installationFilesDir();
    // The program's icon, as the installation has it for new data directories.
    QApplication::setWindowIcon(QIcon(go::ui::fromUtf8(go::joinPath(files, go::data::kIconFile))));
    go::setup::Launcher launcher(go::FileSystem::real(), dialogs, memory, starter, files);
    return go::shell::runLauncher(launcher);
}
