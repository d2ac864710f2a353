#pragma once
// The modal editable grid of a review (editable_rows.h): one row current at a time, the editable
// columns typed into in place, "關閉" to close and "放棄修改" to throw away the current row's
// unwritten edits. A typed cell goes to the rows' controller at once; moving to another row and
// closing first ask the controller to write the row, and stay where they are when it could not.

#include <QAbstractTableModel>
#include <QDialog>

#include "platform/ui/editable_rows.h"

class QTableView;

namespace go::ui {

class EditableRowsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit EditableRowsModel(EditableRows& rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Re-reads every cell (after the controller threw edits away).
    void refresh();
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    EditableRows& m_rows;
};

class ReviewGridDialog final : public QDialog {
    Q_OBJECT
public:
    ReviewGridDialog(const QString& caption, EditableRows& rows, QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    // "放棄修改".
    void revertRow();

    // Closes only when the current row's edits could be written.
    void done(int result) override;

private:
    EditableRows& m_rows;
    EditableRowsModel m_model;
    QTableView* m_grid = nullptr;
};

}  // namespace go::ui
