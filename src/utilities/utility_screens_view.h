#pragma once
// Registers the system tools' screens: the phrase library (sentence) and the hot keys (func_key)
// from the menu, and the association catalogue (citem) as a maintenance entry.

#include "forms/program.h"
#include "forms/screen_registry_view.h"

namespace go::utilities {

void registerUtilityScreens(forms::ScreenRegistry& registry, forms::Program& program);

}  // namespace go::utilities
