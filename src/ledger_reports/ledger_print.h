#pragma once
// How the ledger reports print: a layout of the data directory (NAME.rpt.json) over a cursor with
// the named values the report computed. The printer says whether the pages went out (printed or
// saved); a report writes its page stamps only then. The Qt printer with its preview is in the
// view library; the printer of scripted runs is here.

#include <memory>
#include <string>

#include "platform/base/status.h"
#include "platform/report_writer/functions.h"
#include "platform/report_writer/report_run.h"
#include "platform/report_writer/xbase_row_source.h"
#include "platform/ui/dialogs.h"
#include "platform/xbase/cursor.h"

namespace go::ledger_reports {

struct LedgerPrintJob {
    std::string layout;       // dayrpt_m, ikindrpt, okindrpt, year_iorpt
    std::string captionUtf8;  // the preview's caption
    xbase::Cursor* rows = nullptr;
    const report::NamedValues* values = nullptr;
};

class LedgerPrinter {
public:
    virtual ~LedgerPrinter() = default;
    // Prints the job; true when the pages went out (printed or saved), false when the preview
    // closed without either. The errors of finding, loading and laying out the layout.
    virtual Result<bool> print(const LedgerPrintJob& job) = 0;
};

// One run of a job's layout, kept together so that the input's pointers stay valid: the
// cursor as rows, the job's values, and the amount text functions (transdr, transdr1, tcdate).
struct LedgerRun {
    explicit LedgerRun(xbase::Cursor& cursor) : rows(cursor) {}
    report::CursorRowSource rows;
    report::FunctionRegistry functions;
    report::RunInput input;
};

// The run of `job` over the layout file `dir`/NAME.rpt.json; NotFound naming the file when it is
// not there.
Result<std::unique_ptr<LedgerRun>> prepareLedgerRun(const std::string& dir,
                                                    const LedgerPrintJob& job);

// The printer of scripted runs: with a print file queued in the run's dialogs, the report is run
// into that file as text and counts as saved; without one it is laid out only (every row
// evaluated, nothing written) and counts as closed unprinted.
class ScriptedLedgerPrinter final : public LedgerPrinter {
public:
    ScriptedLedgerPrinter(std::string dir, ui::Dialogs& dialogs)
        : m_dir(std::move(dir)), m_dialogs(dialogs) {}
    Result<bool> print(const LedgerPrintJob& job) override;

private:
    std::string m_dir;
    ui::Dialogs& m_dialogs;
};

}  // namespace go::ledger_reports
