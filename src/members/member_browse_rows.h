#pragma once
// Row copies the browse makes for printing and exporting (mrpt, tempstru): a cursor's rows in its
// current order as a new cursor.

#include <string>
#include <vector>

#include "platform/xbase/cursor.h"

namespace go::members {

// A copy of `set`'s rows in its current order, under `name`, with `extra` columns after its own
// (null where nullable, else empty). The position of `set` goes back to its top.
Result<xbase::Cursor> copyRows(xbase::Cursor& set, std::string name,
                               const std::vector<xbase::CursorColumn>& extra = {});

// The first `n` rows of `set` in insertion order (all of them when it has fewer), under its name.
Result<xbase::Cursor> firstRows(const xbase::Cursor& set, size_t n);

// The stored text of a cell ("" for NULL or an unknown column; logicals as T or F).
std::string cellText(const xbase::Cursor& c, size_t row, std::string_view column);

}  // namespace go::members
