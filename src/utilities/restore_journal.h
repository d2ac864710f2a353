#pragma once
// The journal of a restore, so that a restore cut short (a crash, a power cut) never leaves the
// data directory with half the old and half the new files. A restore first copies the whole set
// into the staging folder inside the data directory, then writes the journal (which current file
// is set aside under which name, which staged file goes to which name), then sets the current
// files aside and moves the staged ones in, all by renames on the one file system. Whoever finds
// the journal afterwards puts every file back where it was before the restore began.
//
// Journal text (UTF-8 lines, names without folders, fields separated by a tab):
//   guildoffice restore 1
//   work upgrade 1                          (only for a swap that is not a restore)
//   aside <current name> <set-aside name>
//   move <staged name> <target name>

#include <map>
#include <string>
#include <vector>

#include "platform/base/file_system.h"

namespace go::utilities {

struct RestorePlan {
    struct Aside {
        std::string current;  // in the data directory
        std::string aside;    // in the data directory
        bool operator==(const Aside&) const = default;
    };
    struct Move {
        std::string staged;  // in the staging folder
        std::string target;  // in the data directory
        bool operator==(const Move&) const = default;
    };
    std::vector<Aside> asides;
    std::vector<Move> moves;
    // What swaps the files: "restore", or "upgrade" for a table upgrade.
    std::string work = "restore";
    bool operator==(const RestorePlan&) const = default;
};

std::string stagingFolder(const std::string& dataDir);
std::string journalPath(const std::string& dataDir);

std::string encodeJournal(const RestorePlan& plan);
// Corrupt when the text is not a journal.
Result<RestorePlan> decodeJournal(const std::string& text);

// Sets every current file aside, makes that durable, then moves every staged file in.
Status applyPlan(FileSystem& fs, const std::string& dataDir, const RestorePlan& plan);
// Undoes as much of applyPlan as was done: moved files go back to the staging folder, set-aside
// files back to their names. Safe to run again after it was cut short.
Status rollBackPlan(FileSystem& fs, const std::string& dataDir, const RestorePlan& plan);
// How a journalled swap ended.
enum class SwapOutcome {
    Done,            // every staged file is in and read back; the journal is gone
    PutBack,         // a step failed and the data directory is as it was
    LeftForRestart,  // a step failed and so did putting back: the next start does it
};
struct SwapResult {
    SwapOutcome outcome = SwapOutcome::Done;
    Status status;  // why it did not get done
};

// The swap of a staged set into the data directory, whole or not at all: writes the journal of
// `plan`, applies it, reads every moved file back against `staged` (its bytes by staged name)
// and removes the journal; when a step fails, rolls back what was done. The staging folder is
// left for the caller to clear (not after LeftForRestart: the next start needs it).
SwapResult swapJournalled(FileSystem& fs, const std::string& dataDir, const RestorePlan& plan,
                          const std::map<std::string, std::string>& staged);

// Removes every file of the staging folder.
Status clearStaging(FileSystem& fs, const std::string& dataDir);

// The work of the journal in `dataDir` ("restore", "upgrade"), or "" when there is none or it
// cannot be read.
std::string journalWork(FileSystem& fs, const std::string& dataDir);

// Run at start-up once the data directory is held, before any table is opened: when a journal
// is there, rolls that restore back, removes the journal and the staged copies, and returns true;
// otherwise removes staged copies left by a restore that never got to its journal and returns
// false. The errors of reading the journal or of a rename (the journal then stays for the next
// attempt).
Result<bool> recoverInterruptedRestore(FileSystem& fs, const std::string& dataDir);

}  // namespace go::utilities
