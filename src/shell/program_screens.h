#pragma once
// Everything a script can open, registered by id: the shell's programs without a screen and each
// subsystem's screens as a script drives them, also by their menu captions. guildoffice-run uses
// this list; a subsystem that lands adds its one line here (beside program_screens_view.cpp,
// the program's own list).

#include "forms/headless_registry.h"
#include "forms/program.h"
#include "shell/reorganisation.h"
#include "shell/settings_files.h"

namespace go::shell {

void registerAllHeadlessScreens(forms::HeadlessRegistry& registry, TableMaintenance& tables,
                                const SettingsFiles& settings, forms::Program& program);

}  // namespace go::shell
