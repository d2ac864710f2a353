#pragma once
// The backup and restore screen `backup` ("資料備份／回存作業"): "資料備份作業" copies the current
// association's set (backup_set.h) into a folder named by the day inside a folder the user picks;
// "資料回存作業" brings such a set back (table_restore.h). The screen keeps a workspace of its own
// and holds tables only while an operation runs. Both operations close the screen when they
// succeed; a cancelled picker or a No leaves everything as it was.

#include <memory>
#include <string>

#include "data/roc_date.h"
#include "platform/ui/dialogs.h"
#include "platform/xbase/workspace.h"

namespace go::utilities {

class BackupScreen {
public:
    // `homeFolder` is where the folder picker starts.
    BackupScreen(xbase::Engine& engine, std::string dataDir, const data::Clock& clock,
                 ui::Dialogs& dialogs, std::string homeFolder);

    // A screen opened on its association: the errors of open().
    static Result<std::shared_ptr<BackupScreen>> make(xbase::Engine& engine, std::string dataDir,
                                                      const data::Clock& clock,
                                                      ui::Dialogs& dialogs, std::string homeFolder);

    // Reads tst1 and takes its first association; NotFound when there is none, or the errors of
    // reading the catalogue.
    Status open();
    const std::string& code() const { return m_code; }

    // "資料備份作業" and "資料回存作業".
    void backup();
    void restore();

    // True once an operation succeeded: the view closes the screen.
    bool closeRequested() const { return m_close; }

    static constexpr const char* kBackupCaption = "資料備份作業";
    static constexpr const char* kRestoreCaption = "資料回存作業";

private:
    Result<std::string> pickFolder();
    // Opens the set's tables shared in the screen's workspace, making an empty change log when
    // there is none yet, and copies them into `folder`.
    Status copySet(const std::string& folder);

    xbase::Engine& m_engine;
    xbase::Workspace m_ws;
    std::string m_dir;
    const data::Clock& m_clock;
    ui::Dialogs& m_dialogs;
    std::string m_home;
    std::string m_code;
    bool m_close = false;
};

}  // namespace go::utilities
