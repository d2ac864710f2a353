/*
 * Moves a zero-based position over rows held in memory; a position equal to the row count means
 * past the end.
 */
#include "platform/report_writer/memory_row_source.h"

namespace go::report {

Status MemoryRowSource::first() {
    m_pos = 0;
    return Status::ok();
}

Status MemoryRowSource::next() {
    if (m_pos < m_rows.size()) ++m_pos;
    return Status::ok();
}

Status MemoryRowSource::previous() {
    if (m_pos == 0) return invalid("cursor: already on the first row");
    --m_pos;
    return Status::ok();
}

Result<Value> MemoryRowSource::value(size_t column) const {
    if (m_pos >= m_rows.size()) return invalid("cursor: no current row");
    if (column >= m_columns.size()) return invalid("cursor: no column " + std::to_string(column));
    const auto& row = m_rows[m_pos];
    // A row may be shorter than the column list, and its absent cells read as a default Value.
    return column < row.size() ? row[column] : Value();
}

}  // namespace go::report
