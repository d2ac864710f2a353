/*
 * Checks, byte by byte, the texts exported from a member result set: a fixed-width collection
 * text, the same data as CSV, address lines, and a listing whose columns can be switched off. Each
 * test builds member rows, joins them with fee rows through setOf, and hands the cursor to an
 * export function that returns the whole output as one string. The collection exports also take
 * the category list, from which they find the code for a category name. Widths count Big5 bytes,
 * so a Chinese character takes two.
 */
#include "members/member_exports.h"

#include <gtest/gtest.h>

#include "members/member_result_set.h"
#include "tests/members/member_search_fixture.h"
#include "tests/support/files.h"
#include "tests/support/run_command.h"
#include "tests/support/status_assert.h"
#include "tests/support/temp_dir.h"

namespace go::members {
namespace {

using testing::big5;

// Values not set here, such as the joining date, the id and the pharmacy name, come from
// testing::memberRow. Years below 100 carry a leading blank, so every date set here is nine bytes
// long.
MemberRow fullMember() {
    MemberRow m = testing::memberRow(7, {"0012", "王小明"});
    MemberValues& v = m.values;
    v["birday"] = " 60/02/03";
    v["addr"] = big5("100台北市中正區重慶南路一段1號");
    v["htel"] = "(02)23111111";
    v["fax"] = "(02)23111112";
    v["idaddr"] = big5("台北市");
    v["bsep"] = big5("醫院");
    v["email"] = "wang@example.tw";
    v["cellphone"] = "0912345678";
    v["ofidno"] = "P123";
    v["ofiday"] = " 88/01/01";
    v["grad"] = big5("台大藥學");
    v["gridna"] = big5("台大");
    v["gridno"] = "5566";
    v["griday"] = " 70/06/30";
    v["passna"] = big5("考");
    v["passno"] = "77";
    v["passdy"] = " 71/01/01";
    v["bidna"] = big5("藥");
    v["bidno"] = "000123";
    v["biday"] = " 72/01/01";
    v["oname1"] = big5("理事");
    v["oname2"] = "T";
    return m;
}

xbase::Cursor setOf(const std::vector<MemberRow>& members, const std::vector<FeeRow>& fees) {
    Result<xbase::Cursor> set = buildMemberResultSet(members, fees);
    // EXPECT does not stop the function, so a failed build must not be dereferenced. The test then
    // goes on with a default cursor.
    EXPECT_TRUE(set.isOk());
    return set ? std::move(*set) : xbase::Cursor();
}

const std::vector<Category> kCategories = {{"03", big5("醫院")}, {"01", big5("開業")}};

TEST(CollectionText, ColumnsStandAtTheirPositions) {
    // Two paid years are given, and the greatest, 112, must reach the last column.
    const xbase::Cursor set = setOf({fullMember()}, {{1, "0012", "112"}, {2, "0012", " 99"}});
    const std::string text = collectionText(set, kCategories);
    // The year column ends at position 532 + 3 - 1 = 534, and CR LF makes 536.
    ASSERT_EQ(text.size(), 536u);
    EXPECT_EQ(text.substr(534), "\r\n");
    struct Field {
        size_t from, width;  // 1-based positions
        std::string bytes;
    };
    // s may not be longer than n, because the subtraction is unsigned.
    auto pad = [](std::string s, size_t n) { return s + std::string(n - s.size(), ' '); };
    const Field fields[] = {
        {1, 4, "0012"},
        {5, 12, pad(big5("王小明"), 12)},
        {17, 9, " 99/01/05"},
        {26, 9, " 60/02/03"},
        {35, 10, "A123456789"},
        {45, 50, pad(big5("100台北市中正區重慶南路一段1號"), 50)},
        {95, 20, pad("(02)23111111", 20)},
        {115, 17, pad("(02)23111112", 17)},
        {182, 30, pad(big5("仁愛藥局"), 30)},
        {212, 2, "03"},
        {214, 20, pad(big5("醫院"), 20)},
        {304, 50, pad("wang@example.tw", 50)},
        {392, 16, pad(big5("台大藥學"), 16)},
        {408, 28, pad(big5("台大"), 12) + big5("字") + pad("5566", 12) + big5("號")},
        {482, 28, pad(big5("藥"), 12) + big5("字") + pad("000123", 12) + big5("號")},
        {510, 9, " 72/01/01"},
        {519, 12, pad(big5("理事"), 12)},
        {531, 1, "T"},
        {532, 3, "112"},
    };
    // Positions count from 1 and substr from 0, hence the minus one.
    for (const Field& f : fields)
        EXPECT_EQ(text.substr(f.from - 1, f.width), f.bytes) << "at " << f.from;
}

TEST(CollectionText, NullYearAndUnknownCategory) {
    MemberRow m = fullMember();
    m.values["bsep"] = big5("藥妝");
    const std::string text = collectionText(setOf({m}, {}), kCategories);
    // A null year still fills its three bytes at position 532, so the line keeps its length.
    EXPECT_EQ(text.substr(531, 3), "   ");
    EXPECT_EQ(text.substr(211, 2), "00");
}

TEST(CollectionCsv, ReadsBackWithACsvReader) {
    MemberRow quote = testing::memberRow(2, {"0013", "李四"});
    // Quotes inside a value have to be doubled in the file for the reader to give back one pair.
    quote.values["bname"] = big5("\"好\"藥局");
    const xbase::Cursor set = setOf({fullMember(), quote}, {{1, "0012", "112"}});
    testing_support::TempDir dir;
    ASSERT_TRUE(
        testing_support::writeFile(dir.file("muntmp.csv"), collectionCsv(set, kCategories)));
    // newline='' leaves the line ends to the csv module. repr makes the leading blank of the date
    // and the empty year visible in the output.
    const std::string script =
        "import csv,sys\n"
        "rows=list(csv.reader(open(sys.argv[1],encoding='cp950',newline='')))\n"
        "print(len(rows),len(rows[0]),rows[0][0],rows[0][27])\n"
        "print(repr(rows[1][2]),rows[1][26],rows[1][27],rows[1][19])\n"
        "print(rows[2][9],repr(rows[2][27]),rows[2][26])\n";
    ASSERT_TRUE(testing_support::writeFile(dir.file("read.py"), script));
    const testing_support::CommandResult r = testing_support::runCommand(
        "/usr/bin/python3 " + dir.file("read.py") + " " + dir.file("muntmp.csv"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output,
              "3 28 會籍 繳費年度\n"
              "' 99/01/05' T 112 台大        字5566        號\n"
              "\"好\"藥局 '' F\n");
}

TEST(CollectionCsv, TextQuotedValuesBare) {
    const std::string csv = collectionCsv(setOf({fullMember()}, {}), kCategories);
    // Skips the heading line. With a single member, the rest is exactly one data line.
    const std::string line = csv.substr(csv.find("\r\n") + 2);
    EXPECT_EQ(line.substr(0, 7), "\"0012\",");
    EXPECT_NE(line.find("\" 99/01/05\""), std::string::npos);
    // The six bytes are the closing quote of the field before, the bare T, and a null year that
    // leaves nothing between its comma and CR LF.
    EXPECT_EQ(line.substr(line.size() - 6), "\",T,\r\n");
}

TEST(EmailText, LinesOf131BytesCutOnWholeCharacters) {
    MemberRow m = testing::memberRow(1, {"0012", "王小明"});
    // After the postal code: 45 bytes; byte 37 is the lead byte of 路.
    m.values["addr"] = "100" + std::string(36, 'x') + big5("路") + "1234567";
    const std::string text = emailText(setOf({m}, {}));
    // Number 4, two blanks, postal code 3, two blanks, name 40 and address 80 make 131 bytes, plus
    // CR LF.
    ASSERT_EQ(text.size(), 133u);
    EXPECT_EQ(text.substr(0, 11), "0012  100  ");
    EXPECT_EQ(text.substr(11, 40), big5("王小明") + std::string(34, ' '));
    // The address is cut at 37 bytes. 路 would take bytes 37 and 38, so it is dropped whole and 36
    // bytes remain.
    EXPECT_EQ(text.substr(51, 80), std::string(36, 'x') + std::string(44, ' '));

    // With one x less, 路 takes bytes 36 and 37 and just fits.
    m.values["addr"] = "100" + std::string(35, 'x') + big5("路") + "1234567";
    EXPECT_EQ(emailText(setOf({m}, {})).substr(51, 37), std::string(35, 'x') + big5("路"));
}

TEST(GeneralText, UntickedColumnsTakeNoBytes) {
    const xbase::Cursor set = setOf({fullMember()}, {});
    GeneralColumns none{false, false, false, false, false, false, false};
    // The number and the name, padded to 12 bytes, have no switch and remain.
    EXPECT_EQ(generalText(set, none), "0012" + big5("王小明") + "      \r\n");
    const std::string all = generalText(set, GeneralColumns{});
    EXPECT_EQ(all.size(), 4u + 12 + 9 + 16 + 24 + 30 + 50 + 37 + 9 + 2);
    // The field starts after 4 + 12 + 9 + 16 = 41 bytes and joins bidna and bidno, 12 bytes each.
    EXPECT_EQ(all.substr(41, 24),
              big5("藥") + std::string(10, ' ') + "000123" + std::string(6, ' '));
}

}  // namespace
}  // namespace go::members
