#pragma once
// The report screen as a script drives it: the fields date1 and date2 (captions "請輸入日期" and
// "到"), the six report buttons and "回主畫面". Once a report asked the screen to close (No to
// the no-rows question) only "回主畫面" is left enabled. Prints go to the PDF file the script
// queued ("printing to PDF" counts as saved, so the stamps are committed); without one the
// preview counts as closed without printing, and nothing is stamped.

#include <memory>

#include "forms/headless_screen.h"
#include "forms/run_dialogs.h"
#include "ledger_reports/ioreport_screen.h"

namespace go::ledger_reports {

// The printer of a scripted run: the queued PDF file, painted by `pdf`; with no file queued the
// report is laid out (its functions run) and counts as closed. A queued file without a painter
// is Invalid.
class ScriptedReportPrinter final : public ReportPrinter {
public:
    ScriptedReportPrinter(forms::RunDialogs* dialogs, report::PdfWriter* pdf)
        : m_dialogs(dialogs), m_pdf(pdf) {}
    Result<report::PrintResult> print(const report::RunInput& in,
                                      const std::string& captionUtf8) override;

private:
    forms::RunDialogs* m_dialogs;
    report::PdfWriter* m_pdf;
};

class IoReportHeadless final : public forms::HeadlessScreen {
public:
    explicit IoReportHeadless(std::shared_ptr<IoReportScreen> screen)
        : m_screen(std::move(screen)) {}

    std::vector<forms::HeadlessField> fields() const override;
    std::vector<forms::HeadlessControl> controls() override;
    std::vector<forms::HeadlessList> lists() const override { return {}; }
    std::string shown(const std::string& field) const override;
    void edit(const std::string& field, const std::string& big5) override;
    bool leave(const std::string& field) override;
    void pick(const std::string& list, size_t index) override {
        (void)list;
        (void)index;
    }
    std::string state() const override { return "browse"; }
    std::string focus() const override;
    bool editing() const override { return false; }

private:
    std::shared_ptr<IoReportScreen> m_screen;
};

}  // namespace go::ledger_reports
