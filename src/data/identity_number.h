#pragma once
// National identity numbers: one letter (the place of first registration), a sex digit (1 male,
// 2 female) and eight digits, the last of which is a check digit. The letter stands for a
// two-digit number; its tens digit weighs 1, its units digit 9, the next eight digits 8 down to 1
// and the check digit 1, and the weighted sum of a well-formed number is a multiple of ten.

#include <string>
#include <string_view>

namespace go::data {

// The two-digit number of a registration letter (A = 10, ..., I = 34, O = 35), or -1.
int identityLetterValue(char letter);

// The check digit ('0'-'9') that completes a letter and eight digits ("A12345678" -> '9'), or 0
// when the prefix is not of that form.
char identityCheckDigit(std::string_view firstNine);

// True for ten bytes: an upper-case letter, '1' or '2', eight digits, and the right check digit.
bool isWellFormedIdentityNumber(std::string_view id);

}  // namespace go::data
