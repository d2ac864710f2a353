/*
 * Shows the rows of an EditableRows in a modal table and passes the user's edits back to it.
 * EditableRowsModel keeps no cells of its own: data() reads them from the rows and setData() hands
 * each finished edit to them. The dialog adds the row rules on top, calling leaveRow() when
 * another row becomes current and again in done(). The rows are held by reference, so they must
 * outlive the dialog.
 */
#include "platform/ui/review_grid_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/text/big5_text.h"
#include "platform/ui/qt_text.h"

namespace go::ui {

EditableRowsModel::EditableRowsModel(EditableRows& rows, QObject* parent)
    : QAbstractTableModel(parent), m_rows(rows) {}

int EditableRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int EditableRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows.columnCount();
}

QVariant EditableRowsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    // Display and edit roles share this text, so the cell editor also opens without the trailing
    // blanks.
    return fromBig5(text::trimmedRight(m_rows.cell(index.row(), index.column())));
}

bool EditableRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return false;
    // When the rows refuse the edit, no change is announced and the view goes on showing what they
    // hold.
    if (!m_rows.edit(index.row(), index.column(), toBig5(value.toString()))) return false;
    emit dataChanged(index, index);
    return true;
}

void EditableRowsModel::refresh() {
    beginResetModel();
    endResetModel();
}

QVariant EditableRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    return fromUtf8(m_rows.column(section).heading);
}

Qt::ItemFlags EditableRowsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_rows.editable(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

ReviewGridDialog::ReviewGridDialog(const QString& caption, EditableRows& rows, QWidget* parent)
    : QDialog(parent), m_rows(rows), m_model(rows, this) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    m_grid = new QTableView(this);
    // Must come before the connect to selectionModel() below, since setModel() gives the view a
    // new selection model.
    m_grid->setModel(&m_model);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->horizontalHeader()->setHighlightSections(false);
    const int charWidth = m_grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Width is in half-width positions, capped at 40, plus 12 pixels of room: with a digit 8
    // pixels wide, a width of 10 gives 92 pixels and a width of 60 gives 332.
    for (int c = 0; c < rows.columnCount(); ++c)
        m_grid->setColumnWidth(
            c, static_cast<int>(std::min<size_t>(rows.column(c).width, 40)) * charWidth + 12);
    layout->addWidget(m_grid);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* revert = buttons->addButton(fromUtf8("放棄修改"), QDialogButtonBox::ResetRole);
    revert->setObjectName("revert");
    connect(revert, &QPushButton::clicked, this, &ReviewGridDialog::revertRow);
    QPushButton* close = buttons->addButton(fromUtf8("關閉"), QDialogButtonBox::AcceptRole);
    close->setObjectName("close");
    // Only the AcceptRole button raises accepted(); the ResetRole button reverts and leaves the
    // dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Moving to another row writes the row left; a refused write puts the grid back on it.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (!previous.isValid() || current.row() == previous.row()) return;
                if (m_rows.leaveRow()) return;
                m_grid->selectionModel()->setCurrentIndex(previous,
                                                          QItemSelectionModel::ClearAndSelect);
            });
    resize(900, 500);
}

void ReviewGridDialog::revertRow() {
    // Taken before refresh(), because the model reset clears the view's current index. Setting it
    // again afterwards arrives with no valid previous index, so the row-change handler returns
    // without calling leaveRow().
    const QModelIndex current = m_grid->currentIndex();
    m_rows.revertRow();
    m_model.refresh();
    if (current.isValid()) m_grid->setCurrentIndex(m_model.index(current.row(), current.column()));
}

void ReviewGridDialog::done(int result) {
    // accept(), Esc and the title bar's close box all end here, so a refused write keeps the
    // dialog open whichever way it was being closed.
    if (!m_rows.leaveRow()) return;
    QDialog::done(result);
}

}  // namespace go::ui
