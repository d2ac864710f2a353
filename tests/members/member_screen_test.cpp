// The member screen's controller: adding on both sides of 2011, number and date checks, the
// change log, withdrawal and reinstatement, fee years written at once, entry aids and 列印.
#include "members/member_screen.h"
#include "members/member_numbers.h"

#include <gtest/gtest.h>

#include <memory>

#include "member_screen_harness.h"
#include "member_test_rows.h"
#include "memory_member_store.h"
#include "platform/text/big5_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/status_assert.h"

using namespace go;
using namespace go::members;
using go::forms::Button;
using go::forms::Mode;
using go::members::testing::big5;
using go::members::testing::member;
using go::members::testing::MemoryMemberStore;
using go::members::testing::Screen;
using go::members::testing::threeMembers;
using go::testing_support::MemoryTable;

// The year 2011 is ROC year 100, when the year grew from two digits to three. In 2010 the adding
// form takes 99/12/31 and the stored date gets a leading blank, so that it is nine characters long
// like 100/01/01.
TEST(MemberScreen, AddingBeforeAndAfter2011) {
    const struct {
        data::CalendarDate today;
        const char* dateMask;
        const char* presetInday;  // what 入會日期 holds after 新增 (blank: not preset)
        const char* typed;        // a date typed in the adding form
        const char* stored;
    } kCases[] = {
        {{2010, 5, 3}, "99/99/99", "        ", "99/12/31", " 99/12/31"},
        {{2025, 6, 30}, "!99/99/99", "114/06/30", "100/01/01", "100/01/01"},
    };
    // A screen is built for each case, as the clock's date decides which mask and preset the
    // adding form uses.
    for (const auto& c : kCases) {
        Screen s(threeMembers(), c.today);
        s.screen->append();
        EXPECT_EQ(s.screen->focus(), "inday");
        EXPECT_EQ(s.screen->maskOf("inday"), c.dateMask);
        EXPECT_EQ(s.screen->shown("inday"), c.presetInday);
        // The highest number in the table is 0120, so the new member is offered 0121.
        EXPECT_EQ(s.value("indx"), "0121");  // next number over all rows, withdrawn included
        EXPECT_TRUE(s.type("birday", c.typed));
        EXPECT_TRUE(s.type("name", big5("新會員")));
        ASSERT_EQ(s.screen->save(), forms::SaveOutcome::Saved);
        EXPECT_EQ(s.value("birday"), c.stored);
        EXPECT_EQ(s.value("del_flag"), "F");
        // Once saved, the field is back to the wide mask used for browsing, whichever mask the
        // adding form had.
        EXPECT_EQ(s.screen->maskOf("inday"), "999/99/99");
        EXPECT_EQ(s.screen->focus(), "append");
    }
}

// A typed number is brought to four digits before it is looked up, so "12" meets 0012. A number in
// use is refused and the field emptied. While a member is being modified, that member's own number
// does not count as taken.
TEST(MemberScreen, MembershipNumberOnLeaving) {
    const struct {
        bool modifying;  // modifying 0012 rather than adding
        const char* typed;
        bool accepted;
        const char* after;
    } kCases[] = {
        {false, "12", false, "    "},  // 0012 is taken
        {false, "15", false, "    "},  // the withdrawn member's number too
        {false, "7", true, "0007"},   {true, "12", true, "0012"},  // its own number
        {true, "120", false, "    "},
    };
    for (const auto& c : kCases) {
        // The screen opens on the first row, 0012, which is therefore the member that modify()
        // edits.
        Screen s(threeMembers());
        if (c.modifying)
            s.screen->modify();
        else
            s.screen->append();
        EXPECT_EQ(s.type("indx", c.typed), c.accepted) << c.typed;
        EXPECT_EQ(s.value("indx"), c.after) << c.typed;
        if (!c.accepted) {
            // Also shows that one refusal raises one message and not several.
            ASSERT_EQ(s.dialogs.messages().size(), 1u);
            const ui::Message m = s.dialogs.messages().front();
            // The message shows the number in its four-digit form, not as it was typed.
            EXPECT_EQ(m.text,
                      "此會員編號[ " + formMembershipNumber(c.typed) + " ]已建立,請重新輸入");
            EXPECT_EQ(m.caption, "注意");
            EXPECT_EQ(m.icon, ui::Icon::Information);
            EXPECT_EQ(s.screen->focus(), "indx");
        }
    }
}

// The number is checked before the name: with both blank the first refusal is about the number,
// and the one about the name comes only after the number is filled in.
TEST(MemberScreen, SaveChecksNumberThenName) {
    Screen s(threeMembers());
    s.screen->append();
    // Adding has already put the next number into the field, so it has to be blanked to reach this
    // check.
    s.screen->edit("indx", "    ");
    EXPECT_EQ(s.screen->save(), forms::SaveOutcome::Refused);
    EXPECT_EQ(s.dialogs.messages().back().text, "會籍編號空白,請重新輸入!");
    EXPECT_EQ(s.screen->focus(), "indx");
    s.type("indx", "200");
    EXPECT_EQ(s.screen->save(), forms::SaveOutcome::Refused);
    EXPECT_EQ(s.dialogs.messages().back().text, "姓名空白,請重新輸入!");
    EXPECT_EQ(s.dialogs.messages().back().icon, ui::Icon::Exclamation);
    EXPECT_EQ(s.screen->focus(), "name");
    // A refused save leaves the form open for editing, and the table still has the three rows it
    // began with.
    EXPECT_EQ(s.screen->mode(), Mode::Edit);
    EXPECT_EQ(s.table.written().size(), 3u);
}

// A refused date is cleared to its empty mask, while a refused e-mail address stays in the field
// to be corrected. The year 100 is 2011, when February had 28 days.
TEST(MemberScreen, DatesAndEmailOnLeaving) {
    const struct {
        const char* field;
        const char* typed;
        bool accepted;
        const char* after;
        const char* message;  // "" when none
    } kCases[] = {
        {"inday", "100/02/30", false, "   /  /  ", "[ 100/02/30 ]日期錯誤，請重新輸入"},
        {"inday", "100/02/28", true, "100/02/28", ""},
        {"inday", " 99/12/31", true, " 99/12/31", ""},
        {"del_date", "101/02/30", false, "   /  /  ", "[ 101/02/30 ]日期錯誤，請重新輸入"},
        {"griday", "100/02/30", true, "100/02/30", ""},  // certificate dates are not checked
        {"email", "someone.example.com", false, "someone.example.com",
         "[ someone.example.com ]錯誤郵寄地址錯誤，請重新輸入"},
        {"email", "a@b.tw", true, "a@b.tw", ""},
    };
    for (const auto& c : kCases) {
        Screen s(threeMembers());
        s.screen->modify();
        EXPECT_EQ(s.type(c.field, c.typed), c.accepted) << c.field << " " << c.typed;
        // Stored values may be padded to the width of their field, so trailing blanks are dropped
        // on both sides.
        EXPECT_EQ(text::rtrim(s.value(c.field)), text::rtrim(c.after)) << c.field << " " << c.typed;
        if (*c.message) {
            ASSERT_EQ(s.dialogs.messages().size(), 1u);
            EXPECT_EQ(s.dialogs.messages()[0].text, c.message);
            EXPECT_EQ(s.dialogs.messages()[0].caption, "警告");
            EXPECT_EQ(s.screen->focus(), c.field);
        } else {
            EXPECT_TRUE(s.dialogs.messages().empty()) << c.field;
        }
    }
}

// Saving a modified member writes one log row if the practice name, address, telephone or category
// differs from before, however many of them changed. The values are what is compared: typing the
// same telephone again writes nothing, and neither does a cancelled edit.
TEST(MemberScreen, ChangeLogRule) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> edits;  // field, UTF-8 value
        bool save;
        size_t rows;
    } kCases[] = {
        {"name only", {{"name", "王大明"}}, true, 0},
        {"business name alone", {{"bname", "博愛藥局"}}, true, 1},
        {"practice address alone", {{"baddr", "台中市一路1號"}}, true, 1},
        {"category alone", {{"bsep", "醫院"}}, true, 1},
        {"practice telephone alone", {{"otel", "(04)1234"}}, true, 1},
        {"address and category", {{"baddr", "台中市一路1號"}, {"bsep", "醫院"}}, true, 1},
        {"a practice field typed back as it was", {{"otel", "(02)23456789"}}, true, 0},
        {"practice changed, then cancelled", {{"otel", "(04)1234"}}, false, 0},
    };
    for (const auto& c : kCases) {
        Screen s(threeMembers());
        s.screen->modify();
        // The table lists UTF-8 text, but the screen works on Big5, so each value is converted
        // first.
        for (const auto& [field, value] : c.edits) s.type(field, big5(value));
        if (c.save)
            ASSERT_EQ(s.screen->save(), forms::SaveOutcome::Saved) << c.what;
        else
            s.screen->cancel();
        ASSERT_EQ(s.store.changeLog.size(), c.rows) << c.what;
        if (c.rows == 1) {
            // Whichever field was edited, the logged row holds the complete old set of practice
            // values, dated with the clock's day: 2025-06-30 is 114/06/30.
            const ChangeLogRow& r = s.store.changeLog[0];
            EXPECT_EQ(r.indx, "0012");
            EXPECT_EQ(r.name, big5("王小明"));
            EXPECT_EQ(r.baddr, big5("台北市仁愛路一段1號"));  // the values before the change
            EXPECT_EQ(r.bsep, big5("開業"));
            EXPECT_EQ(r.bname, big5("仁愛藥局"));
            EXPECT_EQ(r.otel, "(02)23456789");
            EXPECT_EQ(r.cdate, "114/06/30");
        }
    }
}

// Reinstating opens an addition, not a modification, so a new practice address must not be logged.
TEST(MemberScreen, NoChangeLogAfterAReinstatement) {
    Screen s(threeMembers());
    // A modification is saved first so that a flag left standing from it would show: reinstate()
    // has to turn modifyFlag() off, or the address typed below would count as a change.
    s.screen->modify();
    ASSERT_EQ(s.screen->save(), forms::SaveOutcome::Saved);
    s.goTo("0015");
    s.screen->reinstate();
    ASSERT_TRUE(s.screen->isAdding());
    EXPECT_FALSE(s.screen->modifyFlag());
    s.type("baddr", big5("新地址"));
    ASSERT_EQ(s.screen->save(), forms::SaveOutcome::Saved);
    EXPECT_TRUE(s.store.changeLog.empty());
}

// Reinstating leaves the withdrawn row as it is and opens a copy of it as a new member, with the
// next free number, today's entry date and the withdrawal data cleared. Both ways out are tried:
// saving adds a fourth row, cancelling leaves three.
TEST(MemberScreen, ReinstatingCopiesUnderTheNextNumber) {
    for (bool save : {true, false}) {
        Screen s(threeMembers());
        s.goTo("0015");
        EXPECT_TRUE(s.screen->reinstateVisible());
        EXPECT_TRUE(s.screen->withdrawalShown());
        EXPECT_TRUE(s.screen->delFlagShown());
        EXPECT_FALSE(s.screen->delFlagEnabled());
        s.screen->reinstate();
        // The copy has to be made through the store, and once.
        EXPECT_EQ(s.store.reinstatementCopies, 1);
        EXPECT_TRUE(s.screen->isAdding());
        EXPECT_EQ(s.screen->focus(), "inday");
        EXPECT_FALSE(s.screen->enabled(Button::Append));
        EXPECT_FALSE(s.screen->changeQueryEnabled());
        EXPECT_FALSE(s.screen->reinstateVisible());
        EXPECT_FALSE(s.screen->delFlagShown());
        EXPECT_EQ(s.value("indx"), "0121");
        EXPECT_EQ(s.value("name"), big5("林退會"));
        EXPECT_EQ(s.value("baddr"), big5("台北市仁愛路一段1號"));
        EXPECT_EQ(s.value("inday"), "114/06/30");
        EXPECT_EQ(s.value("del_flag"), "F");
        EXPECT_TRUE(text::isBlank(s.value("del_reason")));
        if (save) {
            ASSERT_EQ(s.screen->save(), forms::SaveOutcome::Saved);
            ASSERT_EQ(s.table.written().size(), 4u);
        } else {
            s.screen->cancel();
            ASSERT_EQ(s.table.written().size(), 3u);
        }
        // Row 1 is the withdrawn 0015, which has to come through both a save and a cancel
        // unchanged in its number and flag.
        const MemoryTable::Row withdrawn = s.table.written()[1];
        EXPECT_EQ(withdrawn.at("indx"), "0015");
        EXPECT_EQ(withdrawn.at("del_flag"), "T");
    }
}

// Follows the withdrawal tick through browsing, editing and saving. After the save the tick is
// shown but disabled, and reinstating is offered instead.
TEST(MemberScreen, WithdrawalTickedAndUnticked) {
    Screen s(threeMembers());
    EXPECT_FALSE(s.screen->delFlagShown());
    EXPECT_FALSE(s.screen->reinstateVisible());
    // The call is ignored outside an edit, so the flag stays F.
    s.screen->tickWithdrawn(true);  // not while browsing
    EXPECT_EQ(s.value("del_flag"), "F");
    s.screen->modify();
    EXPECT_TRUE(s.screen->delFlagShown());
    EXPECT_TRUE(s.screen->delFlagEnabled());
    EXPECT_FALSE(s.screen->withdrawalShown());
    s.screen->tickWithdrawn(true);
    EXPECT_TRUE(s.screen->withdrawalShown());
    EXPECT_TRUE(s.screen->delFlagRed());
    // Ticking fills in the clock's day as the date of withdrawal.
    EXPECT_EQ(s.value("del_date"), "114/06/30");
    s.type("del_reason", big5("遷出"));
    // Unticking hides the withdrawal fields but does not clear them.
    s.screen->tickWithdrawn(false);
    EXPECT_FALSE(s.screen->withdrawalShown());
    EXPECT_EQ(s.value("del_date"), "114/06/30");  // kept
    // Ticked again so that the save below stores a withdrawal.
    s.screen->tickWithdrawn(true);
    ASSERT_EQ(s.screen->save(), forms::SaveOutcome::Saved);
    EXPECT_TRUE(s.screen->delFlagShown());
    EXPECT_FALSE(s.screen->delFlagEnabled());
    EXPECT_TRUE(s.screen->reinstateVisible());
    EXPECT_EQ(s.table.written()[0].at("del_flag"), "T");
}

// Fee years do not go through the member's edit buffer: adding or deleting one reaches the store
// at once, and cancelling the member's edit does not bring it back or take it out.
TEST(MemberScreen, FeeYearsAreWrittenAtOnceInEveryState) {
    Screen s(threeMembers());
    GO_ASSERT_OK(s.store.appendFee("0012", " 99"));
    // The year was put straight into the store, so the screen has to read its list again before it
    // can show it.
    s.screen->activated();
    ASSERT_EQ(s.screen->feeYears().size(), 1u);

    s.screen->modify();
    // The second "100" is a duplicate and adds nothing, though the field is emptied and keeps the
    // focus as for a new year.
    for (const char* typed : {"100", "100", "101"}) {
        s.screen->editYear(typed);
        s.screen->leaveYear();
        EXPECT_EQ(s.screen->focus(), "year");
        EXPECT_TRUE(s.screen->yearText().empty());
    }
    ASSERT_EQ(s.store.feeRows().size(), 3u);  // 100 once
    // The latest year comes first, so the list is now 101, 100, 99, and index 2 below is the year
    // 99.
    ASSERT_EQ(s.screen->feeYears()[0].year, "101");

    // The answer has to be queued before the call that asks the question.
    s.dialogs.answerNext(ui::Answer::Yes);
    s.screen->deleteYear(2);  // " 99"
    const ui::Message asked = s.dialogs.messages().back();
    EXPECT_EQ(asked.text, "您確定要刪除 [ 99 ] 繳納年度！");
    EXPECT_EQ(asked.caption, "警告");
    EXPECT_EQ(asked.defaultButton, ui::Answer::No);
    EXPECT_EQ(s.screen->focus(), "year");

    s.screen->cancel();  // the member edit is thrown away, the years are not
    const std::vector<FeeYear> years = s.screen->feeYears();
    ASSERT_EQ(years.size(), 2u);
    EXPECT_EQ(years[0].year, "101");
    EXPECT_EQ(years[1].year, "100");

    s.screen->deleteYear(0);  // No (the default) keeps it
    EXPECT_EQ(s.screen->feeYears().size(), 2u);

    s.screen->editYear("   ");
    s.screen->leaveYear();  // empty: the focus moves on only when 儲存 is enabled
    EXPECT_NE(s.screen->focus(), "save");
    s.screen->modify();
    s.screen->editYear("");
    s.screen->leaveYear();
    EXPECT_EQ(s.screen->focus(), "save");
}

// A year left over from an earlier holder of the number must survive when the addition is
// cancelled; years entered during the addition must not.
TEST(MemberScreen, YearsOfACancelledNewMemberAreRemoved) {
    Screen s(threeMembers());
    GO_ASSERT_OK(s.store.appendFee("0121", "113"));  // left by a member that is gone
    s.screen->append();
    s.dialogs.answerNext(ui::Answer::Yes);  // taking the number over, with its year
    // 0121 is the number already offered, but leaving the field with it raises the question about
    // the fee year found under it.
    ASSERT_TRUE(s.type("indx", "121"));
    EXPECT_EQ(s.screen->feeYears().size(), 1u);
    // 113 is already there, so only 114 is added. That makes 114 the one year the cancel below
    // takes away.
    for (const char* typed : {"113", "114"}) {
        s.screen->editYear(typed);
        s.screen->leaveYear();
    }
    EXPECT_EQ(s.store.feeRows().size(), 2u);
    s.screen->cancel();
    const std::vector<FeeRow> left = s.store.feeRows();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].year, "113");  // only what this addition wrote went away

    // The same steps ending in a save: 114 is written again and stays beside the old 113.
    s.screen->append();
    s.screen->editYear("114");
    s.screen->leaveYear();
    s.type("name", big5("新會員"));
    ASSERT_EQ(s.screen->save(), forms::SaveOutcome::Saved);
    EXPECT_EQ(s.store.feeRows().size(), 2u);  // a saved member keeps them
}

// An empty table has no current member to attach a year to, so the screen rings the bell and
// writes nothing.
TEST(MemberScreen, YearWithoutAMembershipNumber) {
    Screen s({});
    s.screen->editYear("114");
    s.screen->leaveYear();
    EXPECT_EQ(s.dialogs.bellCount(), 1);
    EXPECT_TRUE(s.store.feeRows().empty());
}

// The caret counts characters, not bytes: 2 in 第一行 puts the phrase after 第一. The 12-byte field
// holds AB, which leaves 10 bytes, so five characters of two bytes each go in between A and B.
TEST(MemberScreen, PhraseTypedAtTheCaretWithinTheFieldsLimit) {
    const struct {
        const char* field;
        const char* before;  // UTF-8
        size_t caret;
        int phrase;
        const char* after;
    } kCases[] = {
        // 12-byte field: the 26-byte phrase is cut where the field is full.
        {"gridna", "AB", 1, 0, "A中華民國藥B"},
        {"addr", "高雄市", 0, 1, "台北市高雄市"},  // trailing blanks of the phrase dropped
        {"addr", "", 0, 0, "中華民國藥師公會全國聯合會"},
        {"mem1", "第一行", 2, 1, "第一台北市行"},
    };
    for (const auto& c : kCases) {
        Screen s(threeMembers());
        s.screen->modify();
        s.screen->edit(c.field, big5(c.before));
        // F5 opens the list and takes the caret's place along, since the focus then moves from the
        // field to the list.
        s.screen->key(c.field, MemberKey::F5, c.caret);
        ASSERT_TRUE(s.screen->phraseList().visible()) << c.field;
        EXPECT_EQ(s.screen->focus(), "phrases");
        // The list is in byte order of the Big5 text.
        ASSERT_EQ(s.screen->phraseList().phrases().size(), 2u);
        // The cases number the phrases as the harness gives them, the long one 0 and 台北市 1. If the
        // list has 台北市 first, the index is turned round: phrase 0 is then entry 1.
        const int index =
            s.screen->phraseList().phrases()[0] == big5("台北市  ") ? 1 - c.phrase : c.phrase;
        s.screen->pickPhrase(index);
        EXPECT_FALSE(s.screen->phraseList().visible());
        EXPECT_EQ(s.screen->focus(), c.field);
        EXPECT_EQ(text::rtrim(s.value(c.field)), big5(c.after)) << c.field;
    }
}

// F5 needs a field that can be edited and that takes phrases: addr fails the first while browsing,
// name fails the second while modifying.
TEST(MemberScreen, PhraseListOnlyInItsFieldsAndHidesWithoutAClick) {
    Screen s(threeMembers());
    s.screen->key("addr", MemberKey::F5, 0);  // browsing: fields are disabled
    EXPECT_FALSE(s.screen->phraseList().visible());
    s.screen->modify();
    s.screen->key("name", MemberKey::F5, 0);
    EXPECT_FALSE(s.screen->phraseList().visible());
    s.screen->key("bname", MemberKey::F5, 0);
    EXPECT_TRUE(s.screen->phraseList().visible());
    // The focus leaves the list without a choice, which closes it. A pick that arrives afterwards
    // must not change the field.
    s.screen->phraseListLeft();
    EXPECT_FALSE(s.screen->phraseList().visible());
    const std::string before = s.value("bname");
    s.screen->pickPhrase(0);  // too late: nothing is typed
    EXPECT_EQ(s.value("bname"), before);
}

// The association's name given here brings up the qualification route; the harness's default name,
// used for the second screen at the end, does not.
TEST(MemberScreen, CategoryListSchoolKeysAndQualificationRoute) {
    Screen s(threeMembers(), {2025, 6, 30}, "中醫師公會台北分會");
    EXPECT_TRUE(s.screen->qualificationRouteShown());
    s.screen->focusEntered("bsep");
    EXPECT_FALSE(s.screen->categoryListShown());  // browsing
    s.screen->modify();
    s.screen->focusEntered("bsep");
    EXPECT_TRUE(s.screen->categoryListShown());
    // Entry 1 is the second category of the harness. It is padded to 20 bytes, hence the rtrim in
    // the check.
    s.screen->pickCategory(1);
    EXPECT_EQ(text::rtrim(s.value("bsep")), big5("醫院"));
    EXPECT_EQ(s.screen->focus(), "baddr");
    EXPECT_FALSE(s.screen->categoryListShown());
    s.screen->focusEntered("bsep");
    // Enter closes the list without choosing from it.
    s.screen->key("bsep", MemberKey::Enter);
    EXPECT_FALSE(s.screen->categoryListShown());

    // F2 and F3 in the school field each put in a fixed school name, replacing what was there, and
    // F2 is seen to move the focus on to the certificate field.
    s.screen->key("grad", MemberKey::F2);
    EXPECT_EQ(s.value("grad"), big5("嘉南藥理科技大學"));
    EXPECT_EQ(s.screen->focus(), "gridna");
    s.screen->key("grad", MemberKey::F3);
    EXPECT_EQ(s.value("grad"), big5("大仁技術學院"));

    s.screen->focusEntered("grad1");
    EXPECT_TRUE(s.screen->routeListShown());
    s.screen->pickRoute(3);
    EXPECT_EQ(s.value("grad1"), big5("學士後中醫系"));
    EXPECT_EQ(s.screen->focus(), "gridna");

    Screen other(threeMembers());
    EXPECT_FALSE(other.screen->qualificationRouteShown());
}

// Deleting the member does not delete the fee years stored under the number. With its last row
// gone the table is empty, so moving, searching, printing, modifying and deleting are disabled,
// while adding and leaving stay open.
TEST(MemberScreen, DeleteAsksPermanentlyAndLeavesFeeYears) {
    Screen s({member("0012", "王小明")});
    GO_ASSERT_OK(s.store.appendFee("0012", "114"));
    s.dialogs.answerNext(ui::Answer::Yes);
    s.screen->remove();
    const ui::Message asked = s.dialogs.messages().back();
    EXPECT_EQ(asked.text, "您確定要[永久]刪除此筆記錄?");
    EXPECT_EQ(asked.caption, "刪除紀錄");
    EXPECT_EQ(asked.defaultButton, ui::Answer::No);
    EXPECT_TRUE(s.table.written().empty());
    EXPECT_EQ(s.store.feeRows().size(), 1u);
    for (Button b : {Button::First, Button::Prev, Button::Next, Button::Bottom, Button::Search,
                     Button::Print, Button::Modify, Button::Delete})
        EXPECT_FALSE(s.screen->enabled(b));
    EXPECT_TRUE(s.screen->enabled(Button::Append));
    EXPECT_TRUE(s.screen->enabled(Button::Return));
    EXPECT_TRUE(s.screen->changeQueryEnabled());
}

// The three years are the clock's ROC year and the two before it: 2025 - 1911 = 114, then 113 and
// 112.
TEST(MemberScreen, PrintHandsOverTheMemberWithTitleAndYears) {
    Screen s(threeMembers());
    GO_ASSERT_OK(s.store.appendFee("0012", " 99"));
    GO_ASSERT_OK(s.store.appendFee("0012", "113"));
    s.screen->print();
    ASSERT_TRUE(s.screen->lastPrint().has_value());
    // Worked on as a copy, since goTop() moves the cursor of the set.
    PrintJob job = *s.screen->lastPrint();
    EXPECT_EQ(job.title, "繳費名冊");
    EXPECT_EQ(job.tyear1, 114);
    EXPECT_EQ(job.tyear2, 113);
    EXPECT_EQ(job.tyear3, 112);
    ASSERT_EQ(job.set.rowCount(), 1u);
    job.set.goTop();
    EXPECT_EQ(*job.set.text("indx"), "0012");
    // Of the years " 99" and "113" the print carries the later one.
    EXPECT_EQ(*job.set.text("year"), "113");
    EXPECT_EQ(s.dialogs.messages().back().caption, "注意");  // the browse screen is not there yet

    s.goTo("0120");
    s.screen->print();
    job = *s.screen->lastPrint();
    job.set.goTop();
    // This member has no fee year stored, and the column is then null, not blank.
    EXPECT_TRUE(job.set.isNull("year"));
}

// Leaving a field on the way to the cancel button skips its checks. Otherwise a bad value would
// hold the focus, and the edit could not be given up.
TEST(MemberScreen, CancelRevertsWithoutTheChecksOfTheFieldLeft) {
    for (const char* field : {"email", "birday", "indx"}) {
        Screen s(threeMembers());
        s.screen->modify();
        // Each value would be refused on an ordinary leave: no @ in the address, a number taken by
        // another member, and a 30th of February.
        s.screen->edit(field, std::string_view(field) == "email"  ? "nobody"
                              : std::string_view(field) == "indx" ? "0120"
                                                                  : "115/02/30");
        EXPECT_TRUE(s.screen->leave(field, forms::Leaving::ToCancel)) << field;
        s.screen->cancel();
        EXPECT_EQ(s.screen->mode(), Mode::Browse) << field;
        EXPECT_TRUE(s.dialogs.messages().empty()) << field;
        EXPECT_EQ(s.value("indx"), "0012") << field;
    }
}

// The check digit makes a weighted sum a multiple of ten. In A123456789 the letter counts as 10
// and gives 1, the next eight digits times 8 down to 1 give 120, and the last digit 9 makes 130.
// Ending in 8 it is 129, which brings the warning.
TEST(MemberScreen, IdentityNumberCheckedWithAWarningThatMayBePassed) {
    const struct {
        const char* typed;
        const char* message;  // empty: no warning
        ui::Answer answer;
        bool accepted;
    } kCases[] = {
        {"a123456789", "", ui::Answer::Ok, true},  // upper-cased, well formed
        {"", "", ui::Answer::Ok, true},
        {"A123456788", "身分證號 [ A123456788 ] 檢查碼不符，確定要使用此號碼嗎?", ui::Answer::No,
         false},
        {"A123456788", "身分證號 [ A123456788 ] 檢查碼不符，確定要使用此號碼嗎?", ui::Answer::Yes,
         true},
        {"A323456789", "身分證號 [ A323456789 ] 第二碼 (性別) 應為 1 或 2，確定要使用此號碼嗎?",
         ui::Answer::No, false},
        {"A1234", "身分證號 [ A1234 ] 不足十碼，確定要使用此號碼嗎?", ui::Answer::Yes, true},
    };
    for (const auto& c : kCases) {
        Screen s(threeMembers());
        s.screen->modify();
        // Queued in the cases without a warning too, where nothing is asked and the answer goes
        // unused.
        s.dialogs.answerNext(c.answer);
        EXPECT_EQ(s.type("id", c.typed), c.accepted) << c.typed;
        const auto messages = s.dialogs.messages();
        if (*c.message == 0) {
            EXPECT_TRUE(messages.empty()) << c.typed;
        } else {
            ASSERT_EQ(messages.size(), 1u) << c.typed;
            EXPECT_EQ(messages[0].text, c.message);
            // No is the default, so a number that fails the check is kept only by a deliberate
            // Yes.
            EXPECT_EQ(messages[0].defaultButton, ui::Answer::No);
        }
        if (!c.accepted) {
            EXPECT_EQ(s.screen->focus(), "id");
        }
    }
    // The table above tests acceptance only, so the change to upper case is checked here on the
    // stored value.
    Screen s(threeMembers());
    s.screen->modify();
    EXPECT_TRUE(s.type("id", "a123456789"));
    EXPECT_EQ(s.value("id"), "A123456789");
}
