#pragma once
// The subject pick list of the outlay entry and search screens as a widget: the names of a
// SubjectPickList in one column, shown beside the subject field while the list is shown, with
// its highlighted entry selected.

#include <string>
#include <vector>

#include "outlay/subject_pick_list.h"
#include "platform/ui/pick_list.h"
#include "platform/ui/table_source.h"

namespace go::outlay {

class SubjectPickListView : public ui::PickList {
    Q_OBJECT
public:
    explicit SubjectPickListView(QWidget* window);

    // Shows `list` beside `field`, or hides it.
    void draw(const SubjectPickList& list, QWidget* field);

private:
    ui::VectorTableSource m_rows;
    std::vector<std::string> m_names;  // what m_rows holds
};

}  // namespace go::outlay
