#pragma once
// Registers the screens of the outlay ledger and accounting subjects: "subject" (with its
// roll-over screen) and "outlay_m" (with its search and browse screens), with the states worth a
// picture.

#include "forms/program.h"
#include "forms/screen_registry_view.h"

namespace go::outlay {

void registerOutlayScreens(forms::ScreenRegistry& registry, forms::Program& program);

}  // namespace go::outlay
