#pragma once
// Byte-counted text on Big5 bytes. An ASCII character is one byte, a Chinese character two; a
// byte 0x81-0xFE begins a two-byte character. Widths, prefixes and substrings count bytes.
// Trimming removes ASCII blanks (32) only. Nothing here decodes: these work on stored bytes.

#include <string>
#include <string_view>

namespace go::text {

// True when byte c begins a two-byte character.
inline bool isLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

// Width in bytes.
inline size_t width(std::string_view s) {
    return s.size();
}

std::string_view trimmed(std::string_view s);
std::string_view trimmedLeft(std::string_view s);
std::string_view trimmedRight(std::string_view s);
inline std::string trim(std::string_view s) {
    return std::string(trimmed(s));
}
inline std::string ltrim(std::string_view s) {
    return std::string(trimmedLeft(s));
}
inline std::string rtrim(std::string_view s) {
    return std::string(trimmedRight(s));
}

// The longest prefix of at most n bytes that does not end inside a two-byte character.
std::string_view cutView(std::string_view s, size_t n);
inline std::string cut(std::string_view s, size_t n) {
    return std::string(cutView(s, n));
}

// Exactly n bytes: cut on a whole character, then padded with blanks on the right.
std::string padRight(std::string_view s, size_t n);
// Exactly n bytes, right-aligned: padded with blanks on the left (cut from the right when longer).
std::string padLeft(std::string_view s, size_t n, char fill = ' ');

// Byte-wise prefix and substring tests.
inline bool startsWith(std::string_view s, std::string_view prefix) {
    return s.starts_with(prefix);
}
inline bool containsBytes(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}
// Searches that compare typed text with stored text use char_match.h, on whole characters.

// True when position pos of s is a character boundary (not the trail byte of a character).
bool isBoundary(std::string_view s, size_t pos);

// ASCII letters upper-cased; both bytes of every two-byte character left alone.
std::string upperAscii(std::string_view s);

// True when s is empty or blanks only.
bool isBlank(std::string_view s);

}  // namespace go::text
