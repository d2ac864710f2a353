#pragma once
// Registers the table upgrade programs with the program's menu and maintenance entries.

#include "forms/program.h"
#include "forms/screen_registry_view.h"

namespace go::upgrades {

void registerUpgrades(forms::ScreenRegistry& registry, forms::Program& program);

}  // namespace go::upgrades
