/*
 * Maps grid rows to record numbers and grid columns to fields, over a handle that buffers one row.
 * edit() first has leaveRow() write the row being left, then moves the handle and puts the new
 * text into its buffer. cell() reads the handle's current row from that buffer and the other rows
 * from the table.
 */
#include "address_tools/review_rows.h"

#include "forms/main_table.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::address_tools {

ReviewRows::ReviewRows(xbase::Handle& handle, std::vector<ReviewColumn> columns,
                       std::vector<uint32_t> recnos, ui::Dialogs& dialogs)
    : m_h(handle), m_columns(std::move(columns)), m_recnos(std::move(recnos)), m_dialogs(dialogs) {}

// An unknown field has width 0, so edit() refuses any text for it that is not blank.
size_t ReviewRows::widthOf(const std::string& field) const {
    const int index = m_h.table().fieldIndex(field);
    return index < 0 ? 0 : m_h.table().schema().field(index).length;
}

ui::ColumnInfo ReviewRows::column(int index) const {
    const ReviewColumn& c = m_columns[static_cast<size_t>(index)];
    // Wide enough for the field and for its heading (two positions a Chinese character).
    const size_t heading = text::encodeFromUtf8(c.heading).size();
    // A 6-byte field under a heading of four Chinese characters gets max(6, 8 + 2) = 10.
    return {c.heading, std::max(widthOf(c.field), heading + 2), ui::CellAlign::Left};
}

std::string ReviewRows::cell(int row, int column) const {
    const uint32_t recno = m_recnos[static_cast<size_t>(row)];
    const std::string& field = m_columns[static_cast<size_t>(column)].field;
    // This row may hold edits not yet written, which the table's own bytes would not show.
    if (!m_h.eof() && m_h.recno() == recno) {
        Result<std::string> buffered = m_h.text(field);
        return buffered ? *buffered : std::string();
    }
    const int index = m_h.table().fieldIndex(field);
    if (index < 0 || recno > m_h.table().recordCount()) return {};
    return std::string(m_h.table().view(recno).raw(index));
}

std::string ReviewRows::fieldName(int column) const {
    return m_columns[static_cast<size_t>(column)].field;
}

bool ReviewRows::editable(int column) const {
    return m_columns[static_cast<size_t>(column)].editable;
}

bool ReviewRows::edit(int row, int column, const std::string& big5) {
    if (row < 0 || row >= rowCount() || !editable(column)) return false;
    const uint32_t recno = m_recnos[static_cast<size_t>(row)];
    if (m_h.eof() || m_h.recno() != recno) {
        // The order matters: if the write fails, the handle does not move and the pending edits
        // stay in its buffer.
        if (!leaveRow() || !forms::succeeded(m_h.gotoRecno(recno), m_dialogs)) return false;
    }
    const std::string& field = m_columns[static_cast<size_t>(column)].field;
    const size_t width = widthOf(field);
    // Trailing blanks do not count: 8 bytes ending in 3 blanks still fit a field of 5.
    if (text::trimmedRight(big5).size() > width) {
        m_dialogs.inform("輸入的資料超過欄位長度 " + std::to_string(width) + " 個位元組，未寫入。",
                         "注意", ui::Icon::Exclamation);
        return false;
    }
    return forms::succeeded(m_h.putText(field, text::padRight(big5, width)), m_dialogs);
}

bool ReviewRows::leaveRow() {
    // An unchanged row is left without a write.
    if (!m_h.hasChanges()) return true;
    return forms::succeeded(m_h.write(), m_dialogs);
}

}  // namespace go::address_tools
