/*
 * Lets a script work the report screen by field names and captions. Field calls are mapped to a
 * DateField and passed to the shared IoReportScreen, and each report button becomes a control that
 * presses it there. The scripted printer takes the place of the preview window.
 */
#include "ledger_reports/ioreport_headless.h"

#include "forms/button.h"

namespace go::ledger_reports {
namespace {

// Accepts the name or the caption that fields() gives out. For any other name, edit() does
// nothing, shown() returns an empty text and leave() lets the focus go.
std::optional<DateField> fieldNamed(const std::string& name) {
    if (name == IoReportScreen::kStart || name == "請輸入日期") return DateField::Start;
    if (name == IoReportScreen::kEnd || name == "到") return DateField::End;
    return std::nullopt;
}

}  // namespace

Result<report::PrintResult> ScriptedReportPrinter::print(const report::RunInput& in,
                                                         const std::string& captionUtf8) {
    (void)captionUtf8;
    // Without dialogs there is no queue to ask, which counts as no file queued.
    const std::optional<std::string> file = m_dialogs ? m_dialogs->takePrintFile() : std::nullopt;
    if (file) {
        if (m_pdf == nullptr) return invalid("no PDF can be written in this run: " + *file);
        return m_pdf->write(in, *file);
    }
    // The laid-out document is dropped, but a fault in the layout still comes back as an error.
    Result<report::Document> laid = report::layOutFile(in);
    if (!laid) return laid.status();
    return report::PrintResult{};
}

std::vector<forms::HeadlessField> IoReportHeadless::fields() const {
    const std::string mask =
        m_screen->dateForm() == forms::DateForm::TwoDigitYear ? "99/99/99" : "999/99/99";
    return {{IoReportScreen::kStart, "請輸入日期", mask, false, true, true},
            {IoReportScreen::kEnd, "到", mask, false, true, true}};
}

std::vector<forms::HeadlessControl> IoReportHeadless::controls() {
    const bool open = !m_screen->closeRequested();
    std::vector<forms::HeadlessControl> out;
    // The enabled flags are a snapshot: a press can make the screen ask to close, so the list has
    // to be fetched again afterwards.
    for (Report r : kReports) {
        forms::HeadlessControl c;
        c.caption = captionOf(r);
        c.enabled = open;
        // Captures this object by plain pointer, so a control must not be pressed after the
        // IoReportHeadless is gone.
        c.press = [this, r] { m_screen->press(r); };
        out.push_back(std::move(c));
    }
    forms::HeadlessControl back;
    back.caption = forms::captionOf(forms::Button::Return);
    back.enabled = true;
    back.closesScreen = true;
    out.push_back(std::move(back));
    return out;
}

std::string IoReportHeadless::shown(const std::string& field) const {
    const std::optional<DateField> f = fieldNamed(field);
    return f ? m_screen->text(*f) : std::string();
}

void IoReportHeadless::edit(const std::string& field, const std::string& big5) {
    if (const std::optional<DateField> f = fieldNamed(field)) m_screen->edit(*f, big5);
}

bool IoReportHeadless::leave(const std::string& field) {
    const std::optional<DateField> f = fieldNamed(field);
    return !f || m_screen->leave(*f);
}

std::string IoReportHeadless::focus() const {
    const std::optional<DateField> f = m_screen->focus();
    if (!f) return {};
    return *f == DateField::Start ? IoReportScreen::kStart : IoReportScreen::kEnd;
}

}  // namespace go::ledger_reports
