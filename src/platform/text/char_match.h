#pragma once
// Matching typed text against stored Big5 text on whole characters. Compared as raw bytes, the
// trail byte of many characters is an ASCII letter or "_", so a byte match can begin or end in
// the middle of a character (垂 is AB AB, and 市信 is A5 AB AB 48). Here a match begins and ends
// on character boundaries of the stored text, and a pattern's "_" stands for one whole character,
// one byte or two. Every search of the program uses these; nothing here decodes.

#include <string_view>

namespace go::text {

// Position of the first match of `part` in `s` at or after `from` that begins and ends on
// character boundaries of `s`, or npos. An empty `part` matches at `from`.
size_t findChars(std::string_view s, std::string_view part, size_t from = 0);

// True when `s` holds `part` at some character position. "%" and "_" are literal characters.
inline bool containsChars(std::string_view s, std::string_view part) {
    return findChars(s, part) != std::string_view::npos;
}

// True when `s` begins with `prefix` and the prefix ends on a character boundary of `s`.
// "%" and "_" are literal characters.
bool beginsWithChars(std::string_view s, std::string_view prefix);

// True when the whole of `s` matches `pattern`, in which "%" stands for any run of whole
// characters (none included) and "_" for exactly one whole character; every other character of
// the pattern stands for itself. A search for text anywhere is "%" + text + "%".
bool matchesPattern(std::string_view s, std::string_view pattern);

}  // namespace go::text
