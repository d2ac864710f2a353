#pragma once
// The outlay entry screen `outlay_m` ("支出帳維護作業"): one payment at a time of the current
// association's outlay table, stepped through in stored order (the order of entry), on the
// record-screen cycle. Beyond the cycle: today's date on every new row, the subject pick list of
// the year `tmpdate` (set when the screen opens and by every valid date typed), and the hot keys
// F2 to F7 that put the association's six outlay texts into the summary. A new row starts
// unprinted: page and voucher numbers 0, the voucher flag off.
//
// Focus targets beyond field names: "append".

#include <array>
#include <string>

#include "forms/record_cycle.h"
#include "outlay/subject_pick_list.h"

namespace go::outlay {

enum class OutlayKey { F2, F3, F4, F5, F6, F7, Enter, Up, Down, Tab };

// The association's outlay hot-key texts detail2 to detail7 (Big5), as tst1 had them.
using HotKeyTexts = std::array<std::string, 6>;

class OutlayScreen final : public forms::RecordCycle {
public:
    OutlayScreen(forms::MainTable& table, SubjectSource subjects, OutlayRun& run,
                 ui::Dialogs& dialogs, const data::Clock& clock, HotKeyTexts hotKeys);

    // Opening: `tmpdate` becomes this year, then the cycle opens on the first stored row.
    void start();

    // The focus reached a field (shows or hides the subject pick list).
    void focusEntered(const std::string& field);
    // The subject field's text changed while typing (after edit()).
    void subjectTyped();
    // A key in a field: the hot keys in the summary, the completion keys in the subject.
    void key(const std::string& field, OutlayKey k);
    // An entry of the pick list was clicked, or Enter pressed on it.
    void pickSubject(int index);

    // The amount shows its digits without the blanks that right-align it in the table.
    std::string shown(const std::string& field) const override;

    // State for the view.
    const SubjectPickList& pickList() const { return m_pick; }
    const HotKeyTexts& hotKeys() const { return m_hotKeys; }
    const OutlayRun& run() const { return m_run; }

protected:
    void fillDefaults() override;
    // An amount past 9,999,999 is refused with the bell and a message, and its digits stay for
    // the user to mend.
    bool leaveField(const std::string& field) override;
    void dateAccepted(const std::string& field) override;
    void afterWrite() override;

private:
    void rebuildPickList();

    SubjectSource m_subjects;
    OutlayRun& m_run;
    HotKeyTexts m_hotKeys;
    SubjectPickList m_pick;
};

// The fields and rules of the screen for the record cycle.
forms::RecordScreenSpec outlaySpec();

}  // namespace go::outlay
