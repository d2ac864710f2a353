/*
 * Holds the state of the report screen and dispatches its buttons. The constructor fills the
 * context the reports share, open() adds the association, and setReport() fills the action slots.
 * press() turns the two dates into a range, gives the action a fresh ReportRun and then reads from
 * it whether to move the focus or close. openIoReportScreen performs the setup steps in the order
 * they need.
 */
#include "ledger_reports/ioreport_screen.h"

#include "data/catalogue_reader.h"
#include "ledger_reports/cash_vouchers.h"
#include "ledger_reports/classified_run.h"
#include "ledger_reports/new_voucher.h"

namespace go::ledger_reports {
namespace {

// Rows per page of the cash vouchers and of the classified reports, for the layouts.
constexpr double kCashPageRows = 24;
// Handed out as kindpgno, which the classified builders prefer to their own default, so this
// number also decides the stamped pages.
constexpr double kKindPageRows = 26;

}  // namespace

const char* captionOf(Report r) {
    switch (r) {
        case Report::CashIncome:
            return "現金收入傳票";
        case Report::CashOutlay:
            return "現金支出傳票";
        case Report::NewCashOutlay:
            return "新現金支出傳票";
        case Report::Journal:
            return "日記帳報表";
        case Report::IncomeByKind:
            return "收入分類報表";
        case Report::OutlayBySubject:
            return "支出分類報表";
    }
    return "";
}

IoReportScreen::IoReportScreen(xbase::Engine& engine, std::string dataDir, const data::Clock& clock,
                               ui::Dialogs& dialogs, std::unique_ptr<ReportPrinter> printer,
                               double& cnt)
    : m_ws(engine), m_printer(std::move(printer)), m_dates(clock) {
    // The context only borrows the workspace, printer, dialogs and count. The first two are
    // members declared before it and so outlive it; the caller must keep the others alive.
    m_context.workspace = &m_ws;
    m_context.dataDir = std::move(dataDir);
    m_context.dialogs = &dialogs;
    m_context.printer = m_printer.get();
    m_context.cnt = &cnt;
    m_context.today = layoutToday(clock);
    m_context.values.set("cashpgno", report::Value::number(kCashPageRows));
    m_context.values.set("kindpgno", report::Value::number(kKindPageRows));
}

Status IoReportScreen::open() {
    Result<std::vector<data::Tst1Row>> tst1 = data::loadTst1(m_ws, m_context.dataDir);
    if (!tst1) return tst1.status();
    const std::optional<data::Tst1Row> current = data::currentAssociation(*tst1);
    if (!current) return notFound("no association in " + m_context.dataDir + "/citem1");
    m_context.association = *current;
    return Status::ok();
}

void IoReportScreen::setReport(Report r, ReportAction action) {
    // The enumerator value is the index, and the array is as long as kReports, so a new Report
    // must be added to that list as well.
    m_actions[static_cast<size_t>(r)] = std::move(action);
}

bool IoReportScreen::leave(DateField f) {
    const std::optional<DateField> stay = m_dates.leave(f, *m_context.dialogs);
    m_focus = stay;
    // The focus may also be sent to the other date field; the call is false only when it has to
    // stay on f.
    return stay != f;
}

void IoReportScreen::press(Report r) {
    // Clears a focus wish left by an earlier call, so that focus() afterwards reflects this press
    // alone.
    m_focus.reset();
    const std::optional<ReportRange> range = m_dates.range();
    if (!range) {
        m_focus = DateField::Start;
        return;
    }
    const ReportAction& action = m_actions[static_cast<size_t>(r)];
    // A slot that was never plugged holds an empty function, and calling it would throw.
    if (!action) {
        m_context.dialogs->inform(std::string("「") + captionOf(r) + "」尚未提供", "訊息",
                                  ui::Icon::Information);
        return;
    }
    ReportRun run(m_context, *range);
    action(run);
    if (run.after() == AfterReport::FocusStart) m_focus = DateField::Start;
    // The flag is only ever set, so a later report cannot take back the wish to close.
    if (run.after() == AfterReport::CloseScreen) m_close = true;
}

Result<std::shared_ptr<IoReportScreen>> openIoReportScreen(
    xbase::Engine& engine, const std::string& dataDir, const data::Clock& clock,
    ui::Dialogs& dialogs, std::unique_ptr<ReportPrinter> printer, double& cnt) {
    auto screen =
        std::make_shared<IoReportScreen>(engine, dataDir, clock, dialogs, std::move(printer), cnt);
    // A screen without an association is given up here, before any report is plugged in.
    GO_TRY(screen->open());
    screen->setReport(Report::CashIncome, [](ReportRun& run) {
        printCashVoucher(run, cashIncomeVoucher(run.association().no));
    });
    screen->setReport(Report::CashOutlay,
                      [](ReportRun& run) { printCashVoucher(run, cashOutlayVoucher()); });
    screen->setReport(Report::NewCashOutlay, printNewCashOutlayVoucher);
    plugClassifiedReports(*screen);
    return screen;
}

}  // namespace go::ledger_reports
