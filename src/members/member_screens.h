#pragma once
// The member records' screens as a script opens them: member1 and bsep, each by one line.

#include "forms/headless_registry.h"
#include "forms/program.h"

namespace go::members {

void registerHeadlessMemberScreens(forms::HeadlessRegistry& registry, forms::Program& program);

}  // namespace go::members
