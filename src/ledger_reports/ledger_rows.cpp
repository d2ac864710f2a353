/*
 * Reads single fields of a ledger row as text or number, with blank or 0 for a missing field. The
 * free functions look the name up on each call; FieldReader does so once, for scans.
 */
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

FieldReader::FieldReader(const xbase::Schema& schema, std::string_view field)
    : m_index(schema.fieldIndex(field)) {
    // Points into the schema, so the reader must not outlive the table it was made for.
    if (m_index >= 0) m_field = &schema.field(m_index);
}

std::string_view FieldReader::text(const xbase::RowView& row) const {
    return m_field ? row.raw(m_index) : std::string_view();
}

double FieldReader::number(const xbase::RowView& row) const {
    if (!m_field) return 0;
    const xbase::Value v = xbase::decodeField(*m_field, row.raw(m_index));
    // A value that does not decode as a number counts as 0.
    return v.kind == xbase::Value::Kind::Number ? v.number : 0;
}

}  // namespace go::ledger_reports
