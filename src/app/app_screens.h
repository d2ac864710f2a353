#pragma once
// Everything the main menu can run, registered by id: the shell's own commands and, as each
// subsystem lands, its screens. The program, the screenshot tool and the maintenance launcher
// share this one list.

#include "app/program.h"
#include "shell/reorganisation.h"
#include "shell/screen_registry_view.h"

namespace go::app {

void registerAllScreens(shell::ScreenRegistry& registry, shell::TableMaintenance& tables,
                        Program& program);

// The entry points without a menu entry, for guildoffice-maint, in the order it lists them.
void registerMaintenanceEntries(shell::ScreenRegistry& registry, Program& program);
const std::vector<std::string>& maintenanceEntryIds();

}  // namespace go::app
