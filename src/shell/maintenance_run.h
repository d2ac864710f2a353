#pragma once
// guildoffice-maint without a window: a maintenance entry that only asks questions, run to its
// end after the program's start-up checks and login. Every box it shows is printed as a JSON
// line. With `yes` its questions are answered Yes, except an offer to back the data up first,
// which is declined unless `backupTo` names a folder: then the offer is taken and the backup's
// folder dialog gets that folder (the backup makes its dated subfolder there). Without `yes` a
// question stops the run. An entry that has a screen is refused: guildoffice-run drives those.

#include <iosfwd>
#include <optional>
#include <string>

#include "data/roc_date.h"
#include "forms/headless_registry.h"
#include "forms/run_dialogs.h"

namespace go::shell {

struct MaintenanceRunOptions {
    std::string dataDir;
    std::string password;  // as typed into the login box
    std::string entry;
    bool yes = false;
    std::optional<std::string> backupTo;
};

// The Dialogs of such a run, over a scripted run's printing and failing.
class MaintenanceDialogs final : public ui::Dialogs {
public:
    MaintenanceDialogs(forms::RunOutput& out, bool yes, std::optional<std::string> backupTo)
        : m_run(out, std::nullopt), m_yes(yes), m_backupTo(std::move(backupTo)) {}

    ui::Answer message(const ui::Message& m) override;
    void bell() override { m_run.bell(); }
    Result<std::string> openFile(const ui::FileRequest& r) override { return m_run.openFile(r); }
    Result<std::string> saveFile(const ui::FileRequest& r) override { return m_run.saveFile(r); }
    Result<std::string> pickFolder(const ui::FileRequest& r) override {
        return m_run.pickFolder(r);
    }
    Result<std::string> askPassword(const std::string& p) override { return m_run.askPassword(p); }
    void review(const std::string& caption, ui::EditableRows& rows) override {
        m_run.review(caption, rows);
    }

    // Why the run had to stop, if it had to.
    std::optional<std::string> takeFailure() { return m_run.takeFailure(); }

private:
    forms::RunDialogs m_run;
    bool m_yes;
    std::optional<std::string> m_backupTo;
};

// Runs `options.entry` of `registry` (which the caller filled for `options.dataDir`). 0 when it
// ran to its end; 1 when it is unknown, has a screen, or stopped (the reason printed as
// {"error": ...} on `out` and as a line on `err`).
int runMaintenanceEntry(const MaintenanceRunOptions& options,
                        const forms::HeadlessRegistry& registry, MaintenanceDialogs& dialogs,
                        forms::RunOutput& out, std::ostream& err);

// The whole run: start-up, login, every subsystem registered, the entry.
int runMaintenance(const MaintenanceRunOptions& options, const data::Clock& clock,
                   std::ostream& out, std::ostream& err);

}  // namespace go::shell
