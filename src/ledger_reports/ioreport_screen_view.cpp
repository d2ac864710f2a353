/*
 * Shows the report screen in a Qt window. Edits, focus changes and clicks go to the shared
 * IoReportScreen, and after() brings its answer back by closing the window or by refreshing the
 * texts and focus. The m_redrawing flag breaks the circle, so that texts written by redraw() are
 * not taken for edits by the user.
 */
#include "ledger_reports/ioreport_screen_view.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/report_writer/report_writer.h"
#include "platform/ui/qt_text.h"

namespace go::ledger_reports {

Result<report::PrintResult> PreviewReportPrinter::print(const report::RunInput& in,
                                                        const std::string& captionUtf8) {
    return report::printWithPreview(in, ui::fromUtf8(captionUtf8), m_parent);
}

IoReportScreenView::IoReportScreenView(std::shared_ptr<IoReportScreen> screen, QWidget* parent)
    : ui::ScreenWindow("ioreport_m", ui::fromUtf8(IoReportScreen::kTitle), parent),
      m_screen(std::move(screen)) {
    auto* top = new QVBoxLayout(this);
    auto* dates = new QHBoxLayout;
    // The mask has to follow the screen's date form, because entry and screen exchange their texts
    // in that form.
    const char* mask =
        m_screen->dateForm() == forms::DateForm::TwoDigitYear ? "99/99/99" : "999/99/99";
    m_start = new ui::MaskedEntry(ui::EntryMask(mask), this);
    m_end = new ui::MaskedEntry(ui::EntryMask(mask), this);
    m_start->setObjectName(IoReportScreen::kStart);
    m_end->setObjectName(IoReportScreen::kEnd);
    dates->addWidget(new QLabel(ui::fromUtf8("請輸入日期"), this));
    dates->addWidget(m_start);
    dates->addWidget(new QLabel(ui::fromUtf8("到"), this));
    dates->addWidget(m_end);
    dates->addStretch();
    top->addLayout(dates);
    for (auto [f, e] : {std::pair{DateField::Start, m_start}, std::pair{DateField::End, m_end}}) {
        // Loss of focus arrives as an event of the entry itself, so the window has to filter both
        // entries to see it.
        e->installEventFilter(this);
        connect(e, &ui::MaskedEntry::valueEdited, this, [this, f, e] {
            if (!m_redrawing) m_screen->edit(f, e->storedValue());
        });
    }
    auto* grid = new QGridLayout;
    int i = 0;
    for (Report r : kReports) {
        auto* b = new QPushButton(ui::fromUtf8(captionOf(r)), this);
        b->setMinimumSize(150, 44);
        // Keeps Enter in a date field from setting off a report button.
        b->setAutoDefault(false);
        m_buttons[r] = b;
        // Three buttons to a row: the fourth has i = 3 and lands in row 1, column 0.
        grid->addWidget(b, i / 3, i % 3);
        ++i;
        connect(b, &QPushButton::clicked, this, [this, r] {
            m_screen->press(r);
            after();
        });
    }
    top->addLayout(grid);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    QPushButton* back = makeReturnButton();
    back->setMinimumSize(150, 44);
    bottom->addWidget(back);
    top->addLayout(bottom);
    redraw();
    m_start->setFocus();
}

ui::MaskedEntry* IoReportScreenView::entry(DateField f) const {
    return f == DateField::Start ? m_start : m_end;
}

QPushButton* IoReportScreenView::button(Report r) const {
    auto it = m_buttons.find(r);
    return it == m_buttons.end() ? nullptr : it->second;
}

void IoReportScreenView::redraw() {
    m_redrawing = true;
    for (DateField f : {DateField::Start, DateField::End}) {
        // An entry is rewritten only when its text differs, so one that already matches is left
        // alone.
        if (entry(f)->storedValue() != m_screen->text(f))
            entry(f)->setStoredValue(m_screen->text(f));
    }
    m_redrawing = false;
}

void IoReportScreenView::after() {
    if (m_screen->closeRequested()) {
        // This is the window's own leave(), not the date check of the screen. Returning at once
        // keeps a closing window from being redrawn or given the focus.
        leave();
        return;
    }
    redraw();
    // With no field named, the focus stays where Qt has put it.
    if (const std::optional<DateField> f = m_screen->focus()) entry(*f)->setFocus();
}

bool IoReportScreenView::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut && !m_redrawing && (watched == m_start || watched == m_end)) {
        // The result can be dropped because a refused date is also kept in focus(), from which
        // after() puts the cursor back into the field.
        m_screen->leave(watched == m_start ? DateField::Start : DateField::End);
        after();
    }
    // The event goes on to the base class in every case, so its own handling is not cut off.
    return ui::ScreenWindow::eventFilter(watched, e);
}

}  // namespace go::ledger_reports
