#pragma once
// Running one table upgrade program with its questions and messages, in this order:
//   1. the program's own question (caption "更新", Yes/No, question icon, No the default);
//      No ends it with nothing changed;
//   2. the tables it replaces and reads are taken exclusively; one that a screen holds stops it
//      with a message naming the table;
//   3. what refuses the program (a one-time conversion already done, ...) stops it with a message;
//   4. the offer to back up exactly the files it will change (a question that offers a backup);
//      Yes asks for a folder and copies the held tables into its dated subfolder, and a failed
//      backup stops the program with nothing changed;
//   5. the new tables are built, checked and swapped in (upgrade_work.h); a failure says what
//      failed and that the old files stand;
//   6. the values cut to fit are counted and listed, and the program's closing message
//      "更新完成" (a plain box) ends it, when it has one.

#include <string>
#include <vector>

#include "data/roc_date.h"
#include "platform/base/status.h"
#include "platform/ui/dialogs.h"
#include "platform/xbase/engine.h"
#include "upgrades/upgrade_programs.h"

namespace go::upgrades {

inline constexpr const char* kUpgradeCaption = "更新";
inline constexpr const char* kUpgradeDone = "更新完成";

struct UpgradeOutcome {
    enum class Stage {
        Declined,        // No to a question, or the folder picker cancelled
        Held,            // a table is open elsewhere
        Refused,         // the program must not run on these tables
        BackupFailed,    // nothing changed
        Failed,          // a step failed; the old files stand
        LeftForRestart,  // a step failed and so did putting back; the next start does it
        Done,
    };
    Stage stage = Stage::Done;
    Status status;
    std::vector<TableCut> cuts;
};

struct UpgradeRequest {
    std::string dataDir;
    std::string homeFolder;  // where the backup's folder picker starts
    data::CalendarDate today;
};

UpgradeOutcome runUpgrade(const UpgradeProgram& program, xbase::Engine& engine,
                          const UpgradeRequest& request, ui::Dialogs& dialogs);

// The file in the data directory that lists every cut value of the last upgrade that cut any
// (Big5 text, one line each); the box lists only the first kListedCuts.
inline constexpr const char* kCutsFile = "upgrade_cuts.txt";
inline constexpr size_t kListedCuts = 20;

// The lines that list the cut values, one per cut (UTF-8).
std::vector<std::string> cutLines(const std::vector<TableCut>& cuts);

}  // namespace go::upgrades
