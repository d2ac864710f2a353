#pragma once
// A member set as an .xlsx workbook: one sheet with the browse's 28 headings and the last paid
// year (繳費年度) after them, one row per member in the set's order. Texts as they read (dates
// stay ROC text), the year as a number (empty for none); each column as wide as its widest
// value.

#include <string>

#include "platform/base/status.h"
#include "platform/xbase/cursor.h"

namespace go::members {

// Writes the workbook to `path`, replacing it. IoError naming the file when it cannot be written.
Status writeWorkbook(const std::string& path, const xbase::Cursor& set);

}  // namespace go::members
