#pragma once
// Everything the main menu can run, registered by id: the shell's own commands and, as each
// subsystem lands, its screens. The program and the screenshot tool share this one list.

#include "shell/reorganisation.h"
#include "shell/screen_registry.h"

namespace go::app {

void registerAllScreens(shell::ScreenRegistry& registry, shell::TableMaintenance& tables);

}  // namespace go::app
