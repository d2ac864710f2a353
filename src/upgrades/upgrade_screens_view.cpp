/*
 * Gives the screen registry one entry per upgrade program; running an entry starts the upgrade
 * with the dialogs of its screen context and Qt's home path for the folder picker.
 */
#include "upgrades/upgrade_screens_view.h"

#include <QDir>

#include "upgrades/upgrade_programs.h"
#include "upgrades/upgrade_screens.h"

namespace go::upgrades {

void registerUpgrades(forms::ScreenRegistry& registry, forms::Program& program) {
    for (const UpgradeProgram& p : upgradePrograms()) {
        const std::string id = p.id;
        registry.add(
            id,
            [&program, id](forms::ScreenContext& context) {
                runUpgradeEntry(id, program, context.dialogs, QDir::homePath().toStdString());
            },
            upgradeEntryKind(id));
    }
}

}  // namespace go::upgrades
