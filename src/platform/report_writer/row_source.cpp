/*
 * Holds what does not depend on the kind of row source: the value type of a column, the search for
 * a column by name and the description of a row for messages.
 */
#include "platform/report_writer/row_source.h"

#include "platform/base/ascii.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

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
    // The first match wins when two names differ only in case.
    for (size_t i = 0; i < cols.size(); ++i)
        if (equalsIgnoringAsciiCase(cols[i].name, name)) return static_cast<int>(i);
    return -1;
}

std::string describeRow(const RowSource& rows) {
    if (rows.atEnd()) return {};
    std::string about;
    if (const uint32_t r = rows.recordNumber()) about = "record " + std::to_string(r);
    if (rows.columns().empty()) return about;
    auto v = rows.value(0);
    // A first cell that is unreadable, not text or blank leaves just the record part. Record 12
    // with "0062  " in column indx gives "record 12, indx 0062".
    if (!v || v->type() != ValueType::Text || text::trimmed(v->asText()).empty()) return about;
    return about + (about.empty() ? "" : ", ") + rows.columns()[0].name + " " +
           text::decodeToUtf8(text::trimmed(v->asText()));
}

}  // namespace go::report
