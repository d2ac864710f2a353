#include "shell/headless_run.h"

#include <ostream>

#include "forms/run_dialogs.h"
#include "forms/script_runner.h"
#include "platform/text/cp950.h"
#include "platform/ui/entry_mask.h"
#include "shell/engine_table_maintenance.h"
#include "shell/lock_file.h"
#include "shell/login.h"
#include "shell/program_screens.h"
#include "shell/startup.h"

namespace go::shell {
namespace {

int failed(forms::RunOutput& out, std::ostream& err, const std::string& where,
           const std::string& why) {
    out.write({{"error", {{"text", why}}}});
    err << "guildoffice-run: " << where << ": " << why << "\n";
    return 1;
}

// The nine positions of the login box after `password` was typed into it.
std::string typedIntoLoginBox(const std::string& password) {
    ui::EntryMask box(std::string(9, '!'));
    box.clear();
    box.typeText(text::decode(text::encodeFromUtf8(password)));
    return box.stored();
}

}  // namespace

int runHeadless(const HeadlessRunOptions& options, const data::Clock& clock, std::ostream& out,
                std::ostream& err) {
    forms::RunOutput output(out);
    forms::RunDialogs dialogs(output, options.mailPassword);
    FileSystem& fs = FileSystem::real();
    LockFile lock(fs, options.dataDir);
    switch (checkStartup(fs, options.dataDir, lock, dialogs)) {
        case StartupOutcome::EndSilently:
            return failed(output, err, options.dataDir, "not a data directory (no C03.CDX)");
        case StartupOutcome::EndRefused:
            return failed(output, err, options.dataDir,
                          "the data directory is held by another running copy");
        case StartupOutcome::ShowLogin:
            break;
    }
    const SettingsFiles settings(fs, options.dataDir);
    if (LoginController(settings, dialogs).confirm(typedIntoLoginBox(options.password)) !=
        LoginOutcome::Passed) {
        return failed(output, err, options.dataDir, "the login was refused");
    }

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
