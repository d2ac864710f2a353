/*
 * Looks up an upgrade by its id and runs it with the engine, data directory and current date of
 * the program. Registration gives the registry one entry per upgrade, whose callback goes back
 * through the same lookup when the entry is run; an id that is not found ends without a message.
 */
#include "upgrades/upgrade_screens.h"

#include <cstdlib>

#include "upgrades/upgrade_entry.h"

namespace go::upgrades {

void runUpgradeEntry(const std::string& id, forms::Program& program, ui::Dialogs& dialogs,
                     const std::string& homeFolder) {
    const UpgradeProgram* upgrade = findUpgrade(id);
    if (upgrade == nullptr) return;
    (void)runUpgrade(*upgrade, program.engine, {program.dataDir, homeFolder, program.clock.today()},
                     dialogs);
}

forms::EntryKind upgradeEntryKind(const std::string& id) {
    return id == "c03_modi" || id == "in_modi" ? forms::EntryKind::Menu
                                               : forms::EntryKind::Maintenance;
}

void registerHeadlessUpgrades(forms::HeadlessRegistry& registry, forms::Program& program) {
    for (const UpgradeProgram& p : upgradePrograms()) {
        const std::string id = p.id;
        registry.addProgram(
            id,
            [&program, id](ui::Dialogs& dialogs) {
                // HOME is read when the entry runs, not at registration; without it the folder
                // picker starts at the root.
                const char* home = std::getenv("HOME");
                runUpgradeEntry(id, program, dialogs, home != nullptr ? home : "/");
            },
            upgradeEntryKind(id));
    }
}

}  // namespace go::upgrades
