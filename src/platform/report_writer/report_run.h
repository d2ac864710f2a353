#pragma once
// Running a layout over a cursor without Qt: load, compile against the cursor and the values,
// lay out. The silent run stops there and writes only the requested page range as text.

#include <string>

#include "platform/base/file_system.h"
#include "platform/base/status.h"
#include "platform/report_writer/document.h"
#include "platform/report_writer/functions.h"
#include "platform/report_writer/row_source.h"

namespace go::report {

struct RunInput {
    std::string layoutPath;
    RowSource* rows = nullptr;
    const NamedValues* values = nullptr;
    const FunctionRegistry* functions = nullptr;
    FileSystem* fs = nullptr;   // null: the real file system
    std::string today;          // what date() gives, YYYYMMDD; empty: the computer's date
    std::string dataDirectory;  // where the user-character font is; empty: none
};

// Loads and compiles the layout, then runs the layout pass. Any layout fault (an image file
// that is not there among them) is returned before a row is evaluated.
Result<Document> layOutFile(const RunInput& in);

// Lays the report out (every row evaluated, every function called as in a real print) and writes
// the text of pages fromPage..toPage to `outPath`. Pages 9999..9999 write an empty file.
Status runSilent(const RunInput& in, const std::string& outPath, int fromPage, int toPage);

}  // namespace go::report
