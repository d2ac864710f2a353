#pragma once
// The report subsystem's entries as a script runs them: the report screen `ioreport_m` and the
// maintenance program `voucher`.

#include "forms/headless_registry.h"
#include "forms/program.h"

namespace go::ledger_reports {

void registerHeadlessLedgerReportScreens(forms::HeadlessRegistry& registry,
                                         forms::Program& program);

}  // namespace go::ledger_reports
