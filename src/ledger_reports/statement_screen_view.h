#pragma once
// The view of the monthly statement screen year_iorpt: a small modal window, centred, whose line
// reads "請輸入年月：" year "年" month "月", with "確定" and "取消". Widgets bound to the
// StatementScreen; it closes when the controller is closed.

#include <QWidget>
#include <memory>

#include "ledger_reports/statement_screen.h"
#include "platform/ui/masked_entry.h"
#include "platform/ui/modal_dialog.h"

class QPushButton;

namespace go::ledger_reports {

class StatementScreenView : public ui::ModalDialog {
    Q_OBJECT
public:
    explicit StatementScreenView(std::shared_ptr<StatementParts> parts, QWidget* parent = nullptr);

    StatementScreen& controller() { return *m_parts->screen; }
    ui::MaskedEntry* yearEntry() const { return m_year; }
    ui::MaskedEntry* monthEntry() const { return m_month; }
    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void after();

    std::shared_ptr<StatementParts> m_parts;
    ui::MaskedEntry* m_year = nullptr;
    ui::MaskedEntry* m_month = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace go::ledger_reports
