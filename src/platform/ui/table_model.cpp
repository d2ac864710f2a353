/*
 * Lets Qt views show a TableSource without copying it. Each call reads the source directly, so the
 * source must outlive its use here, and refresh() has to follow any change to its rows. Without a
 * source the model is simply empty.
 */
#include "platform/ui/table_model.h"

#include "platform/text/big5_text.h"
#include "platform/ui/qt_text.h"

namespace go::ui {

TableModel::TableModel(const TableSource* source, QObject* parent)
    : QAbstractTableModel(parent), m_source(source) {}

void TableModel::setSource(const TableSource* source) {
    // The pointer changes inside the reset, so views drop indexes that belonged to the old source.
    beginResetModel();
    m_source = source;
    endResetModel();
}

void TableModel::refresh() {
    beginResetModel();
    endResetModel();
}

size_t TableModel::columnBytes(int column) const {
    if (m_source == nullptr || column < 0 || column >= m_source->columnCount()) return 0;
    return m_source->column(column).width;
}

int TableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children in a flat table.
    if (parent.isValid() || m_source == nullptr) return 0;
    return m_source->rowCount();
}

int TableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || m_source == nullptr) return 0;
    return m_source->columnCount();
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || m_source == nullptr) return {};
    // The tooltip repeats the text, so a cell too wide for its column can still be read whole.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        return fromBig5(text::trimmedRight(m_source->cell(index.row(), index.column())));
    }
    if (role == Qt::TextAlignmentRole) {
        const bool right = m_source->column(index.column()).align == CellAlign::Right;
        return QVariant::fromValue(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (m_source == nullptr || role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_source->columnCount()) return {};
        return fromUtf8(m_source->column(section).heading);
    }
    // Row headers count from 1: section 0 shows 1.
    return section + 1;
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace go::ui
