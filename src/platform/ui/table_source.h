#pragma once
// What a read-only grid or a pick list shows: columns with headings and rows of Big5 cells. The
// engine's cursors and handles are adapted to it by the screens; VectorTableSource holds rows in
// memory for small lists and tests.

#include <string>
#include <vector>

namespace go::ui {

enum class CellAlign { Left, Right };

struct ColumnInfo {
    std::string heading;  // UTF-8, a program text
    size_t width = 10;    // display width in Big5 bytes (one byte = one half-width position)
    CellAlign align = CellAlign::Left;
};

class TableSource {
public:
    virtual ~TableSource() = default;
    virtual int columnCount() const = 0;
    virtual ColumnInfo column(int index) const = 0;
    virtual int rowCount() const = 0;
    // The stored bytes of one cell (Big5), as the table holds them.
    virtual std::string cell(int row, int column) const = 0;
};

class VectorTableSource final : public TableSource {
public:
    VectorTableSource() = default;
    VectorTableSource(std::vector<ColumnInfo> columns, std::vector<std::vector<std::string>> rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

    void setRows(std::vector<std::vector<std::string>> rows) { m_rows = std::move(rows); }

    int columnCount() const override { return static_cast<int>(m_columns.size()); }
    ColumnInfo column(int index) const override { return m_columns[static_cast<size_t>(index)]; }
    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    std::string cell(int row, int column) const override {
        const auto& r = m_rows[static_cast<size_t>(row)];
        return static_cast<size_t>(column) < r.size() ? r[static_cast<size_t>(column)]
                                                      : std::string();
    }

private:
    std::vector<ColumnInfo> m_columns;
    std::vector<std::vector<std::string>> m_rows;
};

}  // namespace go::ui
