/*
 * Registers four screens for the windowed program, each as a name with a factory that takes the
 * dialogs. A factory opens the controller and hands the result to viewOver with a function that
 * builds the widget over it. The factories hold program by reference, so it must outlive their
 * last use.
 */
#include "utilities/utility_screens_view.h"

#include <QDir>

#include "utilities/backup_screen_view.h"
#include "utilities/catalogue_screen_view.h"
#include "utilities/hot_key_screen_view.h"
#include "utilities/sentence_screen_view.h"
#include "utilities/tool_screen_parts.h"

namespace go::utilities {

void registerUtilityScreens(forms::ScreenRegistry& registry, forms::Program& program) {
    registry.addScreen("sentence", [&program](ui::Dialogs& dialogs) {
        return forms::viewOver(openSentenceScreen(program.mainWorkspace, program.dataDir, dialogs),
                               [](auto parts) { return makeSentenceScreenView(std::move(parts)); });
    });
    registry.addScreen("func_key", [&program](ui::Dialogs& dialogs) {
        return forms::viewOver(openHotKeyScreen(program.engine, program.dataDir),
                               [&dialogs](std::shared_ptr<HotKeyScreenParts> parts) {
                                   // The reference is taken before parts is moved. Argument order
                                   // is unspecified, so reading parts->screen in the call itself
                                   // could find the pointer already emptied. The screen stays at
                                   // its place on the heap when the shared pointer moves.
                                   HotKeyScreen& screen = *parts->screen;
                                   return new HotKeyScreenView(screen, dialogs, std::move(parts));
                               });
    });
    registry.addScreen("backup", [&program](ui::Dialogs& dialogs) {
        return forms::viewOver(BackupScreen::make(program.engine, program.dataDir, program.clock,
                                                  dialogs, QDir::homePath().toStdString()),
                               [](std::shared_ptr<BackupScreen> screen) -> ui::ScreenWindow* {
                                   return new BackupScreenView(std::move(screen));
                               });
    });
    registry.addScreen(
        "citem",
        [&program](ui::Dialogs& dialogs) {
            return forms::viewOver(
                openCatalogueScreen(program.mainWorkspace, program.dataDir, dialogs),
                [](std::shared_ptr<CatalogueScreenParts> parts) {
                    // Taken out first for the same reason as in the hot-key factory: parts is
                    // moved in the next statement.
                    CatalogueScreen& screen = *parts->screen;
                    return new CatalogueScreenView(screen, std::move(parts));
                });
        },
        forms::EntryKind::Maintenance);
}

}  // namespace go::utilities
