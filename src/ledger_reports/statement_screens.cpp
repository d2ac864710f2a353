#include "ledger_reports/statement_screens.h"

#include "ledger_reports/statement_screen_headless.h"

namespace go::ledger_reports {

void registerHeadlessStatementScreens(forms::HeadlessRegistry& registry, forms::Program& program) {
    registry.addScreen("year_iorpt", [&program](ui::Dialogs& dialogs) {
        return forms::headlessOver(
            openStatementScreen(program.engine, program.dataDir, dialogs,
                                std::make_unique<ScriptedLedgerPrinter>(program.dataDir, dialogs)),
            [](auto parts) { return new StatementScreenHeadless(std::move(parts)); });
    });
}

}  // namespace go::ledger_reports
