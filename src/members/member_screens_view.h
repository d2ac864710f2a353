#pragma once
// Registers the screens of the member register by their menu ids, member1 and bsep, with the
// member screen's states worth a picture. They share the program's main workspace.

#include "forms/program.h"
#include "forms/screen_registry_view.h"

namespace go::members {

void registerMemberScreens(forms::ScreenRegistry& registry, forms::Program& program);

}  // namespace go::members
