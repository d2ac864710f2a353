#pragma once
// The report subsystem's entries in the program: the report screen `ioreport_m` with its
// pictures for the screenshot tool, and the maintenance program `voucher` with the preview.

#include "forms/program.h"
#include "forms/screen_registry_view.h"

namespace go::ledger_reports {

void registerLedgerReportScreens(forms::ScreenRegistry& registry, forms::Program& program);

}  // namespace go::ledger_reports
