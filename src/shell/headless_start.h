#pragma once
// The start of a run without a window, as the program starts: the start-up checks (a data
// directory, not held by another running copy, its user characters installed) and the login
// with the password given, one attempt, typed as into the login box.

#include <iosfwd>
#include <string>

#include "data/roc_date.h"
#include "forms/headless_registry.h"
#include "forms/program.h"
#include "forms/run_dialogs.h"
#include "platform/base/file_system.h"
#include "platform/base/status.h"
#include "platform/ui/dialogs.h"
#include "shell/engine_table_maintenance.h"
#include "shell/settings_files.h"
#include "shell/startup.h"

namespace go::shell {

// Ok once the login passed; otherwise why not, in a line for the command line (NotFound: not a
// data directory; Locked: held by another running copy; Cancelled: the login was refused).
Status startHeadless(FileSystem& fs, const std::string& dataDir, const std::string& password,
                     RunningCopyLock& lock, ui::Dialogs& dialogs);

// Prints why a run without a window stopped: {"error": {"text": why}} on `out` and
// "tool: where: why" on `err`. Returns 1, the exit code of such a run.
int reportHeadlessFailure(forms::RunOutput& out, std::ostream& err, const char* tool,
                          const std::string& where, const std::string& why);

// What a run without a window works on once it has started: the program's engine and main
// workspace on the data directory, and every subsystem's headless screens and programs
// registered over them. Every table is closed when it goes; what was not saved is dropped.
struct HeadlessSession {
    HeadlessSession(const std::string& dataDir, const data::Clock& clock);
    ~HeadlessSession() { program.mainWorkspace.closeAll(); }
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    const SettingsFiles settings;
    forms::Program program;
    EngineTableMaintenance tables;
    forms::HeadlessRegistry registry;
};

}  // namespace go::shell
