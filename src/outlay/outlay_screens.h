#pragma once
// Registers the outlay ledger's screens for runs without a window: "subject" (with its roll-over
// screen) and "outlay_m" (with its search and browse screens).

#include "forms/headless_registry.h"
#include "forms/program.h"

namespace go::outlay {

void registerHeadlessOutlayScreens(forms::HeadlessRegistry& registry, forms::Program& program);

}  // namespace go::outlay
