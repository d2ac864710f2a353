#pragma once
// Appending rows into a table from another table or a cursor, by field name: each target field
// takes the source field or column of the same name (ASCII case ignored), converted to the
// target's type and width (convertFor in field_value.h); target fields without a source stay
// blank, and so do those whose source is a blank number, date or logical. Deleted source rows are
// skipped. The rows are written at once, in one commit.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/xbase/cursor.h"
#include "platform/xbase/table.h"

namespace go::xbase {

// A text value that was longer than its target field and was cut on a whole character.
struct AppendCut {
    uint32_t row = 0;   // the appended row, counted from 1 in the order of appending
    std::string field;  // the target field's name
    size_t from = 0;    // bytes of the value, trailing blanks left out
    size_t to = 0;      // bytes kept
    bool operator==(const AppendCut&) const = default;
};

// Appends every live row of `source` (in record order) to `target`. Returns the number of rows
// appended. Invalid when a value does not fit its target field (a number too wide); nothing is
// written then. When `cuts` is given, every text value cut to fit is added to it.
Result<uint32_t> appendFrom(Table& target, const Table& source,
                            std::vector<AppendCut>* cuts = nullptr);
// Appends every row of `source` in its current order. NULL cells give blank fields (or NULL in a
// nullable field).
Result<uint32_t> appendFrom(Table& target, const Cursor& source);

}  // namespace go::xbase
