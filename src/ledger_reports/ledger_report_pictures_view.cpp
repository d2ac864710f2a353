/*
 * Draws the ledger reports as images by driving the real screens with scripted dialogs. A printer
 * that paints pages takes the place of the preview, so each button press or confirmation ends in
 * calls of the save callback. The report screen runs first, inside its own block, and the
 * statement follows with fresh dialogs. Messages the screens raised go to stderr.
 */
#include "ledger_reports/ledger_report_pictures_view.h"

#include <QImage>
#include <cstdio>

#include "ledger_reports/ioreport_screen.h"
#include "ledger_reports/statement_screen.h"
#include "platform/report_writer/report_writer.h"
#include "platform/ui/scripted_dialogs.h"

namespace go::ledger_reports {
namespace {

using PictureSave = std::function<void(const std::string& name, const QImage& picture)>;

// Paints the pages of each report it is given, the first few of each layout, and says the
// preview was closed.
class PagePicturePrinter final : public ReportPrinter {
public:
    explicit PagePicturePrinter(const PictureSave& save) : m_save(save) {}
    Result<report::PrintResult> print(const report::RunInput& in, const std::string&) override {
        constexpr double kPxPerMm = 4;
        constexpr size_t kPages = 3;
        Result<std::vector<QImage>> pages = report::renderPages(in, kPxPerMm);
        if (!pages) return pages.status();
        // "/data/dayrpt_m.rpt.json" becomes "dayrpt_m": first the folders go, then all from the
        // first dot. A path without a slash works too, since npos + 1 is 0.
        std::string layout = in.layoutPath.substr(in.layoutPath.find_last_of('/') + 1);
        layout = layout.substr(0, layout.find('.'));
        for (size_t i = 0; i < pages->size() && i < kPages; ++i)
            m_save("report_" + layout + "_p" + std::to_string(i + 1), (*pages)[i]);
        return report::PrintResult{};
    }

private:
    // Held by reference, so the callback has to outlive the printer; here both screens end before
    // the lambda returns.
    const PictureSave& m_save;
};

// A date as typed in the report screen's fields: the ROC year in `width` digits.
std::string typedDate(int rocYear, int month, int day, int width) {
    char text[16];
    // Year 113 gives "113/04/09" at width 3 and, through 113 % 100, "13/04/09" at width 2. Year 99
    // at width 3 is padded with a zero to "099".
    std::snprintf(text, sizeof text, "%0*d/%02d/%02d", width, rocYear % (width == 2 ? 100 : 1000),
                  month, day);
    return text;
}

void reportMessages(const ui::ScriptedDialogs& dialogs, const char* what) {
    for (const ui::Message& m : dialogs.messages())
        std::fprintf(stderr, "%s: %s\n", what, m.text.c_str());
}

}  // namespace

void registerLedgerReportPictures(forms::ScreenRegistry& registry, forms::Program& program) {
    registry.addPictures("ledger reports", [&program](const PictureSave& save) {
        const data::CalendarDate today = program.clock.today();
        const int roc = today.year - 1911;
        {
            // Declared before the screen, so that it is destroyed after the screen that was given
            // it.
            ui::ScriptedDialogs dialogs;
            auto screen =
                openIoReportScreen(program.engine, program.dataDir, program.clock, dialogs,
                                   std::make_unique<PagePicturePrinter>(save), program.cnt);
            if (!screen) {
                std::fprintf(stderr, "report screen: %s\n", screen.status().message().c_str());
                return;
            }
            const int width = (*screen)->dateForm() == forms::DateForm::TwoDigitYear ? 2 : 3;
            (*screen)->edit(DateField::Start, typedDate(roc, today.month, 1, width));
            (*screen)->edit(DateField::End, typedDate(roc, today.month, today.day, width));
            for (Report r : kReports) (*screen)->press(r);
            reportMessages(dialogs, "report screen");
        }
        ui::ScriptedDialogs dialogs;
        auto statement = openStatementScreen(program.engine, program.dataDir, program.clock,
                                             dialogs, std::make_unique<PagePicturePrinter>(save));
        if (!statement) return;
        // January falls back to December of the year before: in January 113 the statement is for
        // month 12 of 112.
        const int month = today.month == 1 ? 12 : today.month - 1;
        (*statement)
            ->screen->edit(StatementScreen::Field::Year,
                           std::to_string(today.month == 1 ? roc - 1 : roc));
        (*statement)->screen->edit(StatementScreen::Field::Month, std::to_string(month));
        (*statement)->screen->confirm();
        reportMessages(dialogs, "statement");
    });
}

}  // namespace go::ledger_reports
