#include "platform/text/big5_text.h"
#include "platform/text/char_match.h"

#include <gtest/gtest.h>

using namespace go::text;

// 王 A4FD, 小 A470 (trail byte 'p'), 許 B35C (trail byte '\').
const std::string kWang = "\xA4\xFD";
const std::string kXiao = "\xA4\x70";
const std::string kXu = "\xB3\x5C";

TEST(Big5Text, TrimRemovesAsciiBlanksOnly) {
    EXPECT_EQ(trim("  ab c  "), "ab c");
    EXPECT_EQ(trim("\tab\t"), "\tab\t");
    EXPECT_EQ(ltrim("  a "), "a ");
    EXPECT_EQ(rtrim("  a "), "  a");
    EXPECT_EQ(trim("    "), "");
    // A full-width blank (A140) is a character, not a blank.
    EXPECT_EQ(trim("\xA1\x40"
                   "a "),
              "\xA1\x40"
              "a");
}

TEST(Big5Text, CutNeverSplitsACharacter) {
    struct Case {
        std::string in;
        size_t n;
        std::string out;
    } cases[] = {
        {kWang + kXiao, 4, kWang + kXiao},
        {kWang + kXiao, 3, kWang},
        {kWang + kXiao, 1, ""},
        {"a" + kWang, 2, "a"},
        {"a" + kWang, 3, "a" + kWang},
        {"abc", 2, "ab"},
        {"", 5, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(cut(c.in, c.n), c.out) << c.in << " " << c.n;
}

TEST(Big5Text, PaddingCountsBytes) {
    // 20 Chinese characters fill a 40-byte field.
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += kWang;
    EXPECT_EQ(padRight(twenty, 40), twenty);
    EXPECT_EQ(padRight(twenty + kWang, 40), twenty);
    EXPECT_EQ(padRight("a" + twenty, 40), "a" + twenty.substr(0, 38) + " ");
    EXPECT_EQ(padRight(kWang, 5), kWang + "   ");
    EXPECT_EQ(padLeft("99", 3), " 99");
    EXPECT_EQ(padLeft("12", 4, '0'), "0012");
    EXPECT_EQ(padLeft("123456", 4, '0'), "3456");
}

TEST(Big5Text, PrefixAndSubstringAreByteWise) {
    EXPECT_TRUE(startsWith(kWang + kXiao, kWang));
    EXPECT_EQ(kWang.size(), 2u);  // a prefix of one Chinese character is two bytes
    EXPECT_TRUE(containsBytes(kWang + kXiao, "\xFD\xA4"));
}

TEST(Big5Text, BoundarySearchSkipsMatchesInsideCharacters) {
    // "p" occurs as the trail byte of 小 and as a real letter later.
    const std::string s = kXiao + "xp";
    EXPECT_EQ(s.find('p'), 1u);
    EXPECT_EQ(findChars(s, "p"), 3u);
    // "\" inside 許 is no backslash.
    EXPECT_FALSE(containsChars(kXu + "a", "\\"));
    EXPECT_TRUE(containsChars("a" + kXu, kXu));
    // A search for 小 does not match across the boundary of two other characters.
    EXPECT_EQ(findChars("\xB3\xA4\x70", kXiao), std::string_view::npos);
    EXPECT_EQ(findChars("\xA1\xA4\x70\xA4\x70", kXiao), 3u);
    // 市垂 (A5 AB AB AB): the first byte match of 垂 is inside 市, the second is 垂 itself; a
    // search from inside a character starts at the next one.
    EXPECT_EQ(findChars("\xA5\xAB\xAB\xAB", "\xAB\xAB"), 2u);
    EXPECT_EQ(findChars("\xA5\xAB\xAB\xAB", "\xAB\xAB", 1), 2u);
    EXPECT_EQ(findChars("\xA5\xAB\xAB\xAB", "\xAB\xAB", 3), std::string_view::npos);
    EXPECT_EQ(findChars("ab", "", 1), 1u);
    EXPECT_TRUE(isBoundary(kWang + "a", 2));
    EXPECT_FALSE(isBoundary(kWang + "a", 1));
}

TEST(Big5Text, UpperCaseLeavesTwoByteCharactersAlone) {
    EXPECT_EQ(upperAscii("abc" + kXiao + "d"), "ABC" + kXiao + "D");
    EXPECT_EQ(upperAscii(kXu + "z"), kXu + "Z");
}
