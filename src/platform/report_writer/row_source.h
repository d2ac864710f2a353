#pragma once
// What the report writer prints from: a cursor over rows in their print order. The writer walks
// it with first() and next(); while a row is being laid out it is the source's current row, so
// the program's functions called from a layout (page stamping, the preceding row's date) can act
// on that row and step back and forth, as long as they leave it current again.
//
// Text cells are Big5 bytes as stored (padded fields keep their blanks). The source decides what
// it holds: a table with its order and filter (deleted rows hidden), or an in-memory cursor.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/report_writer/value.h"

namespace go::report {

enum class ColumnType { Text, Number, Logical, Date, Memo };

struct Column {
    std::string name;  // lower case ASCII, as layouts name it
    ColumnType type = ColumnType::Text;
    size_t width = 0;  // stored width in bytes, 0 when not fixed
    size_t decimals = 0;
};

// The value type a column's cells have in expressions (dates and memos are text).
ValueType valueTypeOf(ColumnType t);

class RowSource {
public:
    virtual ~RowSource() = default;

    virtual const std::vector<Column>& columns() const = 0;

    // Moves to the first row; at the end at once when there is none.
    virtual Status first() = 0;
    // Moves to the following row, or past the last one (atEnd()).
    virtual Status next() = 0;
    // Moves to the preceding row; from past the end to the last row. Invalid on the first row.
    virtual Status previous() = 0;
    virtual bool atEnd() const = 0;
    virtual bool atFirst() const = 0;

    // The cell of the current row; Null for a null cell. Invalid past the end or for a column
    // index out of range.
    virtual Result<Value> value(size_t column) const = 0;

    // The record number of the current row, for messages and for the writes a layout collects;
    // 0 when the source has none or is past the end.
    virtual uint32_t recordNumber() const { return 0; }

    // Index of the column named `name` (ASCII case ignored), or -1.
    int columnIndex(std::string_view name) const;
};

// The current row for a message: "record N" and its first text column ("indx 0062"), UTF-8;
// empty when the source tells neither.
std::string describeRow(const RowSource& rows);

}  // namespace go::report
