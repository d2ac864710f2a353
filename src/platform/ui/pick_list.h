#pragma once
// A multi-column pick list shown beside an entry field while the user types in it. It is a child
// of the field's window, never a popup, so the field keeps the focus; the field's screen moves
// the selection (Up, Down) and picks (Enter) through it, or the user clicks a row.

#include <QPointer>
#include <string>
#include <vector>

#include "platform/ui/grid.h"
#include "platform/ui/table_source.h"

namespace go::ui {

class PickList : public Grid {
    Q_OBJECT
public:
    explicit PickList(QWidget* window);
    // A list of one column beside a field of `window`: `source` (one column, kept by the caller)
    // takes `names` as its rows. It takes the focus only from a click, so the field keeps it.
    static PickList* ofNames(QWidget* window, VectorTableSource& source,
                             const std::vector<std::string>& names);

    // Shows the list to the right of `field` (below it when there is no room), inside the
    // window, with up to `visibleRows` rows.
    void showBeside(QWidget* field, int visibleRows = 8);
    // Moves the selection by `delta` rows, within the list.
    void moveSelection(int delta);

signals:
    void picked(int row);
    // Esc while the list has the focus: it is left without a pick (Esc goes no further, so it does
    // not cancel the screen's edit).
    void dismissed();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace go::ui
