/*
 * Shows the rows of a table source through one owned model, in a Qt table view that selects whole
 * rows and edits nothing. Setting or refreshing a source goes to the model first, then to the
 * column widths, then to the current row, because the last two read the model's new counts. Double
 * click and Enter both leave through rowActivated().
 */
#include "platform/ui/grid.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace go::ui {

Grid::Grid(QWidget* parent) : QTableView(parent) {
    setModel(&m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit currentRowChanged(current.row()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowActivated(index.row()); });
}

void Grid::setSource(const TableSource* source) {
    m_model.setSource(source);
    applyWidths();
    if (m_model.rowCount() > 0) setCurrentRow(0);
}

void Grid::refresh() {
    // Read before the model refreshes, since a model reset would clear the view's current index.
    const int row = currentRow();
    m_model.refresh();
    applyWidths();
    // With row 7 current and 5 rows left, row 4 is selected; with none current, -1 becomes 0.
    if (m_model.rowCount() > 0) setCurrentRow(std::min(std::max(row, 0), m_model.rowCount() - 1));
}

int Grid::currentRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void Grid::setCurrentRow(int row) {
    if (row < 0 || row >= m_model.rowCount()) return;
    setCurrentIndex(m_model.index(row, 0));
}

void Grid::applyWidths() {
    // One byte is half a Chinese character, rounded up: at 15 pixels that is 8, so a 10-byte
    // column asks for 8 * 10 + 12 = 92.
    const int perByte = (fontMetrics().horizontalAdvance(QChar(0x4E2D)) + 1) / 2;
    for (int c = 0; c < m_model.columnCount(); ++c) {
        const int heading =
            fontMetrics().horizontalAdvance(m_model.headerData(c, Qt::Horizontal).toString()) + 16;
        setColumnWidth(c,
                       std::max(heading, perByte * static_cast<int>(m_model.columnBytes(c)) + 12));
    }
}

void Grid::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentRow() >= 0) {
        emit rowActivated(currentRow());
        return;
    }
    QTableView::keyPressEvent(e);
}

}  // namespace go::ui
