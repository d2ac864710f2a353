#pragma once
// The view of the roll-over screen `tr_year` ("會計科目年度轉檔作業"): a small modal window without
// a close box whose line reads from-year "年度轉" to-year "年度", the note on what is carried
// over, and the buttons "轉檔開始" and "取消". It closes when the RollOverScreen is closed.

#include "outlay/roll_over_screen.h"
#include "platform/ui/masked_entry.h"
#include "platform/ui/modal_dialog.h"

class QPushButton;

namespace go::outlay {

class RollOverView : public ui::ModalDialog {
    Q_OBJECT
public:
    RollOverView(RollOverScreen& screen, QWidget* parent = nullptr);

    ui::MaskedEntry* fromEntry() const { return m_from; }
    ui::MaskedEntry* toEntry() const { return m_to; }
    QPushButton* startButton() const { return m_start; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void after();

    RollOverScreen& m_screen;
    ui::MaskedEntry* m_from = nullptr;
    ui::MaskedEntry* m_to = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace go::outlay
