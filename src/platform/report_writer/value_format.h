#pragma once
// Formats of field elements, applied to a field's value before it is placed.
//
//   ""            as displayText(): text as it is, numbers without trailing zeros
//   "#,##0"       a number rounded to whole units with "," between groups of three digits
//   "#,##0.00"    the same with two decimals (any count of 0 after the point)
//   "0", "0.00"   a number rounded to that many decimals, no separators
//   "roc"         ROC date text "YYY/MM/DD" as stored, leading blanks dropped
//   "roc_cn"      ROC date text as "YYY年MM月DD日" (a blank date gives nothing)
//   "blank_zero"  a number, nothing when it is 0
// A format that is none of these is refused when the layout is compiled.

#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/report_writer/value.h"

namespace go::report {

// Invalid when `format` is not one of the forms above.
Status checkFormat(std::string_view format);

// The Big5 text of `v` in `format` (assumed checked).
std::string formatValue(const Value& v, std::string_view format);

// The text with "," put between groups of three bytes counted from the right ("1234" ->
// "1,234"); the caller handles any sign.
std::string groupThousands(std::string_view digits);

}  // namespace go::report
