#pragma once
// The outlay search screen `outsear` ("查詢作業"): a date, part of a subject and part of a summary;
// "確定" gathers the matching rows of the entry screen's outlay table into `temptst`. No row asks
// whether to go on; one row is handed to the entry screen; several open the browse screen. The
// date field is typed with two year digits before 2011 and three from 2011; a valid date makes its
// year the new `tmpdate` and rebuilds the subject pick list, which follows the entry screen's
// rules.
//
// Focus targets: "date", "subject", "detail".

#include <optional>
#include <string>

#include "data/roc_date.h"
#include "forms/date_field.h"
#include "outlay/outlay_query.h"
#include "outlay/subject_pick_list.h"
#include "platform/ui/dialogs.h"

namespace go::outlay {

enum class SearchOutcome {
    Open,    // the screen stays open
    Closed,  // closed without a result ("取消", or No after finding nothing)
    OneRow,  // closed; row foundRecno() is to become current
    Browse,  // closed; the browse screen is to open on results()
};

class OutlaySearch {
public:
    OutlaySearch(const xbase::Handle& outlay, SubjectSource subjects, OutlayRun& run,
                 ui::Dialogs& dialogs, const data::Clock& clock);

    // The typed text of "date" (in form()), "subject" or "detail".
    void edit(const std::string& field, std::string text);
    // The focus leaves a field; false when the date was refused (cleared, focus kept).
    bool leave(const std::string& field);
    void focusEntered(const std::string& field);
    // Enter, Up, Down or Tab in the subject field: completion as on the entry screen.
    void completeSubject();
    void subjectTyped() { m_pick.typed(m_subject); }
    void pickSubject(int index);
    void confirm();  // 確定
    void cancel();   // 取消

    forms::DateForm form() const { return m_form; }
    const std::string& value(const std::string& field) const;
    const std::string& focus() const { return m_focus; }
    const SubjectPickList& pickList() const { return m_pick; }
    SearchOutcome outcome() const { return m_outcome; }
    uint32_t foundRecno() const { return m_found; }
    // temptst after a search that found rows.
    const std::optional<xbase::Cursor>& results() const { return m_results; }
    std::optional<xbase::Cursor> takeResults() { return std::move(m_results); }

private:
    void rebuildPickList();
    // The date as 9-byte ROC date text (a blank in front of the two-digit form).
    std::string storedDate() const;

    const xbase::Handle& m_outlay;
    SubjectSource m_subjects;
    OutlayRun& m_run;
    ui::Dialogs& m_dialogs;
    forms::DateForm m_form;
    std::string m_date;
    std::string m_subject;
    std::string m_detail;
    std::string m_focus = "date";
    SubjectPickList m_pick;
    SearchOutcome m_outcome = SearchOutcome::Open;
    uint32_t m_found = 0;
    std::optional<xbase::Cursor> m_results;
};

}  // namespace go::outlay
