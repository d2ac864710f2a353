#pragma once
// A TrueType font made on the spot for tests: one square glyph at each of the given code points
// (private-use characters, as an installation's user-character font has them).

#include <string>
#include <vector>

namespace go::testing_support {

// The bytes of a font of family `family` with a square at each of `codePoints` (BMP only).
std::string squareGlyphFont(const std::string& family, const std::vector<char16_t>& codePoints);

}  // namespace go::testing_support
