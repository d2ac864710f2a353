// The shared rules of the member tables: numbers, fee years, the result set, categories.
#include <gtest/gtest.h>

#include "member_test_rows.h"
#include "members/business_categories.h"
#include "members/fee_years.h"
#include "members/member_numbers.h"
#include "members/member_result_set.h"
#include "memory_member_store.h"
#include "platform/text/big5_text.h"
#include "tests/support/status_assert.h"

using namespace go;
using namespace go::members;
using go::members::testing::big5;
using go::testing_support::MemoryTable;

// Surrounding blanks are dropped, short numbers are filled with zeros on the left, and a longer
// one keeps its last four digits, so "12345" becomes "2345".
TEST(MemberNumbers, FormedWithLeadingZeros) {
    const struct {
        const char* typed;
        const char* formed;
    } kCases[] = {
        {"7", "0007"}, {"12", "0012"}, {" 7 ", "0007"}, {"0120", "0120"}, {"12345", "2345"}};
    for (const auto& c : kCases) EXPECT_EQ(formMembershipNumber(c.typed), c.formed) << c.typed;
}

TEST(MemberNumbers, NextNumberAndNumbersInUse) {
    EXPECT_EQ(nextMembershipNumber({}), "0001");
    // Entered out of order: the greatest number counts, not the last row.
    const std::vector<NumberRow> rows = {{1, "0003"}, {2, "0109"}, {3, "0050"}, {4, "0015"}};
    // The greatest number is 0109, so the next is 0110. The last row would have given 0016, and
    // the row count 0005.
    EXPECT_EQ(nextMembershipNumber(rows), "0110");

    const struct {
        const char* number;
        // Record number of the row being edited, which may keep its own number. 0 stands for a new
        // row and matches none of the records above.
        uint32_t except;
        bool inUse;
    } kCases[] = {
        {"0015", 0, true},   // a new row may not take the number of row 4 (withdrawn or not)
        {"0015", 4, false},  // row 4 itself keeps its number
        {"0015", 2, true},   // another row being edited may not
        {"0016", 0, false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(numberInUse(rows, c.number, c.except), c.inUse) << c.number << " " << c.except;
}

TEST(FeeYears, RecordingIsIdempotentAndLastYearIsTheGreatest) {
    MemoryTable members({go::members::testing::member("0012", "王小明")});
    go::members::testing::MemoryMemberStore store(members);
    const struct {
        const char* typed;
        bool writes;
    } kCases[] = {{"99", true}, {" 99", false}, {"99 ", false}, {"100", true}, {"100", false}};
    // The cases share one store and run in order: the first "99" writes a row, and the next two
    // find that row although their blanks differ.
    for (const auto& c : kCases) {
        Result<uint32_t> r = recordPaidYear(store, "0012", c.typed);
        ASSERT_TRUE(r.isOk()) << c.typed;
        // A repeated year is a success with the value 0, not an error, so callers must look at the
        // value to learn whether a row was written.
        EXPECT_EQ(*r != 0, c.writes) << c.typed;
    }
    ASSERT_EQ(store.feeRows().size(), 2u);
    EXPECT_EQ(store.feeRows()[0].year, " 99");  // right-aligned in three bytes

    const std::vector<FeeYear> years = feeYearsOf(store.feeRows(), "0012");
    ASSERT_EQ(years.size(), 2u);
    EXPECT_EQ(years[0].year, "100");  // greatest first: "100" > " 99" as text
    EXPECT_EQ(years[1].year, " 99");
    // Years are compared as text, which works only because of the right alignment: a blank sorts
    // below "1", whereas an unpadded "99" would sort above "100".
    EXPECT_EQ(lastPaidYears(store.feeRows()).at("0012"), "100");

    EXPECT_FALSE(recordPaidYear(store, "0012", "  ").isOk());
    // years[0] is the row of "100". Once it is gone, the last paid year falls back to " 99".
    ASSERT_TRUE(removePaidYear(store, years[0].recno).isOk());
    EXPECT_EQ(lastPaidYears(store.feeRows()).at("0012"), " 99");
    EXPECT_EQ(removePaidYear(store, years[0].recno).code(), StatusCode::NotFound);
}

TEST(MemberResultSet, ColumnsInOrderAndNullYearWithoutFees) {
    // The 31 member fields come first, then rec and year, which the result set adds. The
    // comparison covers order as well as names.
    const std::vector<std::string> expected = {
        "indx",   "name",   "inday",  "birday", "id",     "addr",      "htel",   "fax",    "idaddr",
        "bname",  "bsep",   "baddr",  "otel",   "email",  "cellphone", "ofidno", "ofiday", "grad",
        "gridna", "gridno", "griday", "passna", "passno", "passdy",    "bidna",  "bidno",  "biday",
        "mem1",   "oname1", "oname2", "grad1",  "rec",    "year"};
    std::vector<std::string> names;
    for (const auto& c : memberResultColumns()) names.push_back(c.name);
    EXPECT_EQ(names, expected);

    std::vector<MemberRow> rows = {{3, {{"indx", "0012"}, {"name", big5("王小明")}}},
                                   {7, {{"indx", "0013"}, {"name", big5("李四")}}}};
    // Number 0012 has two fee rows and 0099 has no member, yet the set below has two rows: one for
    // each member, neither multiplied nor added to by fees.
    const std::vector<FeeRow> fees = {{1, "0012", " 99"}, {2, "0012", "100"}, {3, "0099", "101"}};
    Result<xbase::Cursor> built = buildMemberResultSet(rows, fees);
    GO_ASSERT_OK(built);
    xbase::Cursor& set = *built;
    EXPECT_EQ(set.name(), "temptst");
    ASSERT_EQ(set.rowCount(), 2u);
    set.goTop();
    EXPECT_EQ(*set.text("year"), "100");
    // rec carries the record number of the member row (3 and 7), not the position in the set.
    EXPECT_EQ(*set.number("rec"), 3);
    EXPECT_EQ(*set.text("indx"), "0012");
    set.skip(1);
    // A member without fee rows gets a null year, not a blank text, so readers have to test for
    // null first.
    EXPECT_TRUE(set.isNull("year"));
    EXPECT_EQ(*set.number("rec"), 7);
}

TEST(BusinessCategories, TableLookupAndFixedMapping) {
    // Names are padded to 20 bytes as in a fixed-width field, and one name is the beginning of
    // another, so a plain prefix match could confuse 06 with 09.
    const std::vector<Category> rows = {{"06", text::padRight(big5("醫院"), 20)},
                                        {"09", text::padRight(big5("醫院一"), 20)},
                                        {"01", text::padRight(big5("開業"), 20)}};
    const struct {
        const char* category;
        const char* code;
    } kLookups[] = {
        {"醫院", "06"}, {"醫院一", "09"}, {"醫院一  ", "09"}, {"藥廠", "00"}, {"", "06"}};
    // Trailing blanks in the category do not matter here, and a name that is not in the table
    // gives "00".
    for (const auto& c : kLookups)
        EXPECT_EQ(bsepNoChk(rows, big5(c.category)), c.code) << c.category;

    const struct {
        const char* category;
        const char* code;
    } kFixed[] = {{"開業健保", "02"},      {"開業", "01"}, {"其它", "15"},
                  {"中藥局.中醫院", "10"}, {"開業 ", ""},  {"藥局", ""}};
    // This mapping takes no rows, so 開業健保 has a code although the table above lacks it. It is also
    // stricter: one trailing blank after 開業 is enough to miss.
    for (const auto& c : kFixed)
        EXPECT_EQ(standardCategoryCode(big5(c.category)), c.code) << c.category;

    // The names come back sorted by code, 01, 06, 09, whatever the row order, still with their
    // padding, hence the trim.
    const std::vector<std::string> byCode = categoryNamesByCode(rows);
    ASSERT_EQ(byCode.size(), 3u);
    EXPECT_EQ(text::trim(byCode[0]), big5("開業"));
    EXPECT_EQ(text::trim(byCode[2]), big5("醫院一"));
}
