/*
 * Takes a script from start-up to an exit code: lock and login, then a session on the data
 * directory, then the runner over the session's screens. The dialogs and the runner share one
 * output, so boxes and results come out in the order they happen.
 */
#include "shell/headless_run.h"

#include <ostream>

#include "forms/run_dialogs.h"
#include "forms/script_runner.h"
#include "shell/engine_table_maintenance.h"
#include "shell/headless_start.h"
#include "shell/lock_file.h"
#include "shell/program_screens.h"

namespace go::shell {

int runHeadless(const HeadlessRunOptions& options, const data::Clock& clock, std::ostream& out,
                std::ostream& err) {
    forms::RunOutput output(out);
    forms::RunDialogs dialogs(output, options.mailPassword);
    FileSystem& fs = FileSystem::real();
    // Declared before the session and so destroyed after it: the tables are closed while the
    // directory is still held.
    LockFile lock(fs, options.dataDir);
    if (const Status started = startHeadless(fs, options.dataDir, options.password, lock, dialogs);
        !started) {
        return reportHeadlessFailure(output, err, "guildoffice-run", options.dataDir,
                                     started.message());
    }
    HeadlessSession session(options.dataDir, clock);
    session.program.pdfWriter = options.pdfWriter;
    int code = 0;
    {
        forms::ScriptRunner runner(session.registry, session.program, dialogs, output);
        const Status s = runner.run(options.script);
        if (s) {
            // Reached only when the whole script ran; a failed script sets exit code 1 instead.
            runner.finish();
        } else {
            err << "guildoffice-run: " << options.scriptName << ": " << s.message() << "\n";
            code = 1;
        }
    }
    return code;  // the session closes every table; what was not saved is thrown away
}

}  // namespace go::shell
