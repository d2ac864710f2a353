#pragma once
// Reading a ledger row's fields by name, as the reports tally them: the stored text of a field
// and the number a numeric field holds (0 for a field the row does not have, so that an older
// table layout without a page field counts as never stamped).

#include <string>
#include <string_view>

#include "platform/xbase/field.h"

namespace go::ledger_reports {

std::string fieldText(const xbase::RowView& row, std::string_view field);
double fieldNumber(const xbase::RowView& row, std::string_view field);

// A field of a table looked up once, for reading it from every row of a scan.
class FieldReader {
public:
    FieldReader(const xbase::Schema& schema, std::string_view field);
    std::string_view text(const xbase::RowView& row) const;
    double number(const xbase::RowView& row) const;

private:
    const xbase::FieldDef* m_field = nullptr;  // null: the table has no such field
    int m_index = -1;
};

}  // namespace go::ledger_reports
