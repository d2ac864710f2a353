/*
 * Adds a factory that opens the statement with a printer made for scripts and wraps the parts in
 * the headless screen. The factory runs later and holds program by reference, so program must
 * outlive its use.
 */
#include "ledger_reports/statement_screens.h"

#include "ledger_reports/ioreport_headless.h"
#include "ledger_reports/statement_screen_headless.h"

namespace go::ledger_reports {

void registerHeadlessStatementScreens(forms::HeadlessRegistry& registry, forms::Program& program) {
    registry.addScreen("year_iorpt", [&program](ui::Dialogs& dialogs) {
        return forms::headlessOver(
            openStatementScreen(program.engine, program.dataDir, program.clock, dialogs,
                                std::make_unique<ScriptedReportPrinter>(
                                    dynamic_cast<forms::RunDialogs*>(&dialogs), program.pdfWriter)),
            [](auto parts) { return new StatementScreenHeadless(std::move(parts)); });
    });
}

}  // namespace go::ledger_reports
