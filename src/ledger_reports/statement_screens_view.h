#pragma once
// Registers the monthly statement screen "year_iorpt" with the program's menu: a modal window
// over the main window.

#include "forms/program.h"
#include "forms/screen_registry_view.h"

namespace go::ledger_reports {

void registerStatementScreens(forms::ScreenRegistry& registry, forms::Program& program);

}  // namespace go::ledger_reports
