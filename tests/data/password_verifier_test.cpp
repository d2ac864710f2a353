/*
 * Tests the weighted sum computed from a password and the eight-digit text that stores it, four
 * digits of verifier followed by four of a carried number.
 */
#include "data/password_verifier.h"

#include <gtest/gtest.h>

using namespace go::data;

TEST(PasswordVerifier, WeightsBytesFromNineDown) {
    // 'A' = 65: 65*9; "AB" = 65*9 + 66*8.
    struct Case {
        const char* typed;
        int verifier;
    } cases[] = {
        {"A", 585},
        {"AB", 585 + 528},
        {"  AB     ", 585 + 528},        // leading and trailing blanks do not count
        {"A B", 585 + 32 * 8 + 66 * 7},  // an inner blank does
        {"", 0},
        {"123456789", 49 * 9 + 50 * 8 + 51 * 7 + 52 * 6 + 53 * 5 + 54 * 4 + 55 * 3 + 56 * 2 + 57},
    };
    for (const auto& c : cases) EXPECT_EQ(passwordVerifier(c.typed), c.verifier) << c.typed;
}

TEST(PasswordVerifier, CaseMattersOnlyBeforeTheBoxUpperCases) {
    EXPECT_NE(passwordVerifier("abc"), passwordVerifier("ABC"));
}

TEST(PasswordVerifier, BytesAboveAsciiCanExceedFourDigits) {
    // Nine bytes of 255 with weights 9 down to 1 give 255 * 45 = 11475. Bytes read as signed would
    // make the sum negative.
    EXPECT_GT(passwordVerifier("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"), 9999);
}

TEST(PasswordVerifier, StoredValueHasVerifierAndCarriedNumber) {
    StoredPassword p;
    ASSERT_TRUE(parseStoredPassword("11130042", &p));
    EXPECT_EQ(p.verifier, 1113);
    EXPECT_EQ(p.carried, "0042");
    EXPECT_FALSE(parseStoredPassword("ab120000", &p));
    EXPECT_EQ(formatStoredPassword(585, "0042"), "05850042");
    // Only the last four digits of 12345 are kept and 7 is filled up to 0007, so the text stays
    // eight long.
    EXPECT_EQ(formatStoredPassword(12345, "7"), "23450007");
}
