#pragma once
// A cursor read from a JSON-lines file, for trying layouts without the program: one object per
// line, its members the row's cells (text in UTF-8, numbers, true/false, null). The columns are
// the members of the first row, in the order written; a text column is as wide as its widest cell.

#include <string>

#include "platform/base/file_system.h"
#include "platform/report_writer/memory_row_source.h"

namespace go::report {

// Invalid naming the file and line for a line that is not an object or a cell whose type
// differs from its column's.
Result<MemoryRowSource> readJsonRows(FileSystem& fs, const std::string& path);

}  // namespace go::report
