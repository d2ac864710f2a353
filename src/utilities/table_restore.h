#pragma once
// Bringing an association's backup set back into the data directory, whole or not at all.
//
// Before anything changes: every table of the set must be in the source folder with its index
// and memo files, open, and check clean; the source must not be the data directory; and every
// table of the set in the data directory is taken exclusively (a table that a screen holds stops
// the restore). Then the set is staged and journalled (restore_journal.h), the current files are
// set aside under names that no earlier set-aside file bears, and the staged files are moved in
// and read back. When a step fails, everything is put back.

#include <string>

#include "data/roc_date.h"
#include "platform/base/status.h"
#include "platform/xbase/engine.h"

namespace go::utilities {

struct RestoreOutcome {
    enum class Stage {
        Done,
        BadSource,       // the source folder lacks a file or holds a damaged table
        SourceIsData,    // the source folder is the data directory
        TableHeld,       // a table of the set is open (status names it)
        PutBack,         // a later step failed; the data directory is as it was
        LeftForRestart,  // a step failed and so did putting back: the next start does it
    };
    Stage stage = Stage::Done;
    Status status;
    std::string heldTable;  // TableHeld: the table's name ("c03")
};

struct RestoreRequest {
    std::string dataDir;
    std::string source;
    std::string code;  // the association code NN
    data::CalendarDate today;
    data::TimeOfDay time;
};

RestoreOutcome restoreSet(xbase::Engine& engine, const RestoreRequest& request);

}  // namespace go::utilities
