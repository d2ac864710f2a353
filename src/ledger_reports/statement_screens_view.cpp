/*
 * Adds a dialog that opens the statement parts with a preview printer and then runs the window
 * modally until it closes. If the opening fails, no window appears.
 */
#include "ledger_reports/statement_screens_view.h"

#include <QMainWindow>

#include "forms/main_table.h"
#include "ledger_reports/ioreport_screen_view.h"
#include "ledger_reports/statement_screen_view.h"

namespace go::ledger_reports {

void registerStatementScreens(forms::ScreenRegistry& registry, forms::Program& program) {
    registry.addDialog("year_iorpt", [&program](forms::ScreenContext& c) {
        auto printer = std::make_unique<PreviewReportPrinter>();
        // Taken before the move gives the printer away: its parent, the view, can only be made
        // once the parts exist.
        PreviewReportPrinter* preview = printer.get();
        Result<std::shared_ptr<StatementParts>> parts = openStatementScreen(
            program.engine, program.dataDir, program.clock, c.dialogs, std::move(printer));
        if (!forms::succeeded(parts.status(), c.dialogs)) return;
        StatementScreenView view(*parts, c.window);
        preview->setParent(&view);
        view.exec();
    });
}

}  // namespace go::ledger_reports
