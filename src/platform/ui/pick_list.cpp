/*
 * Lays a grid over its window beside an entry field and reports a picked row or a dismissal by
 * signal; hiding the list is left to the receiver. It takes no focus by default, so the field can
 * keep the keyboard while moveSelection() moves the row. Set the source before showBeside(), which
 * computes the size from the model's rows and column widths.
 */
#include "platform/ui/pick_list.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace go::ui {

PickList::PickList(QWidget* window) : Grid(window) {
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    hide();
    connect(this, &Grid::rowActivated, this, &PickList::picked);
    // A single click picks here, where a plain grid needs a double click or Enter.
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit picked(index.row()); });
}

PickList* PickList::ofNames(QWidget* window, VectorTableSource& source,
                            const std::vector<std::string>& names) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(names.size());
    for (const std::string& n : names) rows.push_back({n});
    source.setRows(std::move(rows));
    auto* list = new PickList(window);
    list->setFocusPolicy(Qt::ClickFocus);
    // The list does not own the source, which must outlive it.
    list->setSource(&source);
    return list;
}

void PickList::showBeside(QWidget* field, int visibleRows) {
    QWidget* window = parentWidget();
    if (field == nullptr || window == nullptr) return;
    int width = 2 * frameWidth() + 2;
    for (int c = 0; c < model()->columnCount(); ++c) width += columnWidth(c);
    // A list not yet shown has no visible scroll bar, so the row count decides as well.
    if (verticalScrollBar()->isVisible() || model()->rowCount() > visibleRows) {
        width += verticalScrollBar()->sizeHint().width();
    }
    const int rows = std::max(1, std::min(visibleRows, model()->rowCount()));
    const int height = horizontalHeader()->height() +
                       rows * verticalHeader()->defaultSectionSize() + 2 * frameWidth() + 2;
    // mapTo() needs `window` to be an ancestor of the field.
    const QPoint topLeft = field->mapTo(window, QPoint(0, 0));
    QPoint at(topLeft.x() + field->width() + 2, topLeft.y());
    // In a 640-pixel window, a 200-pixel list beside a field at x 400, 100 wide, would end at 502
    // + 200 = 702, so it goes below the field.
    if (at.x() + width > window->width()) at = QPoint(topLeft.x(), topLeft.y() + field->height());
    // The outer max wins when the list is wider than the window, keeping its left edge in view.
    at.setX(std::max(0, std::min(at.x(), window->width() - width)));
    at.setY(std::max(0, std::min(at.y(), window->height() - height)));
    setGeometry(at.x(), at.y(), width, height);
    raise();
    show();
}

void PickList::moveSelection(int delta) {
    const int rows = model()->rowCount();
    if (rows == 0) return;
    // No current row counts as row 0, so +1 then selects row 1; -5 from row 2 stops at 0.
    const int row = std::max(0, std::min(rows - 1, std::max(currentRow(), 0) + delta));
    setCurrentRow(row);
    scrollTo(model()->index(row, 0));
}

bool PickList::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        // Makes Escape arrive in keyPressEvent() as a dismissal instead of firing a shortcut.
        e->accept();
        return true;
    }
    return Grid::event(e);
}

void PickList::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        emit dismissed();
        return;
    }
    Grid::keyPressEvent(e);
}

}  // namespace go::ui
