#pragma once
// The function `rpt_no` that the cash voucher layouts call once for every row they print, with
// the page the row prints on: it asks for the page to be written into the row's `rptpage` and
// its `rptflag` to be set, and gives the row's `date` back for the layout to print. The writes
// are only collected by the run; the report screen commits them once the vouchers were printed
// or saved (report_steps.h).

#include "platform/report_writer/functions.h"

namespace go::ledger_reports {

// Registers rpt_no (one argument, the page number).
void registerPageStamp(report::FunctionRegistry& functions);

}  // namespace go::ledger_reports
