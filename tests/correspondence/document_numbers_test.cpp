// The year of a date and the numbering rules of both registers over saved rows, and the sender
// categories as the association's kind and name set them up.
#include "correspondence/document_numbers.h"

#include <gtest/gtest.h>

#include "correspondence/sender_categories.h"
#include "tests/support/big5.h"

using namespace go::correspondence;
using go::testing_support::big5;

// A two-digit year is stored with a leading blank, which yearOf drops, so " 99/12/31" gives 99. An
// empty date gives an empty year, and text without a slash is taken whole.
TEST(DocumentYear, IsTheTextBeforeTheFirstSlashWithoutBlanks) {
    const struct {
        const char* date;
        const char* year;
    } cases[] = {{" 99/12/31", "99"}, {"100/01/01", "100"}, {"   /  /  ", ""}, {"114", "114"}};
    for (const auto& c : cases) EXPECT_EQ(yearOf(c.date), c.year) << c.date;
    EXPECT_TRUE(sameYear(" 99/01/01", " 99/12/31"));
    EXPECT_FALSE(sameYear(" 99/12/31", "100/01/01"));
}

// The next number is one above the highest in the same category and year, or 0001 if there is
// none. For category 1, year 114 holds 0001 and gives 0002, while year 113 holds 0040 and gives
// 0041. Category 3 has no rows and starts at 0001.
TEST(DocumentNumbers, IncomingCountsPerCategoryAndYear) {
    const std::vector<DocumentKey> keys = {{1, "114/01/05", "0007", "2"},
                                           {2, "114/02/01", "0001", "1"},
                                           {3, "113/12/30", "0040", "1"}};
    EXPECT_EQ(nextIncomingNumber(keys, "1", "114/06/30"), "0002");
    EXPECT_EQ(nextIncomingNumber(keys, "2", "114/06/30"), "0008");
    EXPECT_EQ(nextIncomingNumber(keys, "3", "114/06/30"), "0001");
    EXPECT_EQ(nextIncomingNumber(keys, "1", "113/01/01"), "0041");
}

// In year 114 the rows 0012 and 0012-1 share one main number, so the next is 0013. The 0099
// belongs to year 113 and does not count; year 115 has no rows and starts at 0001.
TEST(DocumentNumbers, OutgoingIgnoresSubNumbersAndOtherYears) {
    const std::vector<DocumentKey> keys = {
        {1, "114/01/05", "0012", ""}, {2, "114/01/06", "0012", "1"}, {3, "113/05/01", "0099", ""}};
    EXPECT_EQ(nextOutgoingNumber(keys, "114/03/01"), "0013");
    EXPECT_EQ(nextOutgoingNumber(keys, "115/01/02"), "0001");
}

// The last argument is the record number of the row being checked, which is left out of the
// comparison. The records here are 1 and 2, so 0 leaves none out. A short "12" is compared as
// 0012, and a blank sub-number equals an empty one.
TEST(DocumentNumbers, TakenComparesNumberSubAndYearButNotTheRowItself) {
    const std::vector<DocumentKey> keys = {{1, "114/01/05", "0012", ""},
                                           {2, "114/01/06", "0012", "1"}};
    const struct {
        const char* no;
        const char* sub;
        const char* date;
        uint32_t self;
        bool taken;
    } cases[] = {
        {"12", " ", "114/09/09", 0, true},    // typed short, blank sub-number
        {"0012", "1", "114/09/09", 0, true},  // 0012-1 exists
        {"0012", "2", "114/09/09", 0, false}, {"0012", "", "113/01/01", 0, false},  // another year
        {"0012", "", "114/01/05", 1, false},  // the row itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberTaken(keys, c.no, c.sub, c.date, c.self), c.taken)
            << c.no << "-" << c.sub << " " << c.date;
}

// The options array counts from 0 while the screens count from 1, so options[5] is option 6. An
// empty sender means that the option sets the category but names no agency.
TEST(SenderCategories, FollowTheKindAndTheName) {
    const CategoryGroup usual = categoryGroupFor("01", big5("台北市藥師公會"));
    EXPECT_TRUE(usual.shown);
    EXPECT_EQ(usual.options[0].caption, "上級衛生主管機關");
    EXPECT_EQ(usual.options[0].sender, "");
    EXPECT_EQ(usual.options[5].caption, "省公會");
    EXPECT_EQ(usual.options[5].dept, 2);
    EXPECT_TRUE(usual.options[6].shown);

    const CategoryGroup chinese = categoryGroupFor("02", big5("中醫師公會台北分會"));
    EXPECT_EQ(chinese.options[5].caption, "中保會");
    EXPECT_EQ(chinese.options[5].sender, "中保會");

    // For kind 04 the first options name the insurance offices, and options 4 to 7 are hidden.
    const CategoryGroup insurance = categoryGroupFor("04", big5("保險"));
    EXPECT_EQ(insurance.options[0].caption, "勞保局");
    EXPECT_EQ(insurance.options[0].sender, "勞保局");
    EXPECT_EQ(insurance.options[1].sender, "健保局");
    for (int i = 3; i < 7; ++i) EXPECT_FALSE(insurance.options[static_cast<size_t>(i)].shown);

    // For kind 03 the whole group is hidden.
    EXPECT_FALSE(categoryGroupFor("03", big5("x")).shown);
    // A typed category digit stands for one option: 1 for option 4, 2 for option 7 and 3 for
    // option 3.
    EXPECT_EQ(optionForDigit(1), 4);
    EXPECT_EQ(optionForDigit(2), 7);
    EXPECT_EQ(optionForDigit(3), 3);
}
