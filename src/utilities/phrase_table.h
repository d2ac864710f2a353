#pragma once
// The shared phrase table `sentence` through the table engine: its phrases for the phrase lists,
// and the library screen's table (alias "sentence", whole-table buffering, stored order).

#include <memory>
#include <string>
#include <vector>

#include "platform/xbase/workspace.h"
#include "screens/engine_main_table.h"
#include "screens/list_screen_parts.h"
#include "utilities/sentence_screen.h"

namespace go::utilities {

// The stored texts of every undeleted row of sentence in `dir`, read through a handle that is
// closed again.
Result<std::vector<std::string>> readPhrases(xbase::Workspace& ws, const std::string& dir);

// The library screen with its table; closes the table when it goes.
using SentenceScreenParts = screens::ListScreenParts<SentenceScreen>;

Result<std::shared_ptr<SentenceScreenParts>> openSentenceScreen(xbase::Workspace& ws,
                                                                const std::string& dir,
                                                                ui::Dialogs& dialogs);

}  // namespace go::utilities
