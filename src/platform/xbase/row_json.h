#pragma once
// Rows as JSON objects, one per line, as `guildoffice-dbf dump` writes them: "_recno" and
// "_deleted" first for a table row, then each field by its lower-case name. Text is decoded from
// Big5 to UTF-8, with its bytes in hex beside it ("name@hex") when it does not decode or holds a
// user-defined code; blank numbers and dates are null; a memo that cannot be read is null with
// "name@error" beside it. Cursor rows have their columns only.

#include <cstdint>
#include <string>

#include "platform/xbase/cursor.h"
#include "platform/xbase/table.h"

namespace go::xbase {

// Committed row `recno` (1..recordCount()) of `table`, as one line of JSON without a line end.
std::string tableRowJson(const Table& table, uint32_t recno);

// Row `row` (insertion order) of `cursor`, as one line of JSON without a line end.
std::string cursorRowJson(const Cursor& cursor, size_t row);

}  // namespace go::xbase
