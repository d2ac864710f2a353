#pragma once
// An in-memory result set: named, typed columns (nullable where asked), rows in the order they
// were added, its own order and position. Grids and the report writer read it as they read a
// handle: move with goTop/skip/eof, read the current row's cells by column name.
//
// Cells are Value (key_expr.h) or empty for NULL. Types follow the table field letters: C (text
// of a fixed width in bytes, cut on a whole Big5 character and padded with blanks), M (text of
// any length), N (number; width and decimals are kept for copying into a table), L, D (YYYYMMDD).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/xbase/field.h"
#include "platform/xbase/key_expr.h"

namespace go::xbase {

struct CursorColumn {
    std::string name;  // compared without ASCII case
    char type = 'C';   // C M N L D
    uint16_t width = 0;
    uint8_t decimals = 0;
    bool nullable = false;
};

using Cell = std::optional<Value>;

class Cursor {
public:
    Cursor() = default;
    Cursor(std::string name, std::vector<CursorColumn> columns);

    const std::string& name() const { return m_name; }
    const std::vector<CursorColumn>& columns() const { return m_columns; }
    // Index of the column named `name`, or -1.
    int columnIndex(std::string_view name) const;
    // The columns as table fields (C, N, L, D, M with their widths), for copying into a table.
    std::vector<FieldDef> fieldDefs() const;

    // Rows in the order they were added; row indexes run 0..rowCount()-1.
    size_t rowCount() const { return m_rows.size(); }
    const Cell& cell(size_t row, size_t column) const { return m_rows[row][column]; }

    // Adds a row: one cell per column, each of a kind that suits the column (Text for C and M,
    // Number for N, Logical for L, Date or YYYYMMDD text for D) or empty where the column is
    // nullable. Invalid otherwise. Text for C columns is cut and padded to the width. The new row
    // becomes current.
    Status appendRow(std::vector<Cell> cells);
    // Adds a row of empty values (NULL where nullable) and makes it current.
    void appendBlank();
    // Sets a cell of the current row (Invalid at the end or for a value that does not suit).
    Status set(std::string_view column, Cell value);
    // Removes every row.
    void clear();

    // Order: rows sorted by `less` (a stable sort; equal rows keep the order they were added).
    using RowLess = std::function<bool(const std::vector<Cell>&, const std::vector<Cell>&)>;
    void setOrder(RowLess less);
    // Orders by the named columns, ascending (NULL first) or descending, then by insertion.
    // NotFound for an unknown column.
    enum class Direction { Ascending, Descending };
    Status orderBy(const std::vector<std::string>& columns,
                   Direction direction = Direction::Ascending);
    void clearOrder();

    // Navigation in the current order.
    void goTop();
    void goBottom();
    void skip(int n = 1);
    bool eof() const { return m_pos >= m_order.size(); }
    bool bof() const { return m_bof; }
    // 1-based position of the current row in the current order (rowCount()+1 at the end).
    size_t position() const { return m_pos + 1; }
    // Row index (insertion order) of the current row; Invalid at the end.
    Result<size_t> currentRow() const;
    // Makes the row with insertion index `row` current.
    Status gotoRow(size_t row);

    // Cells of the current row by column name. NotFound for an unknown column, Invalid at the end.
    Result<Cell> value(std::string_view column) const;
    // Typed reads; a NULL cell reads as the empty value of the column's type.
    Result<std::string> text(std::string_view column) const;
    Result<double> number(std::string_view column) const;
    Result<bool> logical(std::string_view column) const;
    bool isNull(std::string_view column) const;

private:
    Result<Cell> fit(size_t column, Cell value) const;
    void resetOrder();
    void placeNewRow();

    std::string m_name;
    std::vector<CursorColumn> m_columns;
    std::vector<std::vector<Cell>> m_rows;
    std::vector<size_t> m_order;  // row indexes in the current order
    RowLess m_less;
    size_t m_pos = 0;
    bool m_bof = false;
};

}  // namespace go::xbase
