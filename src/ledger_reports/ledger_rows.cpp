#include "ledger_reports/ledger_rows.h"

#include "platform/xbase/field_value.h"

namespace go::ledger_reports {

std::string fieldText(const xbase::RowView& row, std::string_view field) {
    const int f = row.fieldIndex(field);
    return f < 0 ? std::string() : std::string(row.raw(f));
}

double fieldNumber(const xbase::RowView& row, std::string_view field) {
    const int f = row.fieldIndex(field);
    if (f < 0) return 0;
    const xbase::Value v = xbase::decodeField(row.field(f), row.raw(f));
    return v.kind == xbase::Value::Kind::Number ? v.number : 0;
}

}  // namespace go::ledger_reports
