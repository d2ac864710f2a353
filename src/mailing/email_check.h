#pragma once
// The e-mail check email_chk: every member of c03, in table order, whose address is not blank and
// holds no at sign is reported in one box at a time. Nothing is changed and nothing is said at
// the end.

#include <string>
#include <vector>

#include "platform/ui/dialogs.h"
#include "platform/xbase/workspace.h"

namespace go::mailing {

// The boxes the check shows, in order (UTF-8); the errors of reading c03 of `dataDir`.
Result<std::vector<std::string>> emailWarnings(xbase::Workspace& ws, const std::string& dataDir);

// Runs the check: each warning in its own box ("警告", exclamation); a table that cannot be read
// is reported in a stop box.
void checkEmails(xbase::Workspace& ws, const std::string& dataDir, ui::Dialogs& dialogs);

}  // namespace go::mailing
