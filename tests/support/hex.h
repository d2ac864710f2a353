#pragma once
// Bytes as hexadecimal text, for messages and for comparing with readers that print hex.

#include <string>
#include <string_view>

namespace go::testing_support {

// Upper-case pairs with a blank between bytes: "0A FF".
std::string hex(std::string_view bytes);
// Lower-case digits run together, as the independent readers print them: "0aff".
std::string hexDigits(std::string_view bytes);

}  // namespace go::testing_support
