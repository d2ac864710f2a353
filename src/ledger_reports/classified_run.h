#pragma once
// The buttons "日記帳報表", "收入分類報表" and "支出分類報表" of the report screen: each reads the
// ledgers of the run's association, builds its report (classified_reports.h), asks the no-rows
// question when the range is empty, and prints dayrpt_m, ikindrpt or okindrpt. The classified
// reports hand their page stamps to the run, which commits them only when the report was printed
// or saved; the journal writes nothing. A fault is shown as a stop box.

#include "ledger_reports/ioreport_screen.h"

namespace go::ledger_reports {

void printJournal(ReportRun& run);
void printIncomeByKind(ReportRun& run);
void printOutlayBySubject(ReportRun& run);

// Plugs the three into their buttons of `screen`.
void plugClassifiedReports(IoReportScreen& screen);

}  // namespace go::ledger_reports
