#pragma once
// The system tools' screens as a script opens them, each by one line.

#include "forms/headless_registry.h"
#include "forms/program.h"

namespace go::utilities {

void registerHeadlessUtilityScreens(forms::HeadlessRegistry& registry, forms::Program& program);

}  // namespace go::utilities
