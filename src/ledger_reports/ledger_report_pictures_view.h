#pragma once
// Pictures of the ledger reports for the screenshot tool: the six reports of the report screen
// over this month of the current association, and the monthly statement of last month, each page
// painted as report_<layout>_p<n>. The preview counts as closed, so nothing is stamped.

#include "forms/program.h"
#include "forms/screen_registry_view.h"

namespace go::ledger_reports {

void registerLedgerReportPictures(forms::ScreenRegistry& registry, forms::Program& program);

}  // namespace go::ledger_reports
