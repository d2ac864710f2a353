#pragma once
// Moving the postal code of a mailing address to its front. Before the move an address holds the
// county or city name in bytes 1 to 6 and the postal code from byte 7 on; after it, three digits
// of code, the county or city name, then the rest, the whole filled up with blanks.
//
// The code forms, read at bytes 7 on (reading a number: leading blanks skipped, the digits up to
// the first other byte, no digits read as 0):
//   FiveDigits        bytes 7-11 read at least 10000: the first three digits move, the last two go
//   ThreeDigits       bytes 7-9 read at least 100
//   BlankThreeDigits  byte 7 a blank and bytes 7-10 read at least 100: the blank goes too
// The moves run in that order on one address, each on what the one before left, and then a blank
// at byte 10 is removed. A move happens only where every place the address is cut at lies on a
// character boundary; an address where one does not is left whole and goes to review.

#include <string>
#include <string_view>

namespace go::address_tools {

enum class CodeForm { None, FiveDigits, ThreeDigits, BlankThreeDigits };

// The first form that `addr` has, in the order above, or None.
CodeForm codeForm(std::string_view addr);

struct CodeMove {
    std::string addr;     // the new address, `width` bytes; the old one when `review`
    bool review = false;  // a cut fell inside a character: nothing was changed
};

// All moves on one address of a field of `width` bytes.
CodeMove moveCode(std::string_view addr, size_t width);

// True when the address needs the user's eye before the move: it has no code form, or its moves
// would cut inside a character.
bool needsReview(std::string_view addr);

}  // namespace go::address_tools
