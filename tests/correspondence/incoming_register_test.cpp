// The incoming register over a real table: numbering per category and year with the number
// memory, the sender options and the category digit, the kind list, the checks on save.
#include <gtest/gtest.h>

#include "register_fixture.h"

using namespace go;
using namespace go::correspondence;
using go::correspondence::testing::big5;
using go::forms::Button;
using go::forms::Mode;
using Fixture = go::correspondence::testing::Register;

namespace {

// Fields come back padded with blanks to their full width, so the text is trimmed before it is
// compared.
std::string sender(Fixture& r) {
    return text::trim(r.value("name"));
}

}  // namespace

// New rows are dated 114/06/30. The 0009 is in category 2 and the 0050 is in year 113, so neither
// counts for category 1 in year 114, and the first number is 0001.
TEST(IncomingRegister, FirstRowOfAYearInACategoryStartsAtOneWhateverOtherCategoriesHold) {
    Fixture r(Register::Incoming);
    r.addRow({{"date", "114/01/02"}, {"no", "0009"}, {"dept", "2"}, {"name", big5("全聯會")}});
    r.addRow({{"date", "113/12/30"}, {"no", "0050"}, {"dept", "1"}, {"name", big5("衛生局")}});
    r.screen().append();
    EXPECT_EQ(r.value("date"), "114/06/30");
    EXPECT_EQ(r.value("no"), "0001");
    EXPECT_EQ(text::trim(r.value("dept")), "1");
    EXPECT_EQ(r.value("content"), std::string(130, ' '));
    // Option 4 fills in 衛生局; without a sender the save would be refused. The saved 0001 then makes
    // the next number 0002.
    r.screen().pickOption(4);
    EXPECT_EQ(r.screen().save(), forms::SaveOutcome::Saved);

    r.screen().append();
    EXPECT_EQ(r.value("no"), "0002");
}

// Category 2 already has 0004 and therefore offers 0005. Option 7 belongs to the same category and
// keeps that number, and going back to category 1 gives the 0001 offered at first.
TEST(IncomingRegister, SwitchingCategoryAndBackGivesTheFirstNumberAgain) {
    Fixture r(Register::Incoming);
    r.addRow({{"date", "114/03/01"}, {"no", "0004"}, {"dept", "2"}, {"name", big5("全聯會")}});
    r.screen().append();
    ASSERT_EQ(r.value("no"), "0001");
    r.screen().pickOption(2);
    EXPECT_EQ(r.value("no"), "0005");
    r.screen().pickOption(7);  // also category 2
    EXPECT_EQ(r.value("no"), "0005");
    r.screen().pickOption(1);
    EXPECT_EQ(r.value("no"), "0001");
    // Option 1 names no agency, so the focus goes to the sender field for typing.
    EXPECT_EQ(r.screen().focus(), "name");
}

// Category 1 already goes up to 0007, so a fresh count would give 0008. Coming back by option 5
// must restore the row's own 0003 instead. Category 3 is empty and offers 0001 in between.
TEST(IncomingRegister, AModifiedRowReturningToItsCategoryKeepsItsNumber) {
    Fixture r(Register::Incoming);
    r.addRow({{"date", "114/03/01"}, {"no", "0003"}, {"dept", "1"}, {"name", big5("衛生局")}});
    r.addRow({{"date", "114/03/02"}, {"no", "0007"}, {"dept", "1"}, {"name", big5("衛生局")}});
    r.screen().first();
    r.screen().modify();
    EXPECT_EQ(r.screen().focus(), "content");
    r.screen().pickOption(3);
    EXPECT_EQ(r.value("no"), "0001");
    r.screen().pickOption(5);
    EXPECT_EQ(r.value("no"), "0003");
}

// The number is not counted again when the date moves to year 113. A fresh count there would give
// 0003, but the number remembered for category 1 is still 0001.
TEST(IncomingRegister, ADateChangedAfterTheNumberKeepsItUntilTheNextOptionPick) {
    Fixture r(Register::Incoming);
    r.addRow({{"date", "113/05/01"}, {"no", "0001"}, {"dept", "1"}, {"name", big5("衛生局")}});
    r.addRow({{"date", "113/05/02"}, {"no", "0002"}, {"dept", "1"}, {"name", big5("衛生局")}});
    r.screen().append();
    ASSERT_EQ(r.value("no"), "0001");
    ASSERT_TRUE(r.type("date", "113/06/01"));
    EXPECT_EQ(r.value("no"), "0001");
    r.screen().pickOption(2);
    r.screen().pickOption(4);  // back to category 1: the memory holds 0001 of another year
    EXPECT_EQ(r.value("no"), "0001");
    // A typed 3 is filled up to 0003, which is free in category 1 of year 113, so the save goes
    // through.
    ASSERT_TRUE(r.type("no", "3"));
    EXPECT_EQ(r.value("no"), "0003");
    EXPECT_EQ(r.screen().save(), forms::SaveOutcome::Saved);
}

// 0001 is free in year 114 when it is offered but taken in year 113, where the new date puts the
// row. Nothing is checked when the date changes, so the save has to catch it.
TEST(IncomingRegister, SaveRechecksTheNumberAfterTheDateMovedItIntoATakenYear) {
    Fixture r(Register::Incoming);
    r.addRow({{"date", "113/05/01"}, {"no", "0001"}, {"dept", "1"}, {"name", big5("衛生局")}});
    r.screen().append();
    ASSERT_EQ(r.value("no"), "0001");
    // The sender is filled in first, so that the repeated number is the one reason left for a
    // refusal.
    r.screen().pickOption(4);
    ASSERT_TRUE(r.type("date", "113/06/01"));
    EXPECT_EQ(r.screen().save(), forms::SaveOutcome::Refused);
    EXPECT_EQ(r.screen().mode(), Mode::Edit);
    EXPECT_EQ(r.messageTexts().back(), "＊　收文字號[ 0001 ]重複 ! ! !　＊");
    EXPECT_EQ(r.value("no"), "    ");
    EXPECT_EQ(r.screen().focus(), "no");
    // The refused row was not added; the table still has its one record.
    EXPECT_EQ(r.handle().count(), 1u);
}

// The typed 12 is compared as 0012, yet the message shows it as typed. The field is then emptied
// and takes the focus again.
TEST(IncomingRegister, TwelveTypedWhere0012ExistsIsRefusedShowingWhatWasTyped) {
    Fixture r(Register::Incoming);
    r.addRow({{"date", "114/02/01"}, {"no", "0012"}, {"dept", "1"}, {"name", big5("衛生局")}});
    r.addRow({{"date", "114/02/01"}, {"no", "0013"}, {"dept", "2"}, {"name", big5("全聯會")}});
    r.screen().append();
    EXPECT_FALSE(r.type("no", "12"));
    ASSERT_EQ(r.dialogs.messages().size(), 1u);
    const ui::Message m = r.dialogs.messages().front();
    EXPECT_EQ(m.text, "＊　收文字號[ 12 ]重複 ! ! !　＊");
    EXPECT_EQ(m.caption, "注意");
    EXPECT_EQ(m.icon, ui::Icon::Exclamation);
    EXPECT_EQ(r.value("no"), "    ");
    EXPECT_EQ(r.screen().focus(), "no");
    // 13 is taken only in category 2.
    EXPECT_TRUE(r.type("no", "13"));
    EXPECT_EQ(r.value("no"), "0013");
}

// Each option sets both the category and the sender. Options 1 to 3 clear the sender, and options
// 4 to 7 write an agency name.
TEST(IncomingRegister, SenderOptionsSetCategoryAndSender) {
    const struct {
        int option;
        const char* dept;
        const char* sender;
    } cases[] = {{1, "1", ""},       {2, "2", ""},       {3, "3", ""},      {4, "1", "衛生局"},
                 {5, "1", "健保局"}, {6, "2", "省公會"}, {7, "2", "全聯會"}};
    Fixture r(Register::Incoming);
    r.screen().append();
    for (const auto& c : cases) {
        // Some other sender is put in first, so an option that should clear the field cannot pass
        // merely because it was empty.
        r.screen().edit("name", big5("某機關"));
        r.screen().pickOption(c.option);
        EXPECT_EQ(text::trim(r.value("dept")), c.dept) << c.option;
        EXPECT_EQ(sender(r), big5(c.sender)) << c.option;
        // The mark ends on the option numbered like the category: after option 4, which is
        // category 1, option 1 is the chosen one.
        EXPECT_EQ(r.screen().chosenOption(), std::stoi(c.dept)) << c.option;
    }
}

// Refused characters leave the 1 that a new row starts with. An accepted digit changes the sender
// only when the field is left: 2 then acts as option 7 and 3 as option 3, which clears the sender.
TEST(IncomingRegister, CategoryDigitRefusesZeroAndAboveThreeAndActsAsAnOptionWhenLeft) {
    Fixture r(Register::Incoming);
    r.screen().append();
    r.screen().focusEntered("dept");
    for (const char* refused : {"4", "0", "9", "a"}) {
        r.screen().typeCategoryDigit(refused);
        EXPECT_EQ(text::trim(r.value("dept")), "1") << refused;
    }
    r.screen().typeCategoryDigit("2");
    EXPECT_TRUE(r.screen().leave("dept"));
    EXPECT_EQ(text::trim(r.value("dept")), "2");
    EXPECT_EQ(sender(r), big5("全聯會"));
    r.screen().focusEntered("dept");
    r.screen().typeCategoryDigit("3");
    EXPECT_TRUE(r.screen().leave("dept"));
    EXPECT_EQ(sender(r), "");
}

// Entering the empty kind field shows the list and fills in 普通. Picking an entry, pressing Enter
// and entering another field each hide it again.
TEST(IncomingRegister, KindListFillsTheUsualKindAndHidesOnPickEnterAndOtherFields) {
    Fixture r(Register::Incoming);
    r.screen().append();
    EXPECT_FALSE(r.screen().kindListVisible());
    r.screen().focusEntered("kind");
    EXPECT_TRUE(r.screen().kindListVisible());
    EXPECT_EQ(text::trim(r.value("kind")), big5("普通"));
    // The list counts from 0, so 2 is the third kind.
    r.screen().pickKind(2);
    EXPECT_EQ(text::trim(r.value("kind")), big5("最速件"));
    EXPECT_FALSE(r.screen().kindListVisible());
    EXPECT_EQ(r.screen().focus(), "content");
    r.screen().focusEntered("kind");  // not empty now: kept
    EXPECT_EQ(text::trim(r.value("kind")), big5("最速件"));
    r.screen().focusEntered("person");
    EXPECT_FALSE(r.screen().kindListVisible());
    r.screen().focusEntered("kind");
    r.screen().kindEnter();
    EXPECT_FALSE(r.screen().kindListVisible());
}

// Number and sender are both empty at first, and the message names the number alone: it is checked
// first, and the first failure ends the save.
TEST(IncomingRegister, SaveRefusesAnEmptyNumberThenAnEmptySender) {
    Fixture r(Register::Incoming);
    r.screen().append();
    r.screen().edit("no", "    ");
    r.screen().focusEntered("kind");
    ASSERT_TRUE(r.screen().kindListVisible());
    EXPECT_EQ(r.screen().save(), forms::SaveOutcome::Refused);
    // The list is hidden by the attempt to save, even though the save is refused.
    EXPECT_FALSE(r.screen().kindListVisible());
    EXPECT_EQ(r.messageTexts().back(), "收文字號空白,請重新輸入!");
    EXPECT_EQ(r.screen().focus(), "no");
    r.screen().edit("no", "0001");
    EXPECT_EQ(r.screen().save(), forms::SaveOutcome::Refused);
    EXPECT_EQ(r.messageTexts().back(), "發文機關空白,請重新輸入!");
    EXPECT_EQ(r.screen().focus(), "name");
    r.screen().pickOption(4);
    EXPECT_EQ(r.screen().save(), forms::SaveOutcome::Saved);
    EXPECT_EQ(r.screen().mode(), Mode::Browse);
    // Once the row is saved, no attachment can be added, but those it has can still be opened.
    EXPECT_FALSE(r.screen().attachEnabled());
    EXPECT_TRUE(r.screen().openEnabled());
}

// An empty table has no row to move to, find, change or delete, and nothing is being edited that
// could be saved or cancelled. Append is the way in.
TEST(IncomingRegister, OpensWithSearchAndNavigationDisabledOnAnEmptyTable) {
    Fixture r(Register::Incoming);
    for (Button b : {Button::First, Button::Prev, Button::Next, Button::Bottom, Button::Search,
                     Button::Modify, Button::Delete, Button::Save, Button::Cancel})
        EXPECT_FALSE(r.screen().enabled(b)) << forms::captionOf(b);
    EXPECT_TRUE(r.screen().enabled(Button::Append));
    EXPECT_TRUE(r.screen().openEnabled());
}

// The field holds 130 bytes. After the one-byte A, 64 two-byte characters fill bytes 2 to 129. The
// next character would need bytes 130 and 131, so it is dropped whole and a blank fills the last
// byte. No message is shown.
TEST(IncomingRegister, TheSubjectBoxKeepsItsWidthOnAWholeCharacter) {
    Fixture r(Register::Incoming);
    r.screen().append();
    std::string typed;
    for (int i = 0; i < 70; ++i) typed += big5("函");
    r.screen().edit("content", "A" + typed);
    EXPECT_TRUE(r.dialogs.messages().empty());
    EXPECT_EQ(r.value("content"), "A" + typed.substr(0, 128) + " ");
}

// The key has no effect in the date field. In the subject it shows the list and gives it the
// focus; a pick hides the list, returns the focus and writes the phrase into the field.
TEST(IncomingRegister, F5OpensThePhraseListInTextFieldsAndAPickTypesThePhrase) {
    Fixture r(Register::Incoming);
    r.screen().append();
    const std::vector<std::string>& phrases = r.screen().phraseList().phrases();
    // Must be fatal, since the first phrase is picked and read below.
    ASSERT_FALSE(phrases.empty());
    r.screen().phraseKey("date", 0);  // not a text field
    EXPECT_FALSE(r.screen().phraseList().visible());
    r.screen().phraseKey("content", 0);
    EXPECT_TRUE(r.screen().phraseList().visible());
    EXPECT_EQ(r.screen().focus(), "phrases");
    r.screen().pickPhrase(0);
    EXPECT_FALSE(r.screen().phraseList().visible());
    EXPECT_EQ(r.screen().focus(), "content");
    EXPECT_TRUE(text::startsWith(r.value("content"), text::trim(phrases[0])));
    // Putting in the phrase keeps the field at its full width of 130 bytes.
    EXPECT_EQ(r.value("content").size(), 130u);
}
