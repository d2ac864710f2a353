/*
 * Drives the editing of subjects one year at a time. start() reads the years, picks the highest
 * and filters the handle to it; a later change of the choice goes through showChosenYear(), which
 * filters again and rebuilds the list. Years, names, order numbers and the per-year count come
 * from committedSubjects() instead, which walks the table by record number and so covers all years
 * despite the filter. After a write, a renumbering or a roll-over, rebuildYears() brings the year
 * list up to date.
 */
#include "outlay/subject_screen.h"

#include <algorithm>
#include <map>

#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::outlay {
namespace {

forms::ListScreenSpec subjectSpec() {
    forms::ListScreenSpec s;
    s.fields = {"year", "sort_no", "subject", "budget"};
    s.required = {{"year", "年度空白,請重新輸入"}, {"subject", "會計科目空白,請重新輸入"}};
    s.deleteQuestion.caption = "刪除紀錄->細項資料";
    return s;
}

int numberOf(const std::string& digits) {
    const std::string t = text::trim(digits);
    return t.empty() ? 0 : std::atoi(t.c_str());
}

}  // namespace

SubjectScreen::SubjectScreen(forms::MainTable& table, SubjectTable subjects, ui::Dialogs& dialogs)
    : forms::ListCycle(table, dialogs, subjectSpec()), m_subjects(subjects) {}

void SubjectScreen::start() {
    m_years = distinctYears(committedSubjects(m_subjects.handle.table()));
    // The years ascend, so the last is the highest; an empty list gives -1, for which restrict()
    // lifts the filter.
    m_chosen = static_cast<int>(m_years.size()) - 1;
    restrict();
    open();
}

std::string SubjectScreen::chosenYearText() const {
    return m_chosen < 0 ? std::string() : m_years[static_cast<size_t>(m_chosen)];
}

void SubjectScreen::restrict() {
    const int field = m_subjects.handle.table().fieldIndex("year");
    if (m_chosen < 0 || field < 0) {
        m_subjects.handle.clearFilter();
        return;
    }
    // The filter keeps its own copy of the year text, so a later change of m_chosen has no effect
    // on the table until restrict() runs again.
    m_subjects.handle.setFilter([year = chosenYearText(), field](const xbase::RowView& row) {
        return row.raw(field) == year;
    });
}

void SubjectScreen::showChosenYear() {
    restrict();
    moveTable([this] { return table().goTop(); });
    forms::succeeded(rebuild(), dialogs());
    // Choosing the first entry sets the buttons for the year's rows.
    choose(0);
    redisplay();
}

bool SubjectScreen::rebuildYears() {
    // The choice is found again by its text because indexes shift: with " 98", " 99", "100" and "
    // 99" chosen, losing " 98" moves the index from 1 to 0 and returns false, while losing " 99"
    // chooses "100" and returns true.
    const std::string before = chosenYearText();
    m_years = distinctYears(committedSubjects(m_subjects.handle.table()));
    auto it = std::find(m_years.begin(), m_years.end(), before);
    m_chosen = it != m_years.end() ? static_cast<int>(it - m_years.begin())
                                   : static_cast<int>(m_years.size()) - 1;
    return chosenYearText() != before;
}

void SubjectScreen::chooseYear(int index) {
    if (mode() != forms::Mode::Browse || index < 0 || index >= static_cast<int>(m_years.size()))
        return;
    m_chosen = index;
    showChosenYear();
}

std::vector<std::vector<std::string>> SubjectScreen::listLines() const {
    std::map<uint32_t, SubjectRow> byRecno;
    for (SubjectRow& r : committedSubjects(m_subjects.handle.table())) byRecno[r.recno] = r;
    std::vector<std::vector<std::string>> lines;
    for (const forms::ListEntry& e : entries()) {
        auto it = byRecno.find(e.recno);
        if (it == byRecno.end()) {
            lines.push_back({e.text, "", ""});
        } else {
            lines.push_back({e.text, std::to_string(it->second.sortNo), it->second.budget});
        }
    }
    return lines;
}

std::string SubjectScreen::shown(const std::string& field) const {
    std::string v = forms::ListCycle::shown(field);
    return field == "sort_no" || field == "budget" ? text::trim(v) : v;
}

std::string SubjectScreen::listText() const {
    return table().get("subject");
}

void SubjectScreen::focusEntered(const std::string& field) {
    m_namesShown = mode() == forms::Mode::Edit && field == "subject";
    if (m_namesShown) m_names = distinctNames(committedSubjects(m_subjects.handle.table()));
}

void SubjectScreen::leave(const std::string& field) {
    if (mode() != forms::Mode::Edit || field != "year") return;
    // The year is aligned first because nextSortNo() matches it exactly. A typed "95" becomes "
    // 95", and if the highest number of that year is 7 the subject gets 8. An order number other
    // than 0 is kept; with 99 already taken the next would be 100, so the field is left alone.
    const std::string year = yearText(table().get("year"));
    if (!putField("year", year) || text::isBlank(year)) return;
    if (numberOf(table().get("sort_no")) != 0) return;
    const int next = nextSortNo(committedSubjects(m_subjects.handle.table()), year);
    if (next <= kMaxSubjectsPerYear) putField("sort_no", std::to_string(next));
}

void SubjectScreen::pickName(int index) {
    if (mode() != forms::Mode::Edit || index < 0 || index >= static_cast<int>(m_names.size()))
        return;
    putField("subject", m_names[static_cast<size_t>(index)]);
    m_namesShown = false;
    setFocus("budget");
}

bool SubjectScreen::checkSave() {
    const std::string year = table().get("year");
    const std::vector<SubjectRow> rows =
        rowsOfYear(committedSubjects(m_subjects.handle.table()), year);
    // Record numbers start at 1, so 0 excludes no row. A new subject is refused when the year
    // already has 99 rows; changing one of those 99 passes, since only 98 others count.
    const uint32_t self = isNewRow() ? 0 : table().recno();
    const auto others = std::count_if(rows.begin(), rows.end(),
                                      [self](const SubjectRow& r) { return r.recno != self; });
    if (others < kMaxSubjectsPerYear) return true;
    dialogs().inform(text::decodeToUtf8(text::trim(year)) + " 年度已有 99 個會計科目,無法再增加",
                     "注意", ui::Icon::Information);
    setFocus("year");
    return false;
}

void SubjectScreen::afterWrite() {
    m_namesShown = false;
    if (rebuildYears()) showChosenYear();
}

bool SubjectScreen::renumberEnabled() const {
    return mode() == forms::Mode::Browse && !table().isEof();
}

void SubjectScreen::renumber() {
    if (!renumberEnabled()) return;
    const std::string year = table().get("year");
    if (!dialogs().askYesNo(
            "您確定要做 " + text::decodeToUtf8(text::ltrim(year)) + " 年度[ 排序 ] ?", "重新排序",
            ui::Icon::Question, ui::Answer::No))
        return;
    // The renumbering runs without the year filter; showChosenYear() sets it again whether or not
    // renumberYear() succeeded, and only then is the outcome told.
    m_subjects.handle.clearFilter();
    const Status s = renumberYear(m_subjects, year);
    rebuildYears();
    showChosenYear();
    if (forms::succeeded(s, dialogs())) dialogs().inform("排序完成!", "完成", ui::Icon::None);
}

void SubjectScreen::rollOverClosed() {
    if (mode() != forms::Mode::Browse) return;
    rebuildYears();
    showChosenYear();
}

}  // namespace go::outlay
