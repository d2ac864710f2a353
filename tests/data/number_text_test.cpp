/*
 * Tests the forming of fixed-width digit text and the reading of such text as a number.
 */
#include "data/number_text.h"

#include <gtest/gtest.h>

using namespace go::data;

TEST(NumberText, FormsFixedWidthNumbers) {
    struct Case {
        const char* typed;
        size_t width;
        const char* stored;
    } cases[] = {
        {"7", 4, "0007"},          {"12", 4, "0012"},
        {" 12 ", 4, "0012"},       {"0012", 4, "0012"},
        {"12345", 4, "2345"},      {"", 4, "0000"},
        {"123", 10, "0000000123"}, {"  9876543210", 10, "9876543210"},
    };
    // Outer blanks go first, then zeros fill the left. Text that is too long keeps its last
    // digits, so 12345 at width 4 becomes 2345.
    for (const auto& c : cases) EXPECT_EQ(formNumber(c.typed, c.width), c.stored) << c.typed;
    EXPECT_EQ(formMemberNumber("7"), "0007");
    EXPECT_EQ(formReceiptNumber("5"), "0000000005");
}

TEST(NumberText, NumericValue) {
    EXPECT_EQ(numberValue("0109"), 109);
    EXPECT_EQ(numberValue(" 99"), 99);
    // -1 stands for blank text and for text with a letter in it.
    EXPECT_EQ(numberValue("    "), -1);
    EXPECT_EQ(numberValue("12a4"), -1);
}
