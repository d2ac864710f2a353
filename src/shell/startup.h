#pragma once
// The start-up checks before the login: the member index C03.CDX must be in the data directory
// (otherwise the program ends at once, without a message), and no other running copy may hold
// the data directory (refused with a message).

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

StartupOutcome checkStartup(FileSystem& fs, const std::string& dataDir, RunningCopyLock& lock,
                            ui::Dialogs& dialogs);

}  // namespace go::shell
