#pragma once
// The roll-over screen `tr_year` ("會計科目年度轉檔作業"): copies the subject names of one year
// into another with budget 0, on the subject screen's open table. It opens with last year and this
// year (ROC), asks before it writes, asks again when the target year has subjects already, and
// refuses a copy that would give the target year more than 99 subjects (`sort_no` has two
// digits). It closes after a roll-over that wrote, or on "取消".

#include <string>

#include "data/roc_date.h"
#include "outlay/subject_changes.h"
#include "platform/ui/dialogs.h"

namespace go::outlay {

class RollOverScreen {
public:
    RollOverScreen(SubjectTable subjects, ui::Dialogs& dialogs, const data::Clock& clock);

    // The year fields as typed (up to three digits).
    void editFrom(std::string digits) { m_from = std::move(digits); }
    void editTo(std::string digits) { m_to = std::move(digits); }
    void start();   // 轉檔開始
    void cancel();  // 取消

    const std::string& from() const { return m_from; }
    const std::string& to() const { return m_to; }
    bool closed() const { return m_closed; }
    // True once a roll-over added rows.
    bool wrote() const { return m_wrote; }

private:
    SubjectTable m_subjects;
    ui::Dialogs& m_dialogs;
    std::string m_from;
    std::string m_to;
    bool m_closed = false;
    bool m_wrote = false;
};

}  // namespace go::outlay
