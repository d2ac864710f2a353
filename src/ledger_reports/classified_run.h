#pragma once
// Printing the journal, income by kind and outlay by subject of association `code` for a date
// range: the ledgers are opened in the caller's workspace under `income` and `outlay` (or used
// as they are when already open there), read, the report is built and printed, and a classified
// report's page stamps are written in one commit when the printer says the pages went out.
// Tables this call opened are closed again.

#include <string>

#include "ledger_reports/classified_reports.h"
#include "ledger_reports/ledger_print.h"
#include "platform/xbase/workspace.h"

namespace go::ledger_reports {

enum class LedgerReportKind { Journal, IncomeByKind, OutlayBySubject };

// The layout of a report kind (dayrpt_m, ikindrpt, okindrpt) and its caption (UTF-8).
const char* layoutOf(LedgerReportKind kind);
const char* captionOf(LedgerReportKind kind);

// The report of `kind` over the ledgers of `code` in `dir`, built but not printed. The errors of
// opening and reading the tables.
Result<LedgerReport> buildLedgerReport(LedgerReportKind kind, xbase::Workspace& ws,
                                       const std::string& dir, const std::string& code,
                                       const LedgerRange& range);

// Writes each stamp's page into its row of `ledger` in one commit; nothing is written when any
// row cannot take its page (the error says which).
Status writeStamps(xbase::Handle& ledger, const std::vector<PageStamp>& stamps);

enum class LedgerPrintOutcome {
    NoRows,   // nothing in the range: nothing printed, the caller asks whether to go on
    Closed,   // shown, neither printed nor saved: nothing written
    WentOut,  // printed or saved: the stamps written
};

// Builds, prints and stamps as above.
Result<LedgerPrintOutcome> printLedgerReport(LedgerReportKind kind, xbase::Workspace& ws,
                                             const std::string& dir, const std::string& code,
                                             const LedgerRange& range, LedgerPrinter& printer);

}  // namespace go::ledger_reports
