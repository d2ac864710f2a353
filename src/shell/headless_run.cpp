#include "shell/headless_run.h"

#include <ostream>

#include "forms/run_dialogs.h"
#include "forms/script_runner.h"
#include "shell/engine_table_maintenance.h"
#include "shell/headless_start.h"
#include "shell/lock_file.h"
#include "shell/program_screens.h"

namespace go::shell {
namespace {

int failed(forms::RunOutput& out, std::ostream& err, const std::string& where,
           const std::string& why) {
    out.write({{"error", {{"text", why}}}});
    err << "guildoffice-run: " << where << ": " << why << "\n";
    return 1;
}

}  // namespace

int runHeadless(const HeadlessRunOptions& options, const data::Clock& clock, std::ostream& out,
                std::ostream& err) {
    forms::RunOutput output(out);
    forms::RunDialogs dialogs(output, options.mailPassword);
    FileSystem& fs = FileSystem::real();
    LockFile lock(fs, options.dataDir);
    if (const Status started = startHeadless(fs, options.dataDir, options.password, lock, dialogs);
        !started) {
        return failed(output, err, options.dataDir, started.message());
    }
    const SettingsFiles settings(fs, options.dataDir);

    forms::Program program(options.dataDir, clock);
    EngineTableMaintenance tables(program.engine, options.dataDir);
    forms::HeadlessRegistry registry;
    registerAllHeadlessScreens(registry, tables, settings, program);
    int code = 0;
    {
        forms::ScriptRunner runner(registry, program, dialogs, output);
        const Status s = runner.run(options.script);
        if (s) {
            runner.finish();
        } else {
            err << "guildoffice-run: " << options.scriptName << ": " << s.message() << "\n";
            code = 1;
        }
    }
    // Every table is closed on the way out; what was not saved is thrown away.
    program.mainWorkspace.closeAll();
    return code;
}

}  // namespace go::shell
