#pragma once
// Everything the program can run, registered by id: the shell's own commands and each
// subsystem's screens and maintenance entries. The program, the screenshot tool and the
// maintenance launcher share this one list; a subsystem that lands adds its one line here.

#include "forms/program.h"
#include "forms/screen_registry_view.h"
#include "shell/reorganisation.h"
#include "shell/settings_files.h"

namespace go::shell {

void registerAllScreens(forms::ScreenRegistry& registry, TableMaintenance& tables,
                        const SettingsFiles& settings, forms::Program& program);

}  // namespace go::shell
