/*
 * Tests the check of national identity numbers: the value of the leading letter, the check digit
 * for the first nine characters and the verdict on a whole number.
 */
#include "data/identity_number.h"

#include <gtest/gtest.h>

namespace go::data {
namespace {

TEST(IdentityNumber, LetterValuesFollowTheRegistrationScheme) {
    const struct {
        char letter;
        int value;
    } cases[] = {{'A', 10}, {'H', 17}, {'I', 34}, {'J', 18}, {'O', 35}, {'W', 32},
                 {'X', 30}, {'Y', 31}, {'Z', 33}, {'a', -1}, {'1', -1}};
    for (const auto& c : cases) EXPECT_EQ(identityLetterValue(c.letter), c.value) << c.letter;
}

TEST(IdentityNumber, WellFormedNumbers) {
    const struct {
        const char* id;
        bool ok;
    } cases[] = {
        {"A123456789", true},   // the textbook example
        {"A123456788", false},  // wrong check digit
        {"F231234560", false},  // F counts 15; the weighted sum 139 needs check digit 1
        {"F231234561", true},  {"A323456789", false},  // sex digit must be 1 or 2
        {"a123456789", false}, {"A12345678", false},  {"A12345678X", false},
    };
    // For A123456789 the letter counts 10, giving 1*1 + 0*9, and the next eight digits weigh 8
    // down to 1. The sum is 121, so the check digit 9 brings it to 130, a multiple of ten.
    for (const auto& c : cases) EXPECT_EQ(isWellFormedIdentityNumber(c.id), c.ok) << c.id;
}

TEST(IdentityNumber, CheckDigitCompletesAnyPrefix) {
    EXPECT_EQ(identityCheckDigit("A12345678"), '9');
    // The result is the zero byte, not the character '0', when no check digit can be worked out.
    EXPECT_EQ(identityCheckDigit("A1234567"), 0);
    EXPECT_EQ(identityCheckDigit("?12345678"), 0);
}

}  // namespace
}  // namespace go::data
