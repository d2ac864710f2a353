#pragma once
// A read-only Qt table model over a TableSource: headings as column headers, Big5 cells shown as
// text without their trailing blanks, alignment per column.

#include <QAbstractTableModel>

#include "platform/ui/table_source.h"

namespace go::ui {

class TableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TableModel(const TableSource* source = nullptr, QObject* parent = nullptr);

    // Points the model at another source (or none) and resets it.
    void setSource(const TableSource* source);
    // Re-reads the source after its rows changed.
    void refresh();
    // Display width of a column in Big5 bytes (0 without a source).
    size_t columnBytes(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const TableSource* m_source = nullptr;
};

}  // namespace go::ui
