/*
 * Shows the state of a SubjectPickList as a widget: draw() refills the single column only when the
 * names differ from the copy in m_names, then hides the widget or places it beside the field and
 * follows the highlighted entry.
 */
#include "outlay/subject_pick_list_view.h"

namespace go::outlay {

SubjectPickListView::SubjectPickListView(QWidget* window)
    : ui::PickList(window), m_rows({{"會計科目", 40, ui::CellAlign::Left}}, {}) {
    setSource(&m_rows);
}

void SubjectPickListView::draw(const SubjectPickList& list, QWidget* field) {
    if (list.entries() != m_names) {
        m_names = list.entries();
        std::vector<std::vector<std::string>> rows;
        for (const std::string& name : m_names) rows.push_back({name});
        m_rows.setRows(std::move(rows));
        refresh();
    }
    if (!list.shown()) {
        hide();
        return;
    }
    if (!isVisible()) showBeside(field);
    if (list.highlighted() < 0) {
        clearSelection();
    } else {
        setCurrentRow(list.highlighted());
    }
}

}  // namespace go::outlay
