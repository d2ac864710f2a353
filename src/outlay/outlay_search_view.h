#pragma once
// The view of the outlay search screen `outsear`: a modal window without a close box with the
// date, subject and summary fields, the subject pick list and the buttons "確定" and "取消",
// drawn from an OutlaySearch after each event. It closes when the search has an outcome.

#include "outlay/outlay_search.h"
#include "outlay/subject_pick_list_view.h"
#include "platform/ui/masked_entry.h"
#include "platform/ui/modal_dialog.h"

class QPushButton;

namespace go::outlay {

class OutlaySearchView : public ui::ModalDialog {
    Q_OBJECT
public:
    OutlaySearchView(OutlaySearch& search, QWidget* parent = nullptr);

    ui::MaskedEntry* entry(const std::string& field) const;
    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }
    SubjectPickListView* pickList() const { return m_pick; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::string fieldOf(QObject* watched) const;
    void redraw();
    void after();

    OutlaySearch& m_search;
    ui::MaskedEntry* m_date = nullptr;
    ui::MaskedEntry* m_subject = nullptr;
    ui::MaskedEntry* m_detail = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
    SubjectPickListView* m_pick = nullptr;
    bool m_redrawing = false;
};

}  // namespace go::outlay
