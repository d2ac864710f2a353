/*
 * Builds the modal window and wires it to the controller, which holds the values and the closed
 * flag. Each edit is copied to the controller at once, so the confirm button passes no values
 * along. Both buttons run their action first and then after(), which brings the window into line
 * with the controller.
 */
#include "ledger_reports/statement_screen_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/text/big5_text.h"
#include "platform/ui/qt_text.h"

namespace go::ledger_reports {

StatementScreenView::StatementScreenView(std::shared_ptr<StatementParts> parts, QWidget* parent)
    : ui::ModalDialog(ui::fromUtf8(StatementScreen::kCaption), parent), m_parts(std::move(parts)) {
    removeCloseButton();
    auto* top = new QVBoxLayout(this);
    auto* line = new QHBoxLayout;
    m_year = new ui::MaskedEntry(ui::EntryMask("999"), this);
    m_month = new ui::MaskedEntry(ui::EntryMask("99"), this);
    m_year->setObjectName("year");
    m_month->setObjectName("month");
    line->addWidget(new QLabel(ui::fromUtf8("請輸入年月："), this));
    line->addWidget(m_year);
    line->addWidget(new QLabel(ui::fromUtf8("年"), this));
    line->addWidget(m_month);
    line->addWidget(new QLabel(ui::fromUtf8("月"), this));
    line->addStretch();
    top->addLayout(line);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_confirm = new QPushButton(ui::fromUtf8("確定"), this);
    m_cancel = new QPushButton(ui::fromUtf8("取消"), this);
    for (QPushButton* b : {m_confirm, m_cancel}) {
        // A QPushButton in a dialog is auto-default unless told otherwise, and Enter in an entry
        // would then press it.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    connect(m_year, &ui::MaskedEntry::valueEdited, this, [this] {
        controller().edit(StatementScreen::Field::Year, text::trim(m_year->storedValue()));
    });
    connect(m_month, &ui::MaskedEntry::valueEdited, this, [this] {
        controller().edit(StatementScreen::Field::Month, text::trim(m_month->storedValue()));
    });
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        controller().confirm();
        after();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        controller().cancel();
        after();
    });
    m_year->setFocus();
}

// Accepts after a cancel as well as after a confirm, so the dialog's result does not tell them
// apart; a caller has to ask the controller.
void StatementScreenView::after() {
    if (controller().closed()) {
        accept();
        return;
    }
    if (controller().focus() == StatementScreen::Field::Year) m_year->setFocus();
}

}  // namespace go::ledger_reports
