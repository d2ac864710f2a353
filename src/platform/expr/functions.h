#pragma once
// The built-in functions, written once for both dialects: how a call to one is checked and
// typed, and the text and number work their evaluation does. Internal to the core.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expr/language.h"

namespace go::expr {

enum class BuiltinCall { NotBuiltin, Bound, Failed };

// Binds the call `node` (name upper-cased, arguments bound) when it names a built-in.
BuiltinCall bindBuiltin(Node& node, const std::vector<uint32_t>& argOffsets, const Rules& rules,
                        Fault& fault);

// xBase STR(): right-aligned in `width` bytes, rounded half away from zero to `decimals`;
// asterisks when it does not fit, nothing for a width below 1.
void appendStr(double value, double width, double decimals, std::string& out);

// The leading number of a text, as VAL() reads it: blanks, a sign, digits, a point, digits.
double leadingNumber(std::string_view s);

// Text compared with the shorter side padded with blanks.
int comparePadded(std::string_view a, std::string_view b);

bool isBlankText(std::string_view s);

// A count argument at run time: 0 for anything below 1 (or not a number), whole otherwise.
size_t countOf(double v);

}  // namespace go::expr
