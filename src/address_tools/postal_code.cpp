/*
 * Finds a postal code that starts at byte 6 of an address, or one blank later, and moves its first
 * three digits to the front. codeForm only names the form, while moveCode tests the forms itself
 * in the same order, each test reading the text that the step before has left.
 */
#include "address_tools/postal_code.h"

#include <initializer_list>

#include "platform/text/big5_text.h"

namespace go::address_tools {
namespace {

// The number read from bytes [from, from + n) of s (0-based), as the forms read it.
long readNumber(std::string_view s, size_t from, size_t n) {
    if (from >= s.size()) return 0;
    const std::string_view part = s.substr(from, n);
    // Skipped blanks still use up bytes of n: a blank and 100 read with n = 3 give 10, with n = 4
    // they give 100.
    size_t i = 0;
    while (i < part.size() && part[i] == ' ') ++i;
    long value = 0;
    for (; i < part.size() && part[i] >= '0' && part[i] <= '9'; ++i)
        value = value * 10 + (part[i] - '0');
    return value;
}

bool boundaries(std::string_view s, std::initializer_list<size_t> cuts) {
    for (size_t at : cuts)
        if (at > s.size() || !text::isBoundary(s, at)) return false;
    return true;
}

std::string piece(std::string_view s, size_t from, size_t n = std::string_view::npos) {
    return from >= s.size() ? std::string() : std::string(s.substr(from, n));
}

bool hasForm(std::string_view s, CodeForm form) {
    switch (form) {
        case CodeForm::FiveDigits:
            // Five bytes reach 10000 only when all are digits and the first is not 0; three bytes
            // reach 100 in the same way.
            return readNumber(s, 6, 5) >= 10000;
        case CodeForm::ThreeDigits:
            return readNumber(s, 6, 3) >= 100;
        case CodeForm::BlankThreeDigits:
            return s.size() > 6 && s[6] == ' ' && readNumber(s, 6, 4) >= 100;
        case CodeForm::None:
            break;
    }
    return false;
}

}  // namespace

CodeForm codeForm(std::string_view addr) {
    for (CodeForm f : {CodeForm::FiveDigits, CodeForm::ThreeDigits, CodeForm::BlankThreeDigits})
        if (hasForm(addr, f)) return f;
    return CodeForm::None;
}

CodeMove moveCode(std::string_view addr, size_t width) {
    // Kept from the start, so a later step that fails also gives back the address as it came.
    const CodeMove unchanged{std::string(addr), true};
    std::string s(addr);
    if (hasForm(s, CodeForm::FiveDigits)) {
        if (!boundaries(s, {6, 9, 11})) return unchanged;
        // In Big5 台北市 fills bytes 0 to 5, so 台北市10045中正路 becomes 100台北市中正路; the last two digits
        // are dropped.
        s = piece(s, 6, 3) + piece(s, 0, 6) + piece(s, 11);
    }
    if (hasForm(s, CodeForm::ThreeDigits)) {
        if (!boundaries(s, {6, 9})) return unchanged;
        s = piece(s, 6, 3) + piece(s, 0, 6) + piece(s, 9);
    }
    if (hasForm(s, CodeForm::BlankThreeDigits)) {
        if (!boundaries(s, {6, 7, 10})) return unchanged;
        s = piece(s, 7, 3) + piece(s, 0, 6) + piece(s, 10);
    }
    // After a move the code and the first six bytes fill 0 to 8, so a blank at 9 is the one that
    // followed the code. A text without any form passes here too.
    if (s.size() > 9 && s[9] == ' ' && boundaries(s, {9, 10})) s = piece(s, 0, 9) + piece(s, 10);
    return {text::padRight(s, width), false};
}

bool needsReview(std::string_view addr) {
    // None is tested separately because moveCode lets such a text through with `review` false.
    return codeForm(addr) == CodeForm::None || moveCode(addr, addr.size()).review;
}

}  // namespace go::address_tools
