#pragma once
// Association codes: two digits that name an association's family of tables (c03, f03, ...).
// A new association takes the code after the highest one in the catalogue.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"

namespace go::data {

inline constexpr int kHighestAssociationCode = 99;

// The code after the highest of `codes` (the `dbfname` of every written, undeleted catalogue row,
// of all kinds): the number in its last two bytes plus one, as two digits ("03" -> "04",
// "09" -> "10"). Values whose last two bytes are not digits, and blank ones, take no part.
// With no usable code the result is "01". After "99" there is no code left: Invalid, with a
// message for the user, instead of starting again at "00".
Result<std::string> nextAssociationCode(const std::vector<std::string>& codes);

// The first code after `from` (up to "99") that none of `codes` holds and for which `inTheWay`
// is false: where a new association can go when files are in the way of the computed code.
// Empty when there is none.
std::optional<std::string> nextFreeAssociationCode(
    std::string_view from, const std::vector<std::string>& codes,
    const std::function<bool(const std::string&)>& inTheWay);

// True for exactly two ASCII digits.
bool isAssociationCode(std::string_view code);

}  // namespace go::data
