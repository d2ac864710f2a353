#pragma once
// Registers the screens of the member register and the phrase library by their menu ids:
// member1, bsep and sentence. They share the main window's workspace and open on `dataDir`.

#include <string>

#include "data/roc_date.h"
#include "platform/xbase/workspace.h"
#include "shell/screen_registry_view.h"

namespace go::members {

void registerMemberScreens(shell::ScreenRegistry& registry, xbase::Workspace& workspace,
                           const std::string& dataDir, const data::Clock& clock);

}  // namespace go::members
