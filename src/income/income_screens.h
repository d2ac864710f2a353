#pragma once
// The income ledger's screens as a script opens them: income_m, by one line.

#include "forms/headless_registry.h"
#include "forms/program.h"

namespace go::income {

void registerHeadlessIncomeScreens(forms::HeadlessRegistry& registry, forms::Program& program);

}  // namespace go::income
