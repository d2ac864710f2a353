#pragma once
// The renumbering program di_index: after a question, the incoming tables di01, di02, ... in turn,
// as long as they exist (the first missing code ends the run), each taken exclusively, are
// renumbered per category 1, 2, 3 in date order (rows of one date in the order they were
// entered) with "0001", "0002", ... running on through all years. Rows of another category keep
// their numbers. The changes of a table are written in one commit. The end is a message that
// says how many rows got a new number.

#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/ui/dialogs.h"
#include "platform/xbase/workspace.h"

namespace go::correspondence {

struct RenumberedTable {
    std::string table;    // "di01"
    size_t numbered = 0;  // rows of categories 1 to 3
    size_t changed = 0;   // of those, rows whose number changed
};

// Runs the program; the tables renumbered (none when the user said No). The errors of opening
// and writing a table; tables before the failing one stay renumbered.
Result<std::vector<RenumberedTable>> runDiIndex(xbase::Workspace& ws, const std::string& dir,
                                                ui::Dialogs& dialogs);

// The maintenance entry: runDiIndex in a workspace of its own, a failure shown in the stop box.
void runDiIndexEntry(xbase::Engine& engine, const std::string& dir, ui::Dialogs& dialogs);

}  // namespace go::correspondence
