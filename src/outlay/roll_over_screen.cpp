/*
 * Takes a year roll-over through its questions and limits before rollOver() writes anything.
 * Existing and copied rows are counted from the committed rows of the table. A declined question,
 * an empty source year, too many subjects or a failed write all return with the screen still open,
 * so the years can be changed and start() called again.
 */
#include "outlay/roll_over_screen.h"

#include "forms/main_table.h"
#include "outlay/subject_rows.h"
#include "platform/text/big5_text.h"

namespace go::outlay {
namespace {

ui::Message question(std::string text) {
    return {std::move(text), "年度轉檔", ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No};
}

// The number a year field holds, as a year text (blank counts as 0).
std::string yearOfField(const std::string& digits) {
    const std::string t = text::trim(digits);
    return yearText(t.empty() ? 0 : std::atoi(t.c_str()));
}

}  // namespace

RollOverScreen::RollOverScreen(SubjectTable subjects, ui::Dialogs& dialogs,
                               const data::Clock& clock)
    : m_subjects(subjects), m_dialogs(dialogs) {
    const int year = data::rocYearOf(clock);
    // In ROC year 113 the fields open with "112" and "113".
    m_from = std::to_string(year - 1);
    m_to = std::to_string(year);
}

void RollOverScreen::start() {
    if (m_closed) return;
    if (m_dialogs.message(question("您確定要做 [ 會計科目 ] 年度轉檔 ?")) != ui::Answer::Yes)
        return;
    const std::string from = yearOfField(m_from);
    const std::string to = yearOfField(m_to);
    const std::vector<SubjectRow> rows = committedSubjects(m_subjects.handle.table());
    const size_t existing = rowsOfYear(rows, to).size();
    if (existing > 0 &&
        m_dialogs.message(question(
            to + "年度已有會計科目，您確定仍要做 [ 會計科目 ] 年度轉檔 ?")) != ui::Answer::Yes)
        return;
    const size_t copied = rowsOfYear(rows, from).size();
    if (copied == 0) {
        m_dialogs.inform("查無 [ " + from + " ] 年度轉檔資料!", "", ui::Icon::None);
        return;
    }
    // The target's own rows count too: 60 existing and 39 copied make 99 and pass, while 60 and 40
    // make 100 and are refused.
    if (existing + copied > static_cast<size_t>(kMaxSubjectsPerYear)) {
        m_dialogs.inform(text::trim(to) + " 年度的會計科目將超過 99 個,無法轉檔", "注意",
                         ui::Icon::Information);
        return;
    }
    // rollOver() works through this shared handle and expects no filter that hides the rows it
    // changes. The filter stays cleared afterwards.
    m_subjects.handle.clearFilter();
    Result<int> done = rollOver(m_subjects, from, to);
    if (!forms::succeeded(done.status(), m_dialogs)) return;
    m_wrote = true;
    m_dialogs.inform("轉檔完成!", "", ui::Icon::None);
    m_closed = true;
}

void RollOverScreen::cancel() {
    m_closed = true;
}

}  // namespace go::outlay
