#pragma once
// Rows a program shows in an editable grid and waits on until the user closes it (a review of the
// rows a tool could not handle). The program's controller keeps the rows and the buffer: the view
// reads the cells, hands every edit back and asks before the current row changes and before the
// grid closes, and can throw the row's unwritten edits away. Cells are Big5 bytes as stored;
// headings are UTF-8.

#include <string>

#include "platform/ui/table_source.h"

namespace go::ui {

class EditableRows : public TableSource {
public:
    // The table field a column shows ("addr"), as a script or a printed review names it.
    virtual std::string fieldName(int column) const = 0;
    // True when the user may change the cells of `column`.
    virtual bool editable(int column) const = 0;
    // The user typed `big5` into a cell; false when the value was refused (the controller said
    // why through its Dialogs and the cell keeps its old value).
    virtual bool edit(int row, int column, const std::string& big5) = 0;
    // The current row is about to change, or the grid to close: the edits of the row in the
    // buffer are written. False when they could not be (said through the Dialogs): the grid
    // stays on the row.
    virtual bool leaveRow() = 0;
    // Throws away the edits of the current row that are not written yet.
    virtual void revertRow() = 0;
};

}  // namespace go::ui
