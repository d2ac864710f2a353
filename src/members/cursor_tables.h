#pragma once
// Cursors kept as tables of the data directory: a cursor written out as a table of its columns
// (a nullable column keeps its nulls) and a table read back into a cursor. Used for the member
// collection muntmp, its work table muntmp1 and the mailing hand-over email_tmp.

#include <string>
#include <string_view>

#include "platform/xbase/cursor.h"
#include "platform/xbase/workspace.h"

namespace go::members {

// Replaces table `name` in `dir` by the rows of `set` in insertion order, with its columns as
// fields. The new rows are written into `name` only after they are complete in the work table
// `work` (replaced too), so a failure leaves the old `name` as it was. The errors of the engine.
Status writeCursorTable(xbase::Workspace& ws, const std::string& dir, std::string_view name,
                        std::string_view work, const xbase::Cursor& set);

// The undeleted rows of `h` in its order as a cursor named `name`, with the table's fields as
// columns (lower-case names; memos as M; nullable fields stay nullable).
Result<xbase::Cursor> readTableCursor(xbase::Handle& h, std::string name);

}  // namespace go::members
