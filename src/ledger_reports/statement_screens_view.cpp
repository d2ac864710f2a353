#include "ledger_reports/statement_screens_view.h"

#include <QMainWindow>

#include "forms/main_table.h"
#include "ledger_reports/statement_screen_view.h"

namespace go::ledger_reports {

void registerStatementScreens(forms::ScreenRegistry& registry, forms::Program& program) {
    registry.addDialog("year_iorpt", [&program](forms::ScreenContext& c) {
        Result<std::shared_ptr<StatementParts>> parts =
            openStatementScreen(program.engine, program.dataDir, c.dialogs,
                                std::make_unique<PreviewLedgerPrinter>(program.dataDir, c.window));
        if (!forms::succeeded(parts.status(), c.dialogs)) return;
        StatementScreenView view(*parts, c.window);
        view.exec();
    });
}

}  // namespace go::ledger_reports
