/*
 * Turns each byte into two hexadecimal digits, high half first; both public functions share one
 * loop and differ in digit set and spacing.
 */
#include "tests/support/hex.h"

namespace go::testing_support {
namespace {

std::string hexWith(std::string_view bytes, const char* digits, bool spaced) {
    std::string out;
    for (char c : bytes) {
        // Where char is signed, a byte such as 0xA4 is negative and would index before the digits.
        const auto u = static_cast<unsigned char>(c);
        if (spaced && !out.empty()) out += ' ';
        out += digits[u >> 4];
        out += digits[u & 15];
    }
    return out;
}

}  // namespace

std::string hex(std::string_view bytes) {
    return hexWith(bytes, "0123456789ABCDEF", true);
}

std::string hexDigits(std::string_view bytes) {
    return hexWith(bytes, "0123456789abcdef", false);
}

}  // namespace go::testing_support
