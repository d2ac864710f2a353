/*
 * Checks how typed date text is accepted or refused, which text goes back into the field, and
 * whether a range spans two years. The first test sends a table of inputs through the field check,
 * and the second compares pairs of dates. Years count from 1911, so 101 is 2012, a leap year that
 * has 02/29, while 100 is 2011 and has none.
 */
#include "forms/date_field.h"

#include <gtest/gtest.h>

using namespace go::forms;

TEST(DateField, ChecksAndNormalForms) {
    struct Case {
        const char* typed;
        // The form fixes the length of the text: nine characters for a three-digit year, eight for
        // a two-digit one.
        DateForm form;
        bool refuseBlankYear;
        bool accepted;
        const char* after;
    } cases[] = {
        {"100/02/28", DateForm::ThreeDigitYear, false, true, "100/02/28"},
        {"100/02/30", DateForm::ThreeDigitYear, false, false, "   /  /  "},
        {"101/02/29", DateForm::ThreeDigitYear, false, true, "101/02/29"},
        {"100/02/29", DateForm::ThreeDigitYear, false, false, "   /  /  "},
        {"99/12/31", DateForm::TwoDigitYear, false, true, "99/12/31"},
        {"99/02/30", DateForm::TwoDigitYear, false, false, "  /  /  "},
        {" 9/1 /05", DateForm::TwoDigitYear, false, true, " 9/01/05"},  // digits then blanks
        {"9 /01/05", DateForm::TwoDigitYear, false, true, " 9/01/05"},
        {"115/01/5 ", DateForm::ThreeDigitYear, false, true, "115/01/05"},   // typed 115/1/5
        {"1 5/01/05", DateForm::ThreeDigitYear, false, false, "   /  /  "},  // blank inside
        {"  9/ 1/ 5", DateForm::ThreeDigitYear, false, true, "  9/01/05"},
        {"   /  /  ", DateForm::ThreeDigitYear, false, true, "   /  /  "},  // separators only
        {"  /  /  ", DateForm::TwoDigitYear, true, true, "  /  /  "},
        {"   /02/03", DateForm::ThreeDigitYear, false, true, "  0/02/03"},  // year 0 on entry
        {"   /02/03", DateForm::ThreeDigitYear, true, false, "   /  /  "},  // refused on search
        {"  /02/03", DateForm::TwoDigitYear, true, false, "  /  /  "},
        {"100/00/01", DateForm::ThreeDigitYear, false, false, "   /  /  "},
        {"100/01/01", DateForm::TwoDigitYear, false, false, "  /  /  "},  // wrong width
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DateCheck r = checkDateField(c.typed, c.form, {c.refuseBlankYear});
        EXPECT_EQ(r.accepted, c.accepted);
        // An accepted date is put into one shape, with the year right-aligned by blanks and month
        // and day filled with zeros: "  9/ 1/ 5" becomes "  9/01/05". A refused one leaves just
        // the separators at the form's width.
        EXPECT_EQ(r.text, c.after);
        EXPECT_EQ(r.message.has_value(), !c.accepted);
        if (r.message) {
            // The message quotes the text as it was typed, since the returned text has already
            // been emptied.
            EXPECT_EQ(r.message->text, "[ " + std::string(c.typed) + " ]日期錯誤，請重新輸入");
            EXPECT_EQ(r.message->caption, "警告");
            EXPECT_EQ(r.message->icon, go::ui::Icon::Exclamation);
            EXPECT_EQ(r.message->buttons, go::ui::Buttons::Ok);
        }
    }
}

TEST(DateField, RangesOverTwoYears) {
    EXPECT_FALSE(crossesYears("100/01/01", "100/12/31", DateForm::ThreeDigitYear));
    // The year 99 has a leading blank here so that both ends have the three-digit width.
    EXPECT_TRUE(crossesYears(" 99/12/01", "100/01/31", DateForm::ThreeDigitYear));
    EXPECT_TRUE(crossesYears("98/12/01", "99/01/31", DateForm::TwoDigitYear));
    EXPECT_EQ(crossYearMessage().text, "年度輸入錯誤 ( 跨年度 )，請重新輸入");
    EXPECT_EQ(crossYearMessage().caption, "警告");
}
