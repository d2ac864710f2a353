/*
 * Pads, reads and prints numbers held as text, working on bytes and digits alone.
 */
#include "data/number_text.h"

#include "platform/text/big5_text.h"

namespace go::data {

std::string formNumber(std::string_view typed, size_t width) {
    // The zeros in front make s at least width long, so the cut below can't start before its
    // beginning; 12345 at width 4 gives 2345.
    std::string s = std::string(width, '0') + std::string(text::trimmed(typed));
    return s.substr(s.size() - width);
}

long long numberValue(std::string_view text) {
    std::string_view t = text::trimmed(text);
    // Eighteen digits fit in a long long.
    if (t.empty() || t.size() > 18) return -1;
    long long v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::string withThousandsSeparators(long long value) {
    const bool negative = value < 0;
    const std::string digits = std::to_string(negative ? -value : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

}  // namespace go::data
