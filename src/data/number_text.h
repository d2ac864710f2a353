#pragma once
// Number text: membership and document numbers of four digits, receipt numbers of ten, stored
// with leading zeros. What the user typed is trimmed, given zeros in front and cut to its last
// `width` bytes ("12" -> "0012", " 7 " -> "0007").

#include <string>
#include <string_view>

namespace go::data {

inline constexpr size_t kMemberNumberWidth = 4;
inline constexpr size_t kDocumentNumberWidth = 4;
inline constexpr size_t kReceiptNumberWidth = 10;

std::string formNumber(std::string_view typed, size_t width);
inline std::string formMemberNumber(std::string_view typed) {
    return formNumber(typed, kMemberNumberWidth);
}
inline std::string formReceiptNumber(std::string_view typed) {
    return formNumber(typed, kReceiptNumberWidth);
}

// The numeric value of number text, leading blanks and zeros allowed; -1 when it holds anything
// but digits after the blanks, or no digit at all.
long long numberValue(std::string_view text);

// A whole number with thousands separators, as the screens show amounts: 1234567 -> "1,234,567",
// -1234 -> "-1,234", 0 -> "0".
std::string withThousandsSeparators(long long value);

}  // namespace go::data
