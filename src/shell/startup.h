#pragma once
// The start-up checks before the login: the member index C03.CDX must be in the data directory
// (otherwise the program ends at once, without a message), and no other running copy may hold
// the data directory (refused with a message). A restore that was cut short is rolled back as soon
// as the data directory is held, before the member index is looked for. Then the installation's
// user characters are read.

#include <string>

#include "platform/base/file_system.h"
#include "platform/base/status.h"
#include "platform/ui/dialogs.h"

namespace go::shell {

// Held for the whole run: Locked when another running copy holds the data directory.
class RunningCopyLock {
public:
    virtual ~RunningCopyLock() = default;
    virtual Status acquire() = 0;
};

enum class StartupOutcome {
    ShowLogin,
    EndSilently,  // no C03.CDX
    EndRefused,   // another copy runs on this data directory (a message was shown)
};

// Once the data directory is held, its user-character table is installed (see
// installUserCharacters).
StartupOutcome checkStartup(FileSystem& fs, const std::string& dataDir, RunningCopyLock& lock,
                            ui::Dialogs& dialogs);

// Installs the user-character table of the data directory's userchars.txt for the whole run; the
// lines it could not take, or a file that cannot be read, are shown in one message.
void installUserCharacters(FileSystem& fs, const std::string& dataDir, ui::Dialogs& dialogs);

}  // namespace go::shell
