// The shell's own menu commands, registered like any screen.
#include <QApplication>

#include "platform/ui/clipboard_menu.h"
#include "shell/background_picture.h"
#include "shell/main_window_view.h"
#include "shell/menu_table.h"
#include "shell/password_change.h"
#include "shell/password_dialog_view.h"
#include "shell/reorganisation.h"

namespace go::shell {

// The actions run long after this returns, so they hold references to `tables` and `settings`,
// while the window and dialogs come from the context of each run.
void registerShellCommands(forms::ScreenRegistry& registry, TableMaintenance& tables,
                           const SettingsFiles& settings) {
    // Makes one action per clipboard command. The inner lambda copies `command`, since the
    // parameter is gone by the time the menu runs it.
    auto clipboard = [](ui::ClipboardCommand command) {
        return [command](forms::ScreenContext&) {
            // The focus is looked up when the command runs, so it acts on the field in use at that
            // moment.
            ui::runClipboardCommand(QApplication::focusWidget(), command);
        };
    };
    registry.add(std::string(commands::kCut), clipboard(ui::ClipboardCommand::Cut));
    registry.add(std::string(commands::kCopy), clipboard(ui::ClipboardCommand::Copy));
    registry.add(std::string(commands::kPaste), clipboard(ui::ClipboardCommand::Paste));
    registry.add(std::string(commands::kPasswordChange), [&settings](forms::ScreenContext& c) {
        DialogPasswordPrompt prompt(c.window);
        PasswordChange(settings, c.dialogs, prompt).run();
    });
    registry.add(std::string(commands::kChoosePicture), [&settings](forms::ScreenContext& c) {
        // The result holds the path to show; on failure the window keeps its present background.
        // The cast requires c.window to be the MainWindow.
        Result<std::string> shown = BackgroundPicture(settings).choose(c.dialogs);
        if (shown)
            static_cast<MainWindow*>(c.window)->showBackground(QString::fromStdString(*shown));
    });
    registry.add(std::string(commands::kResetPicture), [&settings](forms::ScreenContext& c) {
        Result<std::string> shown = BackgroundPicture(settings).reset(c.dialogs);
        if (shown)
            static_cast<MainWindow*>(c.window)->showBackground(QString::fromStdString(*shown));
    });
    registry.add(std::string(commands::kReorganise),
                 [&tables](forms::ScreenContext& c) { reorganise(tables, c.dialogs); });
}

}  // namespace go::shell
