#pragma once
// The frame that every tool changing member rows runs in: its question; the member table of
// association 03 taken exclusively in a workspace of its own (refused, naming the screen that
// holds it, when it is open anywhere else); the offer of a backup of exactly the files it will
// change (c03 with its index and memo, through the backup routine); then the change, written in
// one commit, or thrown away whole when it fails; then the closing message, whose second line
// gives the number of rows changed and whose further lines list every value that had to be cut.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/roc_date.h"
#include "platform/base/status.h"
#include "platform/ui/dialogs.h"
#include "platform/xbase/workspace.h"

namespace go::address_tools {

inline constexpr const char* kMemberTable = "c03";
inline constexpr const char* kUpdateCaption = "更新";

// A field value that did not fit its field and was cut on a whole character.
struct CutValue {
    std::string indx;   // membership number (Big5)
    std::string field;  // "addr"
};

struct CleanupCount {
    size_t changed = 0;  // rows with at least one changed field
    std::vector<CutValue> cuts;
};

// Where a tool runs and what it may ask.
struct CleanupContext {
    xbase::Engine& engine;
    std::string dataDir;
    const data::Clock& clock;
    ui::Dialogs& dialogs;
    // The caption of the screen that holds the member table, when the program can tell; called
    // only when the exclusive open was refused.
    std::function<std::string()> holder;
    // Where the backup's folder picker starts.
    std::string homeFolder;
};

// The change a tool makes over the member handle (record order, table buffering; every put is
// buffered until the frame writes them all).
using MemberChange = std::function<Result<CleanupCount>(xbase::Handle& member)>;

// Asks `question` (caption "更新", question icon, No the default); on Yes takes the table, offers
// the backup and runs `change`. nullopt when the user said No, cancelled the backup's folder,
// or the table could not be taken or backed up (said in a box); the count otherwise. The errors
// of the change and of its commit (nothing written).
Result<std::optional<CleanupCount>> runMemberCleanup(CleanupContext& context,
                                                     const std::string& question,
                                                     const MemberChange& change);

// The closing box: `text`, then the number of rows changed, then the values cut, if any.
void informDone(ui::Dialogs& dialogs, const std::string& text, const CleanupCount& count);

// The stop box of a failed tool: nothing of the change was written.
void informFailed(ui::Dialogs& dialogs, const Status& status);

}  // namespace go::address_tools
