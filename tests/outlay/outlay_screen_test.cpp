// The outlay entry screen on the setup's association 03: the empty table, today's date on every
// new row in both year forms, the subject pick list of the year tmpdate and its completion, the
// hot keys, stepping in stored order and the save checks.
#include "outlay/outlay_screen.h"

#include <gtest/gtest.h>

#include "tests/outlay/outlay_fixture.h"

using namespace go;
using go::forms::Button;
using go::outlay::OutlayKey;
using go::outlay::testing::big5;
using go::outlay::testing::OutlayTest;

TEST_F(OutlayTest, AnEmptyTableLeavesOnlyAppendAndReturnAlsoAfterACancelledFirstAppend) {
    open();
    // Walks the whole button list, so a button that is wrongly enabled fails just as one of the
    // two that is wrongly disabled; the caption names the culprit.
    auto onlyAppendAndReturn = [&] {
        for (Button b : forms::allButtons())
            EXPECT_EQ(screen().enabled(b), b == Button::Append || b == Button::Return)
                << forms::captionOf(b);
    };
    onlyAppendAndReturn();
    screen().append();
    // The row being typed is not stored yet, so there is still nothing to search.
    EXPECT_FALSE(screen().enabled(Button::Search));
    screen().cancel();
    onlyAppendAndReturn();
    EXPECT_EQ(screen().focus(), "append");
}

TEST_F(OutlayTest, ANewRowAlwaysStartsWithTodayInTheFormOfItsYear) {
    // 2010 less 1911 is 99, stored with a leading blank to fill the nine bytes but shown without
    // it. 2011 gives 100, where both texts are the same.
    const struct {
        data::CalendarDate today;
        const char* stored;
        const char* shown;
        forms::DateForm form;
    } kCases[] = {
        {{2011, 3, 5}, "100/03/05", "100/03/05", forms::DateForm::ThreeDigitYear},
        {{2010, 12, 31}, " 99/12/31", "99/12/31", forms::DateForm::TwoDigitYear},
    };
    for (const auto& c : kCases) {
        // The clock is set before open() so the screen starts with the date of this case.
        clock.set(c.today);
        open();
        screen().append();
        EXPECT_EQ(screen().focus(), "date");
        EXPECT_EQ(screen().table().get("date"), c.stored);
        EXPECT_EQ(screen().shown("date"), c.shown);
        EXPECT_EQ(screen().dateForm(), c.form);
        // Not printed yet.
        for (const char* f : {"rptpage", "kindpage", "nrptpage"})
            EXPECT_EQ(text::trim(screen().table().get(f)), "0") << f;
        EXPECT_EQ(screen().table().get("rptflag"), "F");
        // Nothing carries over from the row saved before.
        screen().edit("date", c.form == forms::DateForm::TwoDigitYear ? "99/01/02" : "100/01/02");
        ASSERT_TRUE(screen().leave("date"));
        screen().edit("subject", big5("文具費"));
        ASSERT_EQ(screen().save(), forms::SaveOutcome::Saved);
        // Back in browsing after the save, the form is the three-digit one in both cases, even for
        // the row typed with two year digits.
        EXPECT_EQ(screen().dateForm(), forms::DateForm::ThreeDigitYear);
        screen().append();
        EXPECT_EQ(screen().table().get("date"), c.stored);
        screen().cancel();
        // Drops this screen before the next case opens another one. The row saved here stays in
        // the table, so the second case does not start empty.
        parts.reset();
    }
}

TEST_F(OutlayTest, ThePickListOffersTheSubjectsOfTheYearOfTheLastValidDate) {
    subjects("100", {"文具費", "郵電費"});
    subjects("101", {"房租", "文具用品"});
    // The year is three bytes wide, hence the blank before 99.
    subjects(" 99", {"雜支"});
    open();
    // No date has been typed yet: the 100 comes from the clock's 2011.
    EXPECT_EQ(run.tmpdate, "100");
    screen().append();
    screen().focusEntered("subject");
    EXPECT_TRUE(screen().pickList().shown());
    EXPECT_EQ(pickEntries(screen().pickList()), (std::vector<std::string>{"文具費", "郵電費"}));
    EXPECT_EQ(screen().pickList().highlighted(), 0);

    screen().focusEntered("date");
    EXPECT_FALSE(screen().pickList().shown());
    screen().edit("date", "101/01/05");
    ASSERT_TRUE(screen().leave("date"));
    EXPECT_EQ(run.tmpdate, "101");
    // Leaving the date has already refilled the list for 101; the subject field need not be
    // entered first.
    EXPECT_EQ(pickEntries(screen().pickList()), (std::vector<std::string>{"房租", "文具用品"}));

    // A valid date in a year without subjects is accepted and gives an empty list, not the list of
    // the year before.
    screen().edit("date", "102/01/05");
    ASSERT_TRUE(screen().leave("date"));
    screen().focusEntered("subject");
    EXPECT_TRUE(screen().pickList().entries().empty());

    // An invalid date is refused and leaves tmpdate alone.
    screen().edit("date", "101/02/30");
    // February has no 30th. Had the refused date been taken over, tmpdate would read 101 and not
    // the 102 of the last valid one.
    EXPECT_FALSE(screen().leave("date"));
    EXPECT_EQ(run.tmpdate, "102");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "[ 101/02/30 ]日期錯誤，請重新輸入");
}

TEST_F(OutlayTest, EnterCompletesATypedBeginningToTheFirstSubjectThatBeginsWithIt) {
    subjects("100", {"郵電費", "文具費", "文具用品"});
    // "文具" begins both the second and the third subject and takes the second, which comes first in
    // the list; "文具用" fits the third alone. A text no subject begins with stays as typed, and an
    // empty field is not filled with the first subject.
    const struct {
        const char* typed;
        OutlayKey key;
        const char* result;
    } kCases[] = {
        {"文具", OutlayKey::Enter, "文具費"}, {"文具用", OutlayKey::Tab, "文具用品"},
        {"郵", OutlayKey::Down, "郵電費"},    {"交通費", OutlayKey::Enter, "交通費"},
        {"", OutlayKey::Enter, ""},
    };
    open();
    for (const auto& c : kCases) {
        screen().append();
        screen().focusEntered("subject");
        screen().edit("subject", big5(c.typed));
        // Follows edit() so that the list has caught up with the typed text when the key completes
        // it.
        screen().subjectTyped();
        screen().key("subject", c.key);
        EXPECT_EQ(shownText("subject"), c.result) << c.typed;
        EXPECT_FALSE(screen().pickList().shown());
        // Discards the unsaved row, leaving the next case to start from a new append.
        screen().cancel();
    }
}

TEST_F(OutlayTest, ClickingASubjectTakesItAndMovesToTheSummary) {
    subjects("100", {"郵電費", "文具費"});
    open();
    screen().append();
    screen().focusEntered("subject");
    // Indexes count from 0, so 1 is the second subject.
    screen().pickSubject(1);
    EXPECT_EQ(shownText("subject"), "文具費");
    EXPECT_EQ(screen().focus(), "detail");
    EXPECT_FALSE(screen().pickList().shown());
}

TEST_F(OutlayTest, HotKeysReplaceTheSummaryAndMoveToTheAmount) {
    // F2 to F7 recall these texts in order: F4 the third, F7 the sixth. The empty fourth belongs
    // to F5 and clears the summary when pressed.
    hotKeys({"郵票", "影印", "茶水", "", "車資", "餐費"});
    open();
    screen().append();
    // Text already in the field shows that a hot key replaces it and does not append to it.
    screen().edit("detail", big5("原有文字"));
    screen().key("detail", OutlayKey::F4);
    EXPECT_EQ(shownText("detail"), "茶水");
    EXPECT_EQ(screen().focus(), "out");
    // The field is passed by name, so the key works on the summary although the focus has moved to
    // the amount.
    screen().key("detail", OutlayKey::F5);
    EXPECT_EQ(shownText("detail"), "");
    screen().key("detail", OutlayKey::F7);
    EXPECT_EQ(shownText("detail"), "餐費");
    // Not in the subject field.
    screen().key("subject", OutlayKey::F2);
    EXPECT_EQ(shownText("subject"), "");
}

TEST_F(OutlayTest, StepsInTheOrderOfEntryNotByDate) {
    // The dates run February, March, January; stepping by date would begin with 丙.
    payments({{"100/02/10", "文具費", "甲", 100},
              {"100/03/01", "郵電費", "乙", 200},
              {"100/01/20", "房租", "丙", 300}});
    open();
    std::vector<std::string> seen{shownText("detail")};
    // Three steps over three rows: the third finds no further row and stays on 丙.
    for (int i = 0; i < 3; ++i) {
        screen().next();
        seen.push_back(shownText("detail"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"甲", "乙", "丙", "丙"}));
    // The amount shows its digits, not the blanks that right-align them in the table.
    EXPECT_EQ(screen().shown("out"), "300");
}

TEST_F(OutlayTest, AmountsShowSeparatorsWhileBrowsingAndStopAtSevenDigits) {
    payments({{"100/02/10", "文具費", "甲", 1234567}});
    open();
    EXPECT_EQ(screen().shown("out"), "1,234,567");
    screen().modify();
    EXPECT_EQ(screen().shown("out"), "1234567");  // plain digits while editing
    // Eight digits, one more than the field takes. The refusal keeps the focus there and names the
    // limit, while 9999999 itself is accepted.
    screen().edit("out", "12345678");
    EXPECT_FALSE(screen().leave("out"));
    EXPECT_EQ(screen().focus(), "out");
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_NE(dialogs.messages().back().text.find("9,999,999"), std::string::npos);
    screen().edit("out", "9999999");
    EXPECT_TRUE(screen().leave("out"));
}

TEST_F(OutlayTest, SaveRefusesADateWithoutDigitsOrABlankSubject) {
    // Each case leaves one field blank and fills the other, so the message and the focus can be
    // tied to a single check.
    const struct {
        const char* date;
        const char* subject;
        const char* message;
        const char* focus;
    } kCases[] = {{"   /  /  ", "文具費", "[ 日期 ]空白,請重新輸入!", "date"},
                  {"100/03/05", "", "[ 會計科目 ]空白,請重新輸入!", "subject"}};
    open();
    for (const auto& c : kCases) {
        // Forgets the message of the case before, so the count of one below belongs to this save.
        dialogs.clear();
        screen().append();
        screen().edit("date", c.date);
        screen().edit("subject", big5(c.subject));
        EXPECT_EQ(screen().save(), forms::SaveOutcome::Refused);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, c.message);
        EXPECT_EQ(dialogs.messages()[0].caption, "注意");
        EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Exclamation);
        EXPECT_EQ(screen().focus(), c.focus);
        screen().cancel();
    }
    // Neither the refused saves nor the cancelled rows may leave a record behind.
    EXPECT_TRUE(screen().table().isEmpty());
}

TEST_F(OutlayTest, ModifyPutsTheFocusInTheSummary) {
    payments({{"100/02/10", "文具費", "甲", 100}});
    open();
    screen().modify();
    // Unlike a new row, which starts in the date field.
    EXPECT_EQ(screen().focus(), "detail");
    EXPECT_EQ(screen().dateForm(), forms::DateForm::ThreeDigitYear);
}
