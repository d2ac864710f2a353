/*
 * Copies rows out of a member cursor and reads single cells as text. copyRows follows the cursor's
 * current order and moves its position, while firstRows goes by insertion index and leaves its
 * source untouched.
 */
#include "members/member_browse_rows.h"

namespace go::members {
namespace {

// The insertion indexes of `set`'s rows in its current order; the position goes back to the top.
std::vector<size_t> rowsInOrder(xbase::Cursor& set) {
    std::vector<size_t> rows;
    for (set.goTop(); !set.eof(); set.skip()) {
        if (Result<size_t> r = set.currentRow()) rows.push_back(*r);
    }
    set.goTop();
    return rows;
}

}  // namespace

Result<xbase::Cursor> copyRows(xbase::Cursor& set, std::string name,
                               const std::vector<xbase::CursorColumn>& extra) {
    std::vector<xbase::CursorColumn> columns = set.columns();
    columns.insert(columns.end(), extra.begin(), extra.end());
    xbase::Cursor out(std::move(name), columns);
    // The indexes are collected before copying, which leaves set at its top; a caller that needs
    // its position must restore it.
    for (size_t r : rowsInOrder(set)) {
        std::vector<xbase::Cell> cells;
        for (size_t i = 0; i < set.columns().size(); ++i) cells.push_back(set.cell(r, i));
        // Pads the row with empty cells for the extra columns, so its cell count matches the
        // column count.
        cells.resize(cells.size() + extra.size());
        GO_TRY(out.appendRow(std::move(cells)));
    }
    out.goTop();
    return out;
}

Result<xbase::Cursor> firstRows(const xbase::Cursor& set, size_t n) {
    xbase::Cursor out(set.name(), set.columns());
    // An n above the row count copies all rows.
    for (size_t r = 0; r < set.rowCount() && r < n; ++r) {
        std::vector<xbase::Cell> cells;
        for (size_t c = 0; c < set.columns().size(); ++c) cells.push_back(set.cell(r, c));
        GO_TRY(out.appendRow(std::move(cells)));
    }
    out.goTop();
    return out;
}

std::string cellText(const xbase::Cursor& c, size_t row, std::string_view column) {
    const int i = c.columnIndex(column);
    // An unknown column, an empty cell and a null all give an empty string, so callers cannot tell
    // them apart.
    if (i < 0) return {};
    const xbase::Cell& cell = c.cell(row, static_cast<size_t>(i));
    if (!cell || cell->isNull()) return {};
    if (cell->kind == xbase::Value::Kind::Logical) return cell->logical ? "T" : "F";
    return cell->text;
}

}  // namespace go::members
