#pragma once
// The report screen `ioreport_m` ("收支帳報表列印作業"), without a window: the start and end date
// fields, six report buttons and "回主畫面". The screen keeps a workspace of its own; each report
// opens the ledgers it reads, prints and closes them again, so nothing but the two dates is kept
// between two buttons. The three voucher buttons are this screen's own; the other three reports
// are plugged in with setReport() and until then say that they are not available yet.
//
// A button first takes the range of the two dates (report_steps.h): both blank puts the focus on
// the start date and does nothing else.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ledger_reports/report_steps.h"

namespace go::ledger_reports {

enum class Report { CashIncome, CashOutlay, NewCashOutlay, Journal, IncomeByKind, OutlayBySubject };
inline constexpr std::array<Report, 6> kReports = {Report::CashIncome,    Report::CashOutlay,
                                                   Report::NewCashOutlay, Report::Journal,
                                                   Report::IncomeByKind,  Report::OutlayBySubject};

// The button's caption: "現金收入傳票", "現金支出傳票", "新現金支出傳票", "日記帳報表",
// "收入分類報表", "支出分類報表".
const char* captionOf(Report r);

using ReportAction = std::function<void(ReportRun&)>;

class IoReportScreen {
public:
    static constexpr const char* kTitle = "收支帳報表列印作業";
    static constexpr const char* kStart = "date1";
    static constexpr const char* kEnd = "date2";

    // `cnt` is the run-wide count and outlives the screen; `printer` shows the reports.
    IoReportScreen(xbase::Engine& engine, std::string dataDir, const data::Clock& clock,
                   ui::Dialogs& dialogs, std::unique_ptr<ReportPrinter> printer, double& cnt);

    // Builds tst1 and takes its first association. NotFound when there is none; the errors of
    // reading the catalogue.
    Status open();
    const data::Tst1Row& association() const { return m_context.association; }

    // Plugs a report into its button.
    void setReport(Report r, ReportAction action);

    // The date fields, by kStart and kEnd; texts in the fields' form.
    forms::DateForm dateForm() const { return m_dates.form(); }
    const std::string& text(DateField f) const { return m_dates.text(f); }
    void edit(DateField f, std::string text) { m_dates.edit(f, std::move(text)); }
    // The focus leaves a date field; false when it refused its value (the focus stays).
    bool leave(DateField f);

    void press(Report r);

    // Where the focus goes: a date field, or none.
    std::optional<DateField> focus() const { return m_focus; }
    // True once a report asked the screen to close (No to the no-rows question).
    bool closeRequested() const { return m_close; }

private:
    xbase::Workspace m_ws;
    std::unique_ptr<ReportPrinter> m_printer;
    ReportDates m_dates;
    ReportContext m_context;
    std::array<ReportAction, kReports.size()> m_actions;
    std::optional<DateField> m_focus = DateField::Start;
    bool m_close = false;
};

// A screen opened on its association, with the three vouchers plugged in.
Result<std::shared_ptr<IoReportScreen>> openIoReportScreen(
    xbase::Engine& engine, const std::string& dataDir, const data::Clock& clock,
    ui::Dialogs& dialogs, std::unique_ptr<ReportPrinter> printer, double& cnt);

}  // namespace go::ledger_reports
