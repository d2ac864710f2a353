#include "platform/report_writer/row_source.h"

#include "platform/base/ascii.h"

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
            break;
    }
    return ValueType::Text;
}

int RowSource::columnIndex(std::string_view name) const {
    const auto& cols = columns();
    for (size_t i = 0; i < cols.size(); ++i)
        if (equalsIgnoringAsciiCase(cols[i].name, name)) return static_cast<int>(i);
    return -1;
}

}  // namespace go::report
