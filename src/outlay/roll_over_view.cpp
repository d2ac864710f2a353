/*
 * Shows two year fields and two buttons, and leaves every decision to a RollOverScreen that must
 * outlive the window. The fields are filled from the screen once; after that text flows only from
 * the fields to the screen, at each edit. After either button the window asks whether the screen
 * has closed, so a declined or failed start leaves it open.
 */
#include "outlay/roll_over_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/text/big5_text.h"
#include "platform/ui/qt_text.h"

namespace go::outlay {

RollOverView::RollOverView(RollOverScreen& screen, QWidget* parent)
    : ui::ModalDialog(ui::fromUtf8("會計科目年度轉檔作業"), parent), m_screen(screen) {
    removeCloseButton();
    auto* top = new QVBoxLayout(this);
    auto* line = new QHBoxLayout;
    m_from = new ui::MaskedEntry(ui::EntryMask("999"), this);
    m_to = new ui::MaskedEntry(ui::EntryMask("999"), this);
    m_from->setObjectName("from");
    m_to->setObjectName("to");
    // Filled before the signals are connected, so the opening years don't come back as edits.
    m_from->setStoredValue(screen.from());
    m_to->setStoredValue(screen.to());
    line->addWidget(m_from);
    line->addWidget(new QLabel(ui::fromUtf8("年度轉"), this));
    line->addWidget(m_to);
    line->addWidget(new QLabel(ui::fromUtf8("年度"), this));
    line->addStretch();
    top->addLayout(line);
    top->addWidget(new QLabel(ui::fromUtf8("PS：只轉科目名稱，不轉金額"), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_start = new QPushButton(ui::fromUtf8("轉檔開始"), this);
    m_cancel = new QPushButton(ui::fromUtf8("取消"), this);
    for (QPushButton* b : {m_start, m_cancel}) {
        // Buttons in a Qt dialog are auto-default, so Enter in a year field could press one and
        // begin the roll-over.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    // Trimming drops the blanks a short year leaves in the mask: "99 " reaches the screen as "99".
    connect(m_from, &ui::MaskedEntry::valueEdited, this,
            [this] { m_screen.editFrom(text::trim(m_from->storedValue())); });
    connect(m_to, &ui::MaskedEntry::valueEdited, this,
            [this] { m_screen.editTo(text::trim(m_to->storedValue())); });
    connect(m_start, &QPushButton::clicked, this, [this] {
        m_screen.start();
        after();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_screen.cancel();
        after();
    });
}

void RollOverView::after() {
    if (m_screen.closed()) accept();
}

}  // namespace go::outlay
