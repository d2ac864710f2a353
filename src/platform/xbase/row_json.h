#pragma once
// Rows as JSON objects, one per line, as `guildoffice-dbf dump` writes them: "_recno" and
// "_deleted" first for a table row, then each field by its lower-case name. Text is decoded from
// Big5 to UTF-8, with its bytes in hex beside it ("name@hex") when it does not decode or holds a
// user-defined code; blank numbers and dates are null; a memo that cannot be read is null with
// "name@error" beside it. Under a code-page mark other than Big5 (or none) text is given as text
// only when it is plain ASCII, and in hex otherwise. Cursor rows have their columns only.

#include <cstdint>
#include <string>

#include "platform/xbase/cursor.h"
#include "platform/xbase/table.h"

namespace go::xbase {

// Committed row `recno` (1..recordCount()) of `table`, as one line of JSON without a line end.
// `unread`, when given, is set when a value could not be read.
std::string tableRowJson(const Table& table, uint32_t recno, bool* unread = nullptr);
// The i-th row past the record count (Table::rowPastCount), numbered as the record it would be,
// with "_past_count": true.
std::string pastCountRowJson(const Table& table, uint32_t i, bool* unread = nullptr);

// Row `row` (insertion order) of `cursor`, as one line of JSON without a line end.
std::string cursorRowJson(const Cursor& cursor, size_t row);

}  // namespace go::xbase
