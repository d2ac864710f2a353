#pragma once
// Amount and date text of the printed reports: thousands separators, full-width digits, and the
// change date of the row printed before the current one. Text is Big5, lengths are bytes.

#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/report_writer/functions.h"
#include "platform/report_writer/row_source.h"

namespace go::ledger_reports {

// A whole number as ASCII digits, optionally after "-", with "," between groups of three digits:
// "1234567" -> "1,234,567", "-1234" -> "-1,234", "" -> "".
std::string transdr(std::string_view number);

// The same number in full-width digits with ASCII "," between groups of three and an ASCII "-":
// "1234567" -> "１,２３４,５６７". Groups count characters, a Chinese character being one, and a
// character that is not a digit prints as "０": "1王3" -> "１０３".
std::string transdr1(std::string_view number);

// The `cdate` of the row before the current row of `rows`; on the first row the row's own
// `cdate`. The current row is current again afterwards. NotFound when there is no `cdate`
// column, Invalid when there is no current row.
Result<std::string> tcdate(report::RowSource& rows);

// Registers transdr, transdr1 (one argument: the number as text, or a number) and tcdate (no
// argument) for layouts.
void registerAmountText(report::FunctionRegistry& functions);

}  // namespace go::ledger_reports
