#pragma once
// The phrase library screen's table: the shared table `sentence` (alias "sentence", whole-table
// buffering, stored order).

#include <memory>
#include <string>

#include "forms/list_screen_parts.h"
#include "platform/xbase/workspace.h"
#include "utilities/sentence_screen.h"

namespace go::utilities {

// The library screen with its table; closes the table when it goes.
using SentenceScreenParts = forms::ListScreenParts<SentenceScreen>;

Result<std::shared_ptr<SentenceScreenParts>> openSentenceScreen(xbase::Workspace& ws,
                                                                const std::string& dir,
                                                                ui::Dialogs& dialogs);

}  // namespace go::utilities
