#include "platform/text/user_characters.h"

#include <gtest/gtest.h>

#include "platform/text/cp950.h"
#include "tests/support/status_assert.h"

using namespace go;
using namespace go::text;

namespace {

// 林 AA4C, 一 A440; 堃 (U+5803) has no Big5 code.
const std::string kLin = "\xAA\x4C";
const std::string kYi = "\xA4\x40";
const std::u16string kKun = u"\u5803";

// Installs a table for one test and takes it away again, so no other test sees it.
class Installed {
public:
    explicit Installed(UserCharacters table) { installUserCharacters(std::move(table)); }
    ~Installed() { installUserCharacters({}); }
};

TEST(UserCharacters, OnlyUserDefinedCodesForCharactersWithoutACode) {
    struct Case {
        char32_t character;
        uint16_t code;
        bool taken;
    };
    UserCharacters table;
    for (const Case& c : {Case{0x5803, 0xFA40, true},    // 堃 in the first range
                          Case{0x5586, 0x8E40, true},    // 喆
                          Case{0x5CEF, 0x8140, true},    // 峯
                          Case{0x7287, 0xC6A1, true},    // 犇
                          Case{0x56FD, 0xC8FE, true},    // 国
                          Case{0x5803, 0xFA41, false},   // 堃 again
                          Case{0x4E28, 0xFA40, false},   // a code given twice
                          Case{0x4E00, 0xFA42, false},   // 一 has a code of its own
                          Case{0x4E29, 0xA440, false},   // a standard code
                          Case{0x4E29, 0xC6A0, false},   // just before a range
                          Case{0x4E29, 0xFA7F, false},   // no trail byte 0x7F
                          Case{0x20BB7, 0xFEFE, true}})  // a character beyond the BMP
        EXPECT_EQ(table.add(c.character, c.code).isOk(), c.taken) << std::hex << c.code;
    EXPECT_EQ(table.size(), 6u);
    EXPECT_EQ(table.codeOf(0x5803), uint16_t{0xFA40});
    EXPECT_EQ(table.characterOf(0xC6A1), char32_t{0x7287});
}

TEST(UserCharacters, ANameRoundTripsThroughItsCodeWithTheTableOnly) {
    const std::u16string name = u"\u6797" + kKun + u"\u4E00";  // 林堃一
    bool lossless = true;
    EXPECT_EQ(encode(name, &lossless), kLin + "?" + kYi);  // without a table 堃 has no code
    EXPECT_FALSE(lossless);

    UserCharacters table;
    GO_ASSERT_OK(table.add(0x5803, 0xFA40));
    const Installed installed(std::move(table));
    const std::string stored = encode(name, &lossless);
    EXPECT_TRUE(lossless);
    EXPECT_EQ(stored, kLin + "\xFA\x40" + kYi);
    EXPECT_EQ(decode(stored), name);
    EXPECT_EQ(decodeToUtf8(stored), "林堃一");
    EXPECT_TRUE(roundTrips(stored));
    EXPECT_TRUE(containsUserDefinedCode(stored));
    // A user-defined code the table does not map keeps its private-use character and its bytes.
    const std::string other = "\xFA\x41";
    EXPECT_EQ(encode(decode(other)), other);
    // An unedited value is written back byte for byte.
    const ShownText shown(stored);
    EXPECT_EQ(shown.bytesFor(shown.shown()), stored);
}

TEST(UserCharacters, StandardTextHoldsNoUserDefinedCode) {
    EXPECT_FALSE(containsUserDefinedCode(kLin + "a" + kYi));
    // A lead byte followed by a byte that looks like one: the pair is one standard character.
    EXPECT_FALSE(containsUserDefinedCode("\xA4\xFA\x40"));
}

}  // namespace
