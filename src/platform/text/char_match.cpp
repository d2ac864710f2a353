#include "platform/text/char_match.h"

#include <cstring>
#include <vector>

#include "platform/text/big5_text.h"

namespace go::text {
namespace {

// The byte length of the character that begins at `pos` of `s`: 2 for a lead byte followed by
// another byte, 1 otherwise (a lone lead byte at the end counts as one character).
size_t charLength(std::string_view s, size_t pos) {
    return isLeadByte(static_cast<unsigned char>(s[pos])) && pos + 1 < s.size() ? 2 : 1;
}

// True when `end` is a character boundary of `s`, given that `from` (at or before it) is one.
bool boundaryAfter(std::string_view s, size_t from, size_t end) {
    while (from < end) from += isLeadByte(static_cast<unsigned char>(s[from])) ? 2 : 1;
    return from == end;
}

}  // namespace

size_t findChars(std::string_view s, std::string_view part, size_t from) {
    // Walk the character boundaries of s from its start, so that `from` inside a character moves
    // on to the next boundary.
    size_t pos = 0;
    while (pos < from && pos < s.size()) pos += charLength(s, pos);
    if (part.empty()) return pos;
    // The bytes are found first (memchr for the last byte, a trail byte in most Chinese text and
    // so rarer than a lead byte, then the rest compared), which runs far ahead of a walk by
    // characters; only a byte match is checked for boundaries, walking on from the last boundary
    // known.
    size_t boundary = pos;
    const size_t rest = part.size() - 1;
    const char last = part[rest];
    while (pos + part.size() <= s.size()) {
        const void* hit = std::memchr(s.data() + pos + rest, last, s.size() - rest - pos);
        if (hit == nullptr) break;
        const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - s.data()) - rest;
        if (std::memcmp(s.data() + at, part.data(), rest) != 0) {
            pos = at + 1;
            continue;
        }
        while (boundary < at) boundary += charLength(s, boundary);
        if (boundary == at && boundaryAfter(s, at, at + part.size())) return at;
        pos = at + 1;
    }
    return std::string_view::npos;
}

bool beginsWithChars(std::string_view s, std::string_view prefix) {
    return s.starts_with(prefix) && boundaryAfter(s, 0, prefix.size());
}

bool matchesPattern(std::string_view s, std::string_view pattern) {
    // The classic wildcard walk with one back-track point, stepping by whole characters of both
    // the text and the pattern.
    size_t si = 0, pi = 0;
    size_t starPi = std::string_view::npos, starSi = 0;
    while (si < s.size()) {
        if (pi < pattern.size() && pattern[pi] == '%') {
            starPi = pi++;
            starSi = si;
            continue;
        }
        if (pi < pattern.size()) {
            const size_t sl = charLength(s, si);
            if (pattern[pi] == '_') {
                si += sl;
                ++pi;
                continue;
            }
            const size_t pl = charLength(pattern, pi);
            if (pl == sl && s.compare(si, sl, pattern.substr(pi, pl)) == 0) {
                si += sl;
                pi += pl;
                continue;
            }
        }
        if (starPi == std::string_view::npos) return false;
        // Let the last "%" take one more character of the text and try again after it.
        starSi += charLength(s, starSi);
        si = starSi;
        pi = starPi + 1;
    }
    while (pi < pattern.size() && pattern[pi] == '%') ++pi;
    return pi == pattern.size();
}

}  // namespace go::text
