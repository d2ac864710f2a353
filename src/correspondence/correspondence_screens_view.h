#pragma once
// Registers the correspondence registers by their menu ids, docu_in and docu_out, with the
// states worth a picture (a new row, the browse after a search), and the maintenance entry
// di_index. They share the program's main workspace.

#include "forms/program.h"
#include "forms/screen_registry_view.h"

namespace go::correspondence {

void registerCorrespondenceScreens(forms::ScreenRegistry& registry, forms::Program& program);

}  // namespace go::correspondence
