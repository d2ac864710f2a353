/*
 * Registers four screens for scripted use, each as a name with a factory that takes the dialogs. A
 * factory opens the screen's controller and hands the result to headlessOver, together with a
 * function that wraps the opened controller in its headless adapter. The factories hold program by
 * reference, so it must outlive their last use.
 */
#include "utilities/utility_screens.h"

#include "platform/base/process.h"

#include "forms/list_headless.h"
#include "utilities/backup_screen_headless.h"
#include "utilities/phrase_table.h"
#include "utilities/tool_screens_headless.h"

namespace go::utilities {

void registerHeadlessUtilityScreens(forms::HeadlessRegistry& registry, forms::Program& program) {
    registry.addScreen("sentence", [&program](ui::Dialogs& dialogs) {
        return forms::headlessOver(
            openSentenceScreen(program.mainWorkspace, program.dataDir, dialogs), [](auto parts) {
                // The screen is a member of parts, so parts is passed along with the reference to
                // it.
                SentenceScreen& screen = parts->screen;
                return new forms::ListScreenHeadless(screen, "sentence", sentenceFields(), parts);
            });
    });
    // This screen is given the engine and not the main workspace, because its parts hold a
    // workspace of their own.
    registry.addScreen("func_key", [&program](ui::Dialogs& dialogs) {
        return forms::headlessOver(
            openHotKeyScreen(program.engine, program.dataDir),
            [&dialogs](auto parts) { return new HotKeyScreenHeadless(std::move(parts), dialogs); });
    });
    registry.addScreen("backup", [&program](ui::Dialogs& dialogs) {
        return forms::headlessOver(BackupScreen::make(program.engine, program.dataDir,
                                                      program.clock, dialogs, go::homeFolder()),
                                   [](std::shared_ptr<BackupScreen> screen) {
                                       return new BackupScreenHeadless(std::move(screen));
                                   });
    });
    registry.addScreen(
        "citem",
        [&program](ui::Dialogs& dialogs) {
            return forms::headlessOver(
                openCatalogueScreen(program.mainWorkspace, program.dataDir, dialogs),
                [](auto parts) { return new CatalogueScreenHeadless(std::move(parts)); });
        },
        forms::EntryKind::Maintenance);
}

}  // namespace go::utilities
