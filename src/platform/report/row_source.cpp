/*
 * Maps column types to the value types expressions use, and finds columns by name.
 */
#include "platform/report/row_source.h"

#include "platform/text/big5_text.h"

namespace go::report {

ValueType valueTypeOf(ColumnType t) {
    switch (t) {
        case ColumnType::Number:
            return ValueType::Number;
        case ColumnType::Logical:
            return ValueType::Logical;
        case ColumnType::Text:
        case ColumnType::Date:
        case ColumnType::Memo:
            // Dates and memos count as text, like text columns.
            break;
    }
    return ValueType::Text;
}

// ASCII case is ignored, the first match wins, and -1 means no such column.
int RowSource::columnIndex(std::string_view name) const {
    const std::string wanted = text::upperAscii(name);
    const auto& cols = columns();
    for (size_t i = 0; i < cols.size(); ++i) {
        if (text::upperAscii(cols[i].name) == wanted) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace go::report
