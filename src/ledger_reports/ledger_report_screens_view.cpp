/*
 * Registers the report screen, its screenshot and the voucher program for the windowed
 * application. Both entries print through a preview that needs a parent widget, so each sets one
 * before anything is printed. The report pictures are registered last, from their own source.
 */
#include "ledger_reports/ledger_report_screens_view.h"

#include <QDate>
#include <QMainWindow>

#include "ledger_reports/ioreport_screen_view.h"
#include "ledger_reports/ledger_report_pictures_view.h"
#include "ledger_reports/new_voucher.h"
#include "platform/ui/dialogs.h"

namespace go::ledger_reports {

void registerLedgerReportScreens(forms::ScreenRegistry& registry, forms::Program& program) {
    registry.addScreen("ioreport_m", [&program](ui::Dialogs& dialogs) {
        auto printer = std::make_unique<PreviewReportPrinter>();
        // The printer is made before the view that will be its parent, and the screen takes
        // ownership of it. This plain pointer lets the view be set as parent afterwards; it is
        // valid while the screen keeps the printer.
        PreviewReportPrinter* preview = printer.get();
        return forms::viewOver(openIoReportScreen(program.engine, program.dataDir, program.clock,
                                                  dialogs, std::move(printer), program.cnt),
                               [preview](std::shared_ptr<IoReportScreen> screen) {
                                   auto* view = new IoReportScreenView(std::move(screen));
                                   preview->setParent(view);
                                   return static_cast<ui::ScreenWindow*>(view);
                               });
    });
    registry.addShots("ioreport_m", [](ui::ScreenWindow& screen, const auto& shoot) {
        auto* view = qobject_cast<IoReportScreenView*>(&screen);
        if (view == nullptr) return;
        // January of this year typed in, as the secretariat prints its vouchers.
        IoReportScreen& c = view->controller();
        const int year = QDate::currentDate().year() - 1911;
        const int width = c.dateForm() == forms::DateForm::TwoDigitYear ? 2 : 3;
        // Short years are padded with blanks, not zeros: 113 gives "113" at width 3 and "13" at
        // width 2, while 99 at width 3 gives " 99".
        const QString y = QStringLiteral("%1").arg(year % (width == 2 ? 100 : 1000), width);
        c.edit(DateField::Start, (y + QStringLiteral("/01/01")).toStdString());
        c.edit(DateField::End, (y + QStringLiteral("/01/31")).toStdString());
        // The edits went to the controller, past the entry widgets, so the view has to be redrawn
        // before the picture.
        view->redraw();
        shoot("dates");
    });
    registry.add(
        "voucher",
        [&program](forms::ScreenContext& context) {
            PreviewReportPrinter printer;
            printer.setParent(context.window);
            const std::string today = layoutToday(program.clock);
            if (Status s = runVoucherProgram(program.engine, program.dataDir, printer, today); !s)
                context.dialogs.inform(s.message(), "警告", ui::Icon::Stop);
        },
        forms::EntryKind::Maintenance);
    registerLedgerReportPictures(registry, program);
}

}  // namespace go::ledger_reports
