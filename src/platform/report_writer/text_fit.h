#pragma once
// Fitting a text into an element: lines broken or cut on whole characters (Big5 widths), and
// whether anything that is not blank was left out, so that no text is cut without a sign.

#include <cstddef>
#include <string>
#include <vector>

namespace go::report {

struct FittedText {
    std::vector<std::string> lines;
    bool cut = false;  // a character that is not a blank did not fit
};

inline constexpr size_t kAnyNumberOfLines = static_cast<size_t>(-1);

// Breaks `text` into lines of at most `capacity` bytes, at most `maxLines` of them. With `wrap`
// a paragraph ("\n" or "\r\n" ends one) goes on over as many lines as it needs and trailing
// blanks are dropped; without, only the first paragraph prints, cut to one line. A line is
// never cut inside a two-byte character.
FittedText fitText(const std::string& text, size_t capacity, size_t maxLines, bool wrap);

}  // namespace go::report
