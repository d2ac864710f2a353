#pragma once
// Replacing a text inside stored Big5 text on whole characters, and fitting a result into a field
// of fixed width. Occurrences are found on character positions only (char_match.h), so the bytes
// of a text that happen to run across two characters are never touched; a result that does not
// fit is cut on a whole character and the cut is reported, never silent.

#include <string>
#include <string_view>

namespace go::address_tools {

struct Replacement {
    std::string text;
    size_t count = 0;  // occurrences replaced
};

// `s` with every occurrence of `from` (found on character positions, left to right, without
// overlaps) replaced by `to`. An empty `from` replaces nothing.
Replacement replaceChars(std::string_view s, std::string_view from, std::string_view to);

struct Fitted {
    std::string value;  // exactly `width` bytes
    bool cut = false;   // the text without its trailing blanks was longer than the field
};

// `text` without its trailing blanks, cut on a whole character to `width` bytes when longer, and
// filled up with blanks to `width`.
Fitted fitToField(std::string_view text, size_t width);

}  // namespace go::address_tools
