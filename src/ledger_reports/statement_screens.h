#pragma once
// Registers the monthly statement screen "year_iorpt" for runs without a window.

#include "forms/headless_registry.h"
#include "forms/program.h"

namespace go::ledger_reports {

void registerHeadlessStatementScreens(forms::HeadlessRegistry& registry, forms::Program& program);

}  // namespace go::ledger_reports
