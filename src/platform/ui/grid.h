#pragma once
// A read-only grid over a TableSource: one row selected at a time, headings on top, column widths
// from the source's byte widths. Also the base of the pick list.

#include <QTableView>

#include "platform/ui/table_model.h"

namespace go::ui {

class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);

    // Shows `source` (not owned; it must outlive the grid or be replaced first).
    void setSource(const TableSource* source);
    // Re-reads the source after its rows changed; keeps the current row when it still exists.
    void refresh();
    // The current row, or -1.
    int currentRow() const;
    void setCurrentRow(int row);

signals:
    void currentRowChanged(int row);
    // Double click or Enter on a row.
    void rowActivated(int row);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void applyWidths();

    TableModel m_model;
};

}  // namespace go::ui
