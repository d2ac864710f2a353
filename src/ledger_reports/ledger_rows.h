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

}  // namespace go::ledger_reports
