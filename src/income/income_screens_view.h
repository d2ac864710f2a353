#pragma once
// Registers the income screen `income_m` by its menu id, in a workspace of its own, with its
// states worth a picture (adding, the pick list open in number and in name order, modifying, the
// browse screen of a search).

#include "forms/program.h"
#include "forms/screen_registry_view.h"

namespace go::income {

void registerIncomeScreens(forms::ScreenRegistry& registry, forms::Program& program);

}  // namespace go::income
