#pragma once
// How the browse and the change query print: a layout name, the cursor it prints and the named
// values it reads. The program's printer finds the layout file in the data directory (a report
// NAME.rpt.json, a label layout NAME.lbl.json, the name in any letter case) and shows the
// preview; a missing layout is NotFound with a message that names the file.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/roc_date.h"
#include "platform/base/file_system.h"
#include "platform/base/status.h"
#include "platform/report_writer/functions.h"
#include "platform/report_writer/report_run.h"
#include "platform/report_writer/xbase_row_source.h"
#include "platform/xbase/cursor.h"

namespace go::members {

struct PrintRequest {
    std::string layout;  // mprn_cnt, MPRN12_2, mprn_5800 ...
    bool label = false;
    xbase::Cursor* cursor = nullptr;
    std::vector<std::pair<std::string, xbase::Value>> values;  // title, tyear1 ... (Big5 text)
    // A second cursor at hand (temptst1 of the change report): its first row's columns are
    // named values "<cursor>_<column>" (temptst1_name), null when it has no row.
    xbase::Cursor* side = nullptr;
};

// NAME.rpt.json or NAME.lbl.json.
std::string layoutFileName(const PrintRequest& request);

// The path of the request's layout in `dir`, or NotFound "找不到報表格式檔 NAME.rpt.json".
Result<std::string> findLayout(FileSystem& fs, const std::string& dir, const PrintRequest& request);

// Everything one run of a layout over a request needs, kept together so that the run's pointers
// stay valid.
struct LayoutRun {
    explicit LayoutRun(xbase::Cursor& cursor) : rows(cursor) {}
    report::CursorRowSource rows;
    report::NamedValues values;
    report::FunctionRegistry functions;
    report::RunInput input;
};

// The run of the request's layout found in `dir` over its cursor, with its values and those of
// its side cursor, and the program's functions transdr, transdr1 and tcdate; the errors of
// findLayout and of reading the side cursor. The layout's date() is the clock's day, or the
// computer's without a clock.
Result<std::unique_ptr<LayoutRun>> prepareRun(FileSystem& fs, const std::string& dir,
                                              const PrintRequest& request,
                                              const data::Clock* clock = nullptr);

class MemberPrinter {
public:
    virtual ~MemberPrinter() = default;
    // Prints the request (preview, then the printer the user picks). The errors of finding,
    // loading and laying out the layout.
    virtual Status print(const PrintRequest& request) = 0;
};

}  // namespace go::members
