#pragma once
// The view of the outlay entry screen `outlay_m`: the five fields, the legend of the six hot-key
// texts, the subject pick list and the cycle's button bar. "查詢" opens the search screen; its
// result, or the browse screen's, moves the entry screen from outside. Everything shown comes
// from the OutlayScreen after each event.

#include <functional>
#include <memory>

#include "forms/record_screen_view.h"
#include "outlay/outlay_screen_parts.h"
#include "outlay/subject_pick_list_view.h"
#include "platform/xbase/cursor.h"

namespace go::outlay {

class OutlayBrowseView;

class OutlayScreenView : public forms::RecordScreenView {
    Q_OBJECT
public:
    OutlayScreenView(std::shared_ptr<OutlayScreenParts> parts, OutlayRun& run, ui::Dialogs& dialogs,
                     const data::Clock& clock, QWidget* parent = nullptr);

    OutlayScreen& controller() { return m_screen; }
    SubjectPickListView* pickList() const { return m_pick; }
    // The browse screen while it is open, or nullptr.
    OutlayBrowseView* browse() const { return m_browse; }
    // "查詢": the search screen, modal; `showing` runs once it is shown (for pictures and tests).
    void search(const std::function<void(QWidget* dialog)>& showing = {});

protected:
    void redrawExtra() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::string fieldOf(QObject* watched) const;
    void openBrowse(xbase::Cursor results);

    std::shared_ptr<OutlayScreenParts> m_parts;
    OutlayScreen& m_screen;
    OutlayRun& m_run;
    ui::Dialogs& m_dialogs;
    const data::Clock& m_clock;
    SubjectPickListView* m_pick = nullptr;
    OutlayBrowseView* m_browse = nullptr;
};

}  // namespace go::outlay
