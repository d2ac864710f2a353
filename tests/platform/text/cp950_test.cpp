#include "platform/text/cp950.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace go::text;

namespace {

std::string code(unsigned lead, unsigned trail) {
    return std::string{static_cast<char>(lead), static_cast<char>(trail)};
}

bool isDuplicate(unsigned c) {
    return std::find(kDuplicateCodes.begin(), kDuplicateCodes.end(), c) != kDuplicateCodes.end();
}

}  // namespace

// Every lead and trail byte of the valid ranges: decodes to one character and encodes back to
// itself, but for the ten duplicates and the 62 unmapped codes.
TEST(Cp950, EveryDoubleByteCodeRoundTripsButTheNamedExceptions) {
    int checked = 0;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail > 0x7E && trail < 0xA1) continue;
            const unsigned c = lead << 8 | trail;
            const std::string bytes = code(lead, trail);
            const std::u16string u = decode(bytes);
            SCOPED_TRACE(testing::Message() << std::hex << c);
            if (isUnmappedCode(static_cast<uint16_t>(c))) {
                EXPECT_EQ(u, u"\uFFFD");
                EXPECT_FALSE(roundTrips(bytes));
                continue;
            }
            ASSERT_EQ(u.size(), 1u);
            ASSERT_NE(u[0], u'\uFFFD');
            bool lossless = false;
            const std::string back = encode(u, &lossless);
            EXPECT_TRUE(lossless);
            if (isDuplicate(c)) {
                EXPECT_NE(back, bytes);
                ASSERT_EQ(back.size(), 2u);
                EXPECT_EQ(decode(back), u);  // the other code shows the same character
            } else {
                EXPECT_EQ(back, bytes);
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, 126 * 157 - 62);
}

TEST(Cp950, UserDefinedRangesMapToPrivateUseArea) {
    for (const auto& [lead, trail] : {std::pair{0xFAu, 0x40u}, {0x8Eu, 0xA1u}, {0xC6u, 0xA1u}}) {
        std::u16string u = decode(code(lead, trail));
        ASSERT_EQ(u.size(), 1u);
        EXPECT_GE(u[0], 0xE000);
        EXPECT_LE(u[0], 0xF8FF);
    }
}

TEST(Cp950, KnownCharactersAndMixedText) {
    EXPECT_EQ(decodeToUtf8("\xB9\xCF\xC0\xC9"
                           "1.jpg"),
              "圖檔1.jpg");
    EXPECT_EQ(encodeFromUtf8("許功蓋"), "\xB3\x5C\xA5\x5C\xBB\x5C");
    EXPECT_EQ(encodeFromUtf8("王小明 abc"), "\xA4\xFD\xA4\x70\xA9\xFA abc");
}

TEST(Cp950, UndecodableBytesShowAsReplacement) {
    struct Case {
        std::string bytes;
        std::u16string shown;
    } cases[] = {
        {"\xA4", u"\uFFFD"},  // a lead byte with nothing after it
        {"a\xA4", u"a\uFFFD"},
        {"\xA4 b", u"\uFFFD b"},  // a lead byte before a byte no trail can be
        {"\xA4\x7F", u"\uFFFD\x7F"},
        {"\xA3\xC0", u"\uFFFD"},             // unmapped code
        {std::string("x\x1Ay"), u"x\x1Ay"},  // a real control character stays itself
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.shown) << c.bytes;
}

// The converter gives the single bytes 0x80 and 0xFF characters of their own; they come back.
TEST(Cp950, SingleBytesOutsideAsciiRoundTrip) {
    for (const char* b : {"\x80", "\xFF"}) EXPECT_TRUE(roundTrips(b)) << int(b[0]);
}

TEST(Cp950, CharactersWithoutACodeAreReportedLost) {
    bool lossless = true;
    EXPECT_EQ(encode(u"a\u00E9b", &lossless), "a?b");
    EXPECT_FALSE(lossless);
    EXPECT_EQ(encodeFromUtf8("😀x", &lossless), "?x");
    EXPECT_FALSE(lossless);
}

TEST(Cp950, ShownTextKeepsOriginalBytesUntilEdited) {
    // A value with an undecodable tail and a duplicate code: both would change if re-encoded.
    const std::string stored = "\xA2\xCC\xA4\xFD\xA4";
    ShownText t(stored);
    EXPECT_EQ(t.bytesFor(t.shown()), stored);
    bool lossless = false;
    EXPECT_EQ(t.bytesFor(u"王", &lossless), "\xA4\xFD");
    EXPECT_TRUE(lossless);
}
