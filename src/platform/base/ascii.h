#pragma once
// ASCII-only case helpers for names: table, field, tag, variable and file names compare without
// the case of their ASCII letters. Never use these on Big5 text (a trail byte can look like an
// ASCII letter); text::upperAscii is the one for stored text.

#include <string_view>

namespace go {

inline char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
inline char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

inline bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
    return true;
}

}  // namespace go
