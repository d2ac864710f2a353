/*
 * Runs one maintenance entry without a window and turns its outcome into an exit code.
 * runMaintenance sets up the output, dialogs, lock and session, then hands over to
 * runMaintenanceEntry, which resolves the entry and runs it against the dialogs. While it runs,
 * MaintenanceDialogs::message queues the answer to a question just before passing that question
 * on. A stop stays in the dialogs until takeFailure collects it.
 */
#include "shell/maintenance_run.h"

#include <ostream>

#include "shell/headless_start.h"
#include "shell/lock_file.h"

namespace go::shell {
namespace {

int failed(forms::RunOutput& out, std::ostream& err, const std::string& where,
           const std::string& why) {
    return reportHeadlessFailure(out, err, "guildoffice-maint", where, why);
}

}  // namespace

ui::Answer MaintenanceDialogs::message(const ui::Message& m) {
    if (m.buttons != ui::Buttons::Ok) {
        // The folder alone decides a backup offer, whatever m_yes says: with --yes and no folder
        // the answer is No, with a folder and no --yes it is Yes.
        if (m.offersBackup) {
            m_run.queueAnswer(m_backupTo ? ui::Answer::Yes : ui::Answer::No);
            // Queued together with the Yes, because the folder dialog only comes after this
            // answer.
            if (m_backupTo) m_run.queuePath(*m_backupTo);
        } else if (m_yes) {
            m_run.queueAnswer(ui::Answer::Yes);
        }
        // Otherwise nothing is queued and the question stops the run.
    }
    return m_run.message(m);
}

int runMaintenanceEntry(const MaintenanceRunOptions& options,
                        const forms::HeadlessRegistry& registry, MaintenanceDialogs& dialogs,
                        forms::RunOutput& out, std::ostream& err) {
    const std::string id = registry.idOf(options.entry);
    if (id.empty() || !registry.isMaintenance(id))
        return failed(out, err, options.entry, "no such maintenance entry");
    const forms::HeadlessProgram* program = registry.program(id);
    if (program == nullptr) {
        return failed(out, err, options.entry,
                      "this entry has a screen: run guildoffice-maint " + id +
                          " without --password, or drive it with guildoffice-run");
    }
    (*program)(dialogs);
    // The program returns nothing, so the dialogs are the only place to learn that it was stopped.
    if (std::optional<std::string> why = dialogs.takeFailure()) {
        return failed(out, err, options.entry,
                      *why + (options.yes ? "" : " (--yes answers its questions)"));
    }
    return 0;
}

int runMaintenance(const MaintenanceRunOptions& options, const data::Clock& clock,
                   std::ostream& out, std::ostream& err) {
    forms::RunOutput output(out);
    MaintenanceDialogs dialogs(output, options.yes, options.backupTo);
    FileSystem& fs = FileSystem::real();
    // Declared before the session, so the session is destroyed first and the lock object last.
    LockFile lock(fs, options.dataDir);
    if (const Status started = startHeadless(fs, options.dataDir, options.password, lock, dialogs);
        !started) {
        return failed(output, err, options.dataDir, started.message());
    }
    HeadlessSession session(options.dataDir, clock);
    return runMaintenanceEntry(options, session.registry, dialogs, output, err);
}

}  // namespace go::shell
