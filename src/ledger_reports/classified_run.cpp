/*
 * Runs the journal and the two classified reports from ledger to print: open the ledgers through
 * the run, read the rows of the range's year, build the report and hand it to the run as a print
 * job. The first failing step ends the report, and its status goes to run.fail.
 */
#include "ledger_reports/classified_run.h"

#include "ledger_reports/amount_text.h"
#include "ledger_reports/classified_reports.h"
#include "platform/report_writer/xbase_row_source.h"

namespace go::ledger_reports {
namespace {

// Prints a built report through the run; `ledger` takes its stamps (null: the journal).
Status printBuilt(ReportRun& run, Report which, const char* layout, Result<LedgerReport> built,
                  xbase::Handle* ledger) {
    if (!built) return built.status();
    // An empty range is not a fault: the run notes the outcome for the screen, and the status
    // stays ok.
    if (built->empty()) {
        run.noRows();
        return Status::ok();
    }
    // The job holds plain pointers to these locals and to the built report, so all of them must
    // live until run.print returns.
    report::CursorRowSource rows(built->rows);
    report::FunctionRegistry functions;
    registerAmountText(functions);
    PrintJob job;
    job.layout = layout;
    job.captionUtf8 = captionOf(which);
    job.rows = &rows;
    job.values = &built->values;
    job.functions = &functions;
    job.ledger = ledger;
    job.own = std::move(built->stamps);
    Result<bool> printed = run.print(job);
    return printed.status();
}

void report(ReportRun& run, const Status& s) {
    if (!s) run.fail(s);
}

Status journal(ReportRun& run) {
    Result<xbase::Handle*> income = run.openLedger('i', "income");
    if (!income) return income.status();
    Result<xbase::Handle*> outlay = run.openLedger('o', "outlay");
    if (!outlay) return outlay.status();
    Result<LedgerReport> built =
        buildJournal(run.range(), readIncomeRows(**income, run.range().year),
                     readOutlayRows(**outlay, run.range().year), run.values());
    // Must come before built is moved into printBuilt. An empty range sets the count to 0, while a
    // failed build leaves it as it was.
    if (built) run.setCount(static_cast<double>(built->rows.rowCount()));
    return printBuilt(run, Report::Journal, "dayrpt_m", std::move(built), nullptr);
}

Status incomeByKind(ReportRun& run) {
    Result<xbase::Handle*> income = run.openLedger('i', "income");
    if (!income) return income.status();
    // The handle the rows were read from is also the one that takes the stamps, so their record
    // numbers refer to the right table.
    return printBuilt(
        run, Report::IncomeByKind, "ikindrpt",
        buildIncomeByKind(run.range(), readIncomeRows(**income, run.range().year), run.values()),
        *income);
}

Status outlayBySubject(ReportRun& run) {
    Result<xbase::Handle*> outlay = run.openLedger('o', "outlay");
    if (!outlay) return outlay.status();
    // If the order cannot be set, the report ends before any row is read. The builder sorts by
    // subject and date itself, but its sort is stable, so the reading order still decides between
    // payments of one subject on one day.
    GO_TRY((*outlay)->setOrder("subdate"));
    return printBuilt(
        run, Report::OutlayBySubject, "okindrpt",
        buildOutlayBySubject(run.range(), readOutlayRows(**outlay, run.range().year), run.values()),
        *outlay);
}

}  // namespace

void printJournal(ReportRun& run) {
    report(run, journal(run));
}

void printIncomeByKind(ReportRun& run) {
    report(run, incomeByKind(run));
}

void printOutlayBySubject(ReportRun& run) {
    report(run, outlayBySubject(run));
}

void plugClassifiedReports(IoReportScreen& screen) {
    screen.setReport(Report::Journal, printJournal);
    screen.setReport(Report::IncomeByKind, printIncomeByKind);
    screen.setReport(Report::OutlayBySubject, printOutlayBySubject);
}

}  // namespace go::ledger_reports
