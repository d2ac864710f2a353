#include "app/app_screens.h"

#include "shell/main_window.h"

namespace go::app {

void registerAllScreens(shell::ScreenRegistry& registry, shell::TableMaintenance& tables) {
    shell::registerShellCommands(registry, tables);
    // Subsystems add their screens here: registry.add("member1", ...).
}

}  // namespace go::app
