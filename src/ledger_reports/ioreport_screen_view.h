#pragma once
// The view of the report screen `ioreport_m`: "請輸入日期", the start date, "到", the end date,
// the six report buttons in two rows and "回主畫面". Reports show in the report writer's preview
// (PreviewReportPrinter); the screen closes itself when a report asks it to.

#include <map>
#include <memory>

#include "ledger_reports/ioreport_screen.h"
#include "platform/ui/masked_entry.h"
#include "platform/ui/screen_window.h"

class QPushButton;

namespace go::ledger_reports {

// Shows a run in the preview window, parented to the widget set with setParent.
class PreviewReportPrinter final : public ReportPrinter {
public:
    void setParent(QWidget* parent) { m_parent = parent; }
    Result<report::PrintResult> print(const report::RunInput& in,
                                      const std::string& captionUtf8) override;

private:
    QWidget* m_parent = nullptr;
};

class IoReportScreenView : public ui::ScreenWindow {
    Q_OBJECT
public:
    explicit IoReportScreenView(std::shared_ptr<IoReportScreen> screen, QWidget* parent = nullptr);

    IoReportScreen& controller() { return *m_screen; }
    ui::MaskedEntry* entry(DateField f) const;
    QPushButton* button(Report r) const;
    // Shows the controller's state again.
    void redraw();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void after();

    std::shared_ptr<IoReportScreen> m_screen;
    ui::MaskedEntry* m_start = nullptr;
    ui::MaskedEntry* m_end = nullptr;
    std::map<Report, QPushButton*> m_buttons;
    bool m_redrawing = false;
};

}  // namespace go::ledger_reports
