#pragma once
// The correspondence registers as a script opens them: docu_in and docu_out (each with its
// search and browse), and the maintenance entry di_index. A file handed to the desktop is
// printed as {"opened": path} instead of being opened; a print goes to the run's queued print
// file as text, or is only laid out when none is queued.

#include "forms/headless_registry.h"
#include "forms/program.h"

namespace go::correspondence {

void registerHeadlessCorrespondenceScreens(forms::HeadlessRegistry& registry,
                                           forms::Program& program);

}  // namespace go::correspondence
