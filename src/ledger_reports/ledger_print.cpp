/*
 * Builds one report run from a print job and, for scripted runs, carries it out without a window.
 * A job passes through prepareLedgerRun, which finds the layout and ties rows, values and
 * functions together. The scripted printer then writes the result to a queued file, or lays it out
 * to bring up errors.
 */
#include "ledger_reports/ledger_print.h"

#include "forms/run_dialogs.h"
#include "ledger_reports/amount_text.h"

namespace go::ledger_reports {

Result<std::unique_ptr<LedgerRun>> prepareLedgerRun(const std::string& dir,
                                                    const LedgerPrintJob& job) {
    const std::string path = dir + "/" + job.layout + ".rpt.json";
    if (!FileSystem::real().exists(path))
        return notFound("找不到報表格式檔 " + job.layout + ".rpt.json");
    auto run = std::make_unique<LedgerRun>(*job.rows);
    registerAmountText(run->functions);
    run->input.layoutPath = path;
    // The input points into the LedgerRun itself, so the run stays on the heap and only its owner
    // moves.
    run->input.rows = &run->rows;
    run->input.values = job.values;
    run->input.functions = &run->functions;
    run->input.dataDirectory = dir;
    return run;
}

Result<bool> ScriptedLedgerPrinter::print(const LedgerPrintJob& job) {
    Result<std::unique_ptr<LedgerRun>> run = prepareLedgerRun(m_dir, job);
    if (!run) return run.status();
    auto* scripted = dynamic_cast<forms::RunDialogs*>(&m_dialogs);
    const std::optional<std::string> file = scripted ? scripted->takePrintFile() : std::nullopt;
    if (file) {
        GO_TRY(report::runSilent((*run)->input, *file, 1, 9999));
        return true;
    }
    Result<report::Document> laidOut = report::layOutFile((*run)->input);
    if (!laidOut) return laidOut.status();
    return false;
}

}  // namespace go::ledger_reports
