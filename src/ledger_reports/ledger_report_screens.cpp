/*
 * Registers the report screen and the voucher program for runs without windows. Both print through
 * a ScriptedReportPrinter: the screen owns its printer for as long as it lives, while the voucher
 * program makes one per run.
 */
#include "ledger_reports/ledger_report_screens.h"

#include "ledger_reports/ioreport_headless.h"
#include "ledger_reports/new_voucher.h"

namespace go::ledger_reports {

void registerHeadlessLedgerReportScreens(forms::HeadlessRegistry& registry,
                                         forms::Program& program) {
    registry.addScreen("ioreport_m", [&program](ui::Dialogs& dialogs) {
        // The cast yields null when the dialogs are not RunDialogs, and the printer is then built
        // with that null.
        auto printer = std::make_unique<ScriptedReportPrinter>(
            dynamic_cast<forms::RunDialogs*>(&dialogs), program.pdfWriter);
        return forms::headlessOver(
            openIoReportScreen(program.engine, program.dataDir, program.clock, dialogs,
                               std::move(printer), program.cnt),
            [](auto screen) { return new IoReportHeadless(std::move(screen)); });
    });
    registry.addProgram(
        "voucher",
        [&program](ui::Dialogs& dialogs) {
            ScriptedReportPrinter printer(dynamic_cast<forms::RunDialogs*>(&dialogs),
                                          program.pdfWriter);
            const std::string today = layoutToday(program.clock);
            // A failed run ends in a message here; nothing is passed on to the registry.
            if (Status s = runVoucherProgram(program.engine, program.dataDir, printer, today); !s)
                dialogs.inform(s.message(), "警告", ui::Icon::Stop);
        },
        forms::EntryKind::Maintenance);
}

}  // namespace go::ledger_reports
