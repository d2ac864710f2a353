/*
 * Trims, cuts, pads and upper-cases stored Big5 bytes without decoding them. The trims and cutView
 * return views that are valid only as long as the caller's bytes. Code that must respect
 * characters walks from the start, since a byte taken alone does not tell whether it is a lead or
 * a trail byte.
 */
#include "platform/text/big5_text.h"

namespace go::text {

std::string_view trimmedLeft(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && s[b] == ' ') ++b;
    return s.substr(b);
}

std::string_view trimmedRight(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && s[e - 1] == ' ') --e;
    return s.substr(0, e);
}

std::string_view trimmed(std::string_view s) {
    return trimmedRight(trimmedLeft(s));
}

std::string_view cutView(std::string_view s, size_t n) {
    if (s.size() <= n) return s;
    size_t i = 0;
    while (i < n) {
        size_t step = isLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
        // With n = 3 and two two-byte characters, the second would end at 4, so the cut stays at
        // 2.
        if (i + step > n) break;
        i += step;
    }
    return s.substr(0, i);
}

std::string padRight(std::string_view s, size_t n) {
    std::string out(cutView(s, n));
    out.resize(n, ' ');
    return out;
}

std::string padLeft(std::string_view s, size_t n, char fill) {
    // The end of the text is kept: "12345" in 3 bytes gives "345".
    if (s.size() >= n) return std::string(s.substr(s.size() - n));
    return std::string(n - s.size(), fill) + std::string(s);
}

bool isBoundary(std::string_view s, size_t pos) {
    if (pos > s.size()) return false;
    size_t i = 0;
    while (i < pos) i += isLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
    // A pos on a trail byte is stepped over, leaving i at pos + 1.
    return i == pos;
}

std::string upperAscii(std::string_view s) {
    std::string out(s);
    for (size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (isLeadByte(c)) {
            ++i;  // the trail byte may look like an ASCII letter; leave it
        } else if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 32);
        }
    }
    return out;
}

bool isBlank(std::string_view s) {
    return trimmedLeft(s).empty();
}

}  // namespace go::text
