#pragma once
// The two changes of the subject table that touch many rows: renumbering one year and rolling
// the names of one year over into another. Both work through the subject screen's handle (table
// buffering) and leave a copy of what they wrote in a scratch table of the data directory
// (`abctmp`, `subject_tmp`, replaced each time). When a commit fails, every pending change is
// thrown away; no failure loses a subject.

#include <string>

#include "platform/base/status.h"
#include "platform/xbase/engine.h"
#include "platform/xbase/handle.h"

namespace go::outlay {

struct SubjectTable {
    xbase::Engine& engine;
    std::string dir;
    xbase::Handle& handle;  // subject, table buffering, no filter that hides the rows changed
};

// Numbers the committed rows of `year` 1, 2, 3, ... in the order of their `sort_no` (equal
// numbers in stored order), appends the renumbered rows at the end of the table in one commit
// and then marks the old rows deleted in a second, so the year's rows stand in number order.
// A failure of the first commit leaves the table as it was, of the second the old rows beside
// the renumbered ones. The errors of the scratch table and of the commits.
Status renumberYear(SubjectTable t, const std::string& year);

// The committed rows of `from` copied as rows of `to` with their names and order numbers and
// budget 0, appended at the end in one commit. The number of rows copied (0: nothing written).
// The errors of the scratch table and of the commit.
Result<int> rollOver(SubjectTable t, const std::string& from, const std::string& to);

}  // namespace go::outlay
