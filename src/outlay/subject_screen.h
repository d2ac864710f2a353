#pragma once
// The subject screen `subject` ("會計科目建立作業"): the years of the subject table in a year list,
// the subjects of the chosen year in stored order in the subject list, and the four fields
// "年　　度", "排序編號", "科目名稱" and "預  算  數" edited through the list-screen cycle over the
// table-buffered `subject`. Beyond the cycle: the order number a new year's subject gets, the name
// pick list (every name of every year), renumbering a year through `abctmp` and the roll-over
// screen `tr_year`.
//
// Deviations from the plain list cycle that keep the data sound: "重新排序" works only while
// browsing (during an edit it would commit the edited row unchecked), and a year never gets more
// than 99 subjects, since `sort_no` has two digits.

#include <string>
#include <vector>

#include "forms/list_cycle.h"
#include "outlay/subject_changes.h"
#include "outlay/subject_rows.h"

namespace go::outlay {

class SubjectScreen final : public forms::ListCycle {
public:
    SubjectScreen(forms::MainTable& table, SubjectTable subjects, ui::Dialogs& dialogs);

    // Opening: the year list with its highest year chosen and that year's first subject.
    void start();

    // Events beyond the cycle.
    void chooseYear(int index);
    // The focus reached a field (shows or hides the name pick list).
    void focusEntered(const std::string& field);
    // The focus leaves a field; the year field is right-aligned and may give the order number.
    void leave(const std::string& field);
    void pickName(int index);
    void renumber();  // 重新排序
    // The roll-over screen closed: both lists are rebuilt.
    void rollOverClosed();

    // The text a field shows: numbers without the blanks that right-align them in the table.
    std::string shown(const std::string& field) const;

    // State for the view.
    const std::vector<std::string>& years() const { return m_years; }
    // Index of the chosen year in years(), or -1.
    int chosenYear() const { return m_chosen; }
    bool yearListEnabled() const { return listEnabled(); }
    // The subject list's lines: name, order number and budget of each entry of entries().
    std::vector<std::vector<std::string>> listLines() const;
    const std::vector<std::string>& names() const { return m_names; }
    bool namesShown() const { return m_namesShown; }
    bool renumberEnabled() const;
    bool rollOverEnabled() const { return mode() == forms::Mode::Browse; }
    SubjectTable subjects() const { return m_subjects; }

protected:
    std::string listText() const override;
    bool checkSave() override;
    void afterWrite() override;

private:
    // Restricts the table to the chosen year (or lifts the restriction when none is chosen).
    void restrict();
    // The chosen year's rows from the first, in the list.
    void showChosenYear();
    // Rebuilds the year list, keeping the chosen year while it is still there and choosing the
    // highest year otherwise; true when the choice changed.
    bool rebuildYears();
    std::string chosenYearText() const;

    SubjectTable m_subjects;
    std::vector<std::string> m_years;
    int m_chosen = -1;
    std::vector<std::string> m_names;
    bool m_namesShown = false;
};

}  // namespace go::outlay
