#pragma once
// The password verifier: the program stores this number, never the password. Leading and
// trailing blanks are removed; the i-th remaining byte (i from 1, at most 9 bytes) is weighted by
// 10 - i and the products are summed. The password box has upper-cased the letters already.

#include <string>
#include <string_view>

namespace go::data {

int passwordVerifier(std::string_view typed);

// The verifier part (characters 1-4) and the carried part (5-8) of the stored `pswd` value.
struct StoredPassword {
    int verifier = 0;
    std::string carried = "0000";
};
// Reads "VVVVCCCC"; false when the first four characters are not digits.
bool parseStoredPassword(std::string_view pswd, StoredPassword* out);
// Writes the eight digits: the verifier's last four digits, then the carried four.
std::string formatStoredPassword(int verifier, std::string_view carried);

}  // namespace go::data
