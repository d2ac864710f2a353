#pragma once
// The start of a run without a window, as the program starts: the start-up checks (a data
// directory, not held by another running copy, its user characters installed) and the login
// with the password given, one attempt, typed as into the login box.

#include <string>

#include "platform/base/file_system.h"
#include "platform/base/status.h"
#include "platform/ui/dialogs.h"
#include "shell/startup.h"

namespace go::shell {

// Ok once the login passed; otherwise why not, in a line for the command line (NotFound: not a
// data directory; Locked: held by another running copy; Cancelled: the login was refused).
Status startHeadless(FileSystem& fs, const std::string& dataDir, const std::string& password,
                     RunningCopyLock& lock, ui::Dialogs& dialogs);

}  // namespace go::shell
