/*
 * Brings a run without a window to the point where screens can work. startHeadless makes the
 * start-up checks before the login and turns each refusal into a status, whose text
 * reportHeadlessFailure can print. HeadlessSession then builds the engine, the tables and the
 * registry, and does no login check itself.
 */
#include "shell/headless_start.h"

#include <ostream>

#include "platform/text/cp950.h"
#include "platform/ui/entry_mask.h"
#include "shell/login.h"
#include "shell/program_screens.h"

namespace go::shell {
namespace {

// The nine positions of the login box after `password` was typed into it.
std::string typedIntoLoginBox(const std::string& password) {
    // The verifier is computed from what the login box stores, so the raw argument has to pass
    // through the same nine positions first.
    ui::EntryMask box(std::string(9, '!'));
    box.clear();
    box.typeText(text::decode(text::encodeFromUtf8(password)));
    return box.stored();
}

}  // namespace

Status startHeadless(FileSystem& fs, const std::string& dataDir, const std::string& password,
                     RunningCopyLock& lock, ui::Dialogs& dialogs) {
    switch (checkStartup(fs, dataDir, lock, dialogs)) {
        case StartupOutcome::EndSilently:
            return notFound("not a data directory (no C03.CDX)");
        case StartupOutcome::EndRefused:
            return locked("the data directory is held by another running copy");
        case StartupOutcome::ShowLogin:
            break;
    }
    const SettingsFiles settings(fs, dataDir);
    // A blank password ends as EndSilently, which counts as refused here too.
    if (LoginController(settings, dialogs).confirm(typedIntoLoginBox(password)) !=
        LoginOutcome::Passed) {
        return {StatusCode::Cancelled, "the login was refused"};
    }
    return Status::ok();
}

int reportHeadlessFailure(forms::RunOutput& out, std::ostream& err, const char* tool,
                          const std::string& where, const std::string& why) {
    out.write({{"error", {{"text", why}}}});
    err << tool << ": " << where << ": " << why << "\n";
    return 1;
}

// Members are built in the order of their declaration; tables takes program.engine, so program
// must stay declared before it.
HeadlessSession::HeadlessSession(const std::string& dataDir, const data::Clock& clock)
    : settings(FileSystem::real(), dataDir),
      program(dataDir, clock),
      tables(program.engine, dataDir) {
    registerAllHeadlessScreens(registry, tables, settings, program);
}

}  // namespace go::shell
