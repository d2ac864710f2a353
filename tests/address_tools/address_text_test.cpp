// The text pieces of the clean-ups: replacement on whole characters and fitting into a field,
// the three postal-code forms and their moves, and the address parser's splits.

#include <gtest/gtest.h>

#include "address_tools/address_parser.h"
#include "address_tools/postal_code.h"
#include "address_tools/text_replacement.h"
#include "platform/text/big5_text.h"
#include "tests/support/big5.h"

namespace go::address_tools::test {
namespace {

using testing_support::big5;

TEST(TextReplacement, ReplacesOnWholeCharactersOnly) {
    // 丰 is A4 A5 and x北縣 is 78 A5 5F BF A4: the bytes of 台北縣 (A5 78 A5 5F BF A4) run
    // from the trail byte of 丰 to the end.
    const std::string across = big5("丰x北縣");
    ASSERT_NE(across.find(big5("台北縣")), std::string::npos);
    struct Case {
        const char* text;
        size_t count;
        const char* expected;
    };
    const Case cases[] = {
        {"台北縣板橋市文化路1號", 1, "新北市板橋市文化路1號"},
        {"台北縣三重市台北縣路2號", 2, "新北市三重市新北市路2號"},
        {"台中市北區三民路5號", 0, "台中市北區三民路5號"},
        {"丰x北縣", 0, "丰x北縣"},
    };
    for (const Case& c : cases) {
        const Replacement r = replaceChars(big5(c.text), big5("台北縣"), big5("新北市"));
        EXPECT_EQ(r.count, c.count) << c.text;
        EXPECT_EQ(r.text, big5(c.expected)) << c.text;
    }
    EXPECT_EQ(replaceChars(big5("台北"), "", "x").text, big5("台北"));
}

TEST(TextReplacement, FitsIntoTheFieldAndCutsOnAWholeCharacter) {
    struct Case {
        std::string text;
        size_t width;
        std::string expected;
        bool cut;
    };
    const Case cases[] = {
        {big5("台北市") + "   ", 8, big5("台北市") + "  ", false},
        {big5("台北市"), 6, big5("台北市"), false},
        {big5("台北市"), 5, big5("台北") + " ", true},
        {"ab" + big5("台北"), 5, "ab" + big5("台") + " ", true},
    };
    for (const Case& c : cases) {
        const Fitted f = fitToField(c.text, c.width);
        EXPECT_EQ(f.value, c.expected);
        EXPECT_EQ(f.cut, c.cut);
        EXPECT_EQ(f.value.size(), c.width);
    }
}

TEST(PostalCode, MovesEachCodeFormToTheFront) {
    struct Case {
        std::string addr;
        CodeForm form;
        std::string moved;
    };
    const Case cases[] = {
        {big5("台北市10045中正路1號"), CodeForm::FiveDigits, big5("100台北市中正路1號")},
        {big5("台北市100中正路1號"), CodeForm::ThreeDigits, big5("100台北市中正路1號")},
        {big5("台北市 100 中正路1號"), CodeForm::BlankThreeDigits, big5("100台北市中正路1號")},
        // The blank at byte 10 goes even where there was no code to move.
        {big5("台北市第3 中正路1號"), CodeForm::None, big5("台北市第3中正路1號")},
        {big5("100台北市中正路1號"), CodeForm::None, big5("100台北市中正路1號")},
        {big5("台北市099中正路"), CodeForm::None, big5("台北市099中正路")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codeForm(c.addr), c.form) << text::trim(c.addr);
        const CodeMove m = moveCode(c.addr, 50);
        EXPECT_FALSE(m.review);
        EXPECT_EQ(m.addr, text::padRight(c.moved, 50));
        EXPECT_EQ(needsReview(c.addr), c.form == CodeForm::None);
    }
}

TEST(PostalCode, ACutInsideACharacterLeavesTheAddressForReview) {
    // Byte 6 is the lead byte of a broken character whose second byte is a digit, so the cut
    // after byte 6 would split it.
    const std::string addr = "A" + big5("台北") + "\xA5" + "10045" + big5("中正路");
    ASSERT_EQ(codeForm(addr), CodeForm::FiveDigits);
    const CodeMove m = moveCode(addr, 50);
    EXPECT_TRUE(m.review);
    EXPECT_EQ(m.addr, addr);
    EXPECT_TRUE(needsReview(addr));
}

TEST(AddressParser, SplitsTheWorkedAddresses) {
    struct Case {
        const char* addr;
        const char* city;
        const char* area;
        const char* road;
        const char* no;
        const char* no1;
        const char* floor;
    };
    const Case cases[] = {
        {"100台北市中正區重慶南路一段122號", "台北市", "中正區", "重慶南路一段", "122", "", ""},
        {"100台北市中正區忠孝東路二段12之3號5樓", "台北市", "中正區", "忠孝東路二段", "12", "3",
         "5樓"},
        {"800高雄市新興區中山一路12-1號3樓305室", "高雄市", "新興區", "中山一路", "12", "1",
         "3樓305室"},
        {"100台中市北區三民路三段5號", "", "台中市", "北區三民路三段", "5", "", ""},
        {"260宜蘭縣宜蘭市中山路 3段 8巷 2弄 7號", "宜蘭縣", "宜蘭市", "中山路3段", "7", "", ""},
    };
    for (const Case& c : cases) {
        const std::optional<AddressParts> p = parseAddress(text::padRight(big5(c.addr), 50));
        ASSERT_TRUE(p) << c.addr;
        EXPECT_EQ(p->city, big5(c.city)) << c.addr;
        EXPECT_EQ(p->area, big5(c.area)) << c.addr;
        EXPECT_EQ(p->road, big5(c.road)) << c.addr;
        EXPECT_EQ(p->no, big5(c.no)) << c.addr;
        EXPECT_EQ(p->no1, big5(c.no1)) << c.addr;
        EXPECT_EQ(p->floor, big5(c.floor)) << c.addr;
        EXPECT_EQ(joinedAddress(*p).size(), p->tmp.size()) << c.addr;
        EXPECT_FALSE(needsReview(*p)) << c.addr;
        // t1 counts two bytes for every marker, the one-byte "-" included.
        const bool dash = p->tmp.find('-') != std::string::npos;
        EXPECT_EQ(partsLength(*p), p->tmp.size() + (dash ? 1 : 0)) << c.addr;
    }
    const auto lanes = parseAddress(big5("260宜蘭縣宜蘭市中山路 3段 8巷 2弄 7號"));
    ASSERT_TRUE(lanes);
    EXPECT_EQ(lanes->tmp, big5("宜蘭縣宜蘭市中山路3段8巷2弄7號"));
    EXPECT_EQ(lanes->lane, "8");
    EXPECT_EQ(lanes->alley, "2");
}

TEST(AddressParser, APostOfficeBoxGetsNoRow) {
    EXPECT_FALSE(parseAddress(big5("100台北郵政第12號信箱")));
    EXPECT_FALSE(parseAddress(big5("100台北市 信 箱 12號")));
}

TEST(AddressParser, MarkersAreFoundOnCharacterPositionsOnly) {
    // 丰垂 is A4 A5 AB AB: the bytes of 市 (A5 AB) stand across the two, but no 市 does.
    const std::string addr = "100" + big5("台北縣丰垂路5號");
    ASSERT_NE(addr.find(big5("市")), std::string::npos);
    const auto p = parseAddress(addr);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->city, big5("台北縣"));
    EXPECT_EQ(p->area, "");
    EXPECT_EQ(p->road, big5("丰垂路"));
    EXPECT_EQ(p->no, "5");
}

TEST(AddressParser, TextThatDoesNotJoinAgainGoesToReview) {
    // The text after the room is dropped, so the parts are shorter than the parsed text.
    const auto p = parseAddress(big5("100台北市中正區中山路1號2樓203室後面"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->floor, big5("2樓203室"));
    EXPECT_TRUE(needsReview(*p));
    EXPECT_LT(partsLength(*p), p->tmp.size());
}

}  // namespace
}  // namespace go::address_tools::test
