#pragma once
// An in-memory cursor: columns and rows held in vectors. Used for cursors the program builds
// (report cursors, label lists) and by tests.

#include <vector>

#include "platform/report_writer/row_source.h"

namespace go::report {

class MemoryRowSource final : public RowSource {
public:
    MemoryRowSource(std::vector<Column> columns, std::vector<std::vector<Value>> rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

    const std::vector<Column>& columns() const override { return m_columns; }
    Status first() override;
    Status next() override;
    Status previous() override;
    bool atEnd() const override { return m_pos >= m_rows.size(); }
    bool atFirst() const override { return m_pos == 0 && !m_rows.empty(); }
    Result<Value> value(size_t column) const override;
    uint32_t recordNumber() const override {
        return atEnd() ? 0 : static_cast<uint32_t>(m_pos + 1);
    }

    size_t position() const { return m_pos; }
    size_t rowCount() const { return m_rows.size(); }
    // Changes a cell of any row, as a function called from a layout may write to its row.
    void set(size_t row, size_t column, Value v) { m_rows.at(row).at(column) = std::move(v); }
    const Value& at(size_t row, size_t column) const { return m_rows.at(row).at(column); }

private:
    std::vector<Column> m_columns;
    std::vector<std::vector<Value>> m_rows;
    size_t m_pos = 0;
};

}  // namespace go::report
