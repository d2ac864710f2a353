// The income screen's link to the member register: the pick list completing number and name,
// withdrawn members left out, the not-found messages, the fee-year panel and the annual-fee year
// prompt, whose rows are written at once and survive a cancelled receipt.
#include <gtest/gtest.h>

#include "income_test_screen.h"
#include "platform/text/big5_text.h"

using namespace go;
using namespace go::income;
using namespace go::income::testing;
using forms::SaveOutcome;

namespace {

// A receipt being added, the focus in `field` with `typed` in it.
void typing(Screen& s, const std::string& field, const std::string& typed) {
    // The order matters: a receipt must be open for editing, entering the field brings up the pick
    // list, and the edit then moves the highlight.
    s.screen->append();
    s.screen->focusEntered(field);
    s.screen->edit(field, typed);
}

// Keeps the order in which the screen lists the years, so callers can check the sorting too.
std::vector<std::string> yearsOf(const Screen& s) {
    std::vector<std::string> out;
    for (const auto& y : s.screen->feeYears()) out.push_back(y.year);
    return out;
}

}  // namespace

// The key takes the first row, in the order of the field's list, that begins with the typed text.
// Typing 0 gives 0012 and 012 gives 0120; 王小 passes over 王大同 and gives 王小明. Each of the keys tried
// completes in the same way.
TEST(IncomePickList, CompletesByNumberOrName) {
    const struct {
        const char* field;
        const char* typed;
        IncomeKey key;
        const char* indx;
        const char* name;
    } kCases[] = {
        {"indx", "0", IncomeKey::Enter, "0012", "王小明"},
        {"indx", "012", IncomeKey::Tab, "0120", "陳大文"},
        {"indx", "0123", IncomeKey::Down, "0123", "王大同"},
        {"company", "王", IncomeKey::Tab, "0123", "王大同"},  // 王大同 sorts before 王小明
        {"company", "王小", IncomeKey::Enter, "0012", "王小明"},
        {"company", "陳", IncomeKey::Up, "0120", "陳大文"},
    };
    for (const auto& c : kCases) {
        Screen s;
        // Name fields hold Big5, so a typed name is converted first. The std::string makes this a
        // comparison of text, not of pointers.
        const std::string typed = c.field == std::string("company") ? big5(c.typed) : c.typed;
        typing(s, c.field, typed);
        EXPECT_TRUE(s.screen->pickShown());
        // True means that the screen has dealt with the key itself, so its usual action must not
        // follow.
        EXPECT_TRUE(s.screen->key(c.field, c.key)) << c.typed;
        EXPECT_EQ(s.value("indx"), c.indx) << c.typed;
        EXPECT_EQ(s.value("company"), big5(c.name)) << c.typed;
        EXPECT_FALSE(s.screen->pickShown());
        // Completion fills both number and name, so the focus skips on to the first amount.
        EXPECT_EQ(s.screen->focus(), "in1");
        EXPECT_TRUE(s.dialogs.messages().empty());
    }
}

TEST(IncomePickList, HighlightFollowsTheTypedPrefix) {
    Screen s;
    s.screen->append();
    s.screen->focusEntered("indx");
    // With nothing typed yet the highlight rests on the first row.
    ASSERT_TRUE(s.screen->highlighted());
    EXPECT_EQ(*s.screen->highlighted(), 0u);
    s.screen->edit("indx", "01");
    // 0012 does not begin with 01, so the highlight moves on to 0120.
    EXPECT_EQ(s.screen->pickList().at(*s.screen->highlighted()).indx, "0120");
    s.screen->focusEntered("company");
    // One list serves both fields and is sorted anew for the field entered.
    EXPECT_EQ(s.screen->pickList().order(), PickOrder::Name);
    // Entering the date, receipt number or remark hides the list.
    for (const char* f : {"date", "ino", "note"}) {
        s.screen->focusEntered("company");
        s.screen->focusEntered(f);
        EXPECT_FALSE(s.screen->pickShown()) << f;
    }
}

TEST(IncomePickList, WithdrawnMemberIsNotOfferedAndItsNumberIsRefused) {
    Screen s;
    typing(s, "indx", "0015");
    // The key counts as handled even when the number is refused; otherwise its usual action would
    // move the focus off the field.
    EXPECT_TRUE(s.screen->key("indx", IncomeKey::Enter));
    const ui::Message refused{"查無此會籍編號 [0015]！", "警告", ui::Icon::Exclamation};
    ASSERT_EQ(s.dialogs.messages().size(), 1u);
    EXPECT_EQ(s.dialogs.messages()[0], refused);
    // The refused number is cleared, so it must be typed again before the next attempt.
    EXPECT_EQ(s.value("indx"), "");
    EXPECT_EQ(s.screen->focus(), "indx");
    // Leaving by the mouse is refused as well.
    s.screen->edit("indx", "0015");
    // False keeps the focus in the field.
    EXPECT_FALSE(s.screen->leave("indx"));
    EXPECT_EQ(s.dialogs.messages().size(), 2u);
    EXPECT_EQ(s.value("indx"), "");
    for (size_t row = 0; row < s.screen->pickList().size(); ++row)
        EXPECT_NE(s.screen->pickList().at(row).indx, "0015");
}

// Leaving by the mouse accepts a number only when it is typed in full, while a key completes a
// prefix.
TEST(IncomePickList, LeavingTheNumberByTheMouse) {
    Screen s;
    typing(s, "indx", "0120");
    EXPECT_TRUE(s.screen->leave("indx"));
    EXPECT_EQ(s.value("company"), big5("陳大文"));
    EXPECT_EQ(s.screen->focus(), "in1");
    // A prefix alone differs from the highlighted number.
    s.screen->focusEntered("indx");
    // The highlight is on 0120 again, but 01 is not equal to it, so leaving is refused where Enter
    // would have completed it.
    s.screen->edit("indx", "01");
    EXPECT_FALSE(s.screen->leave("indx"));
    EXPECT_EQ(s.texts().back(), "查無此會籍編號 [01]！");
}

// An unknown name brings a warning but is kept, and the focus moves on. An unknown number is
// cleared instead, since a receipt may be for a payer outside the register but may not carry a
// number that is not in it.
TEST(IncomePickList, UnknownNameIsKeptForAPayerWhoIsNotAMember) {
    Screen s;
    typing(s, "company", big5("路人甲"));
    EXPECT_TRUE(s.screen->key("company", IncomeKey::Enter));
    const ui::Message notFound{"查無此名稱 [路人甲]！", "警告", ui::Icon::Exclamation};
    EXPECT_EQ(s.dialogs.messages().back(), notFound);
    EXPECT_EQ(s.value("company"), big5("路人甲"));
    EXPECT_EQ(s.value("indx"), "");
    EXPECT_EQ(s.screen->focus(), "in1");
    EXPECT_FALSE(s.screen->pickShown());
}

TEST(IncomePickList, BlankFieldLetsTheKeyActAndAClickPicks) {
    Screen s;
    typing(s, "indx", "");
    // False hands the key back for its usual action; nothing is completed from an empty field,
    // though the list is closed.
    EXPECT_FALSE(s.screen->key("indx", IncomeKey::Tab));
    EXPECT_FALSE(s.screen->pickShown());
    s.screen->focusEntered("company");
    // Rows count from 0 in the order now shown, so the same index would mean another member in
    // number order.
    s.screen->pick(2);  // name order: 王大同, 王小明, 陳大文
    EXPECT_EQ(s.value("indx"), "0120");
    EXPECT_EQ(s.screen->focus(), "in1");
}

// For this kind the name is free text: the key is handed back, and the annual fee in in3 neither
// asks for a year nor writes one.
TEST(IncomePickList, Kind04HasNoListAndTheAnnualFeeAsksNothing) {
    Screen s({}, "04");
    typing(s, "company", big5("王"));
    EXPECT_FALSE(s.screen->pickShown());
    EXPECT_FALSE(s.screen->key("company", IncomeKey::Enter));
    EXPECT_TRUE(s.type("in3", "3600"));
    EXPECT_TRUE(s.dialogs.messages().empty());
    EXPECT_TRUE(s.store.fees.empty());
}

TEST(IncomeFeeYears, AnnualFeeRecordsTheReceiptYearAndSurvivesACancel) {
    Screen s;
    s.screen->append();
    // The date and the number go in before the amount, because the question raised by in3 takes
    // its year from the date, 113 here, and its member from the number.
    s.type("date", "113/02/03");
    s.type("indx", "0012");
    // Queued before the amount is typed, since the question comes up during that call.
    s.dialogs.answerNext(ui::Answer::Yes);
    EXPECT_TRUE(s.type("in3", "3600"));
    const ui::Message asked{"繳納 [ 113年度 ] 常年會費", "自動設定繳費年度", ui::Icon::None,
                            ui::Buttons::YesNo, ui::Answer::Yes};
    ASSERT_EQ(s.dialogs.messages().size(), 1u);
    EXPECT_EQ(s.dialogs.messages()[0], asked);
    EXPECT_EQ(yearsOf(s), std::vector<std::string>{"113"});
    s.screen->cancel();
    // The cancel drops the receipt, but the fee year was written when the question was answered
    // and is not taken back.
    EXPECT_TRUE(s.table.written().empty());
    ASSERT_EQ(s.store.fees.size(), 1u);
    EXPECT_EQ(s.store.fees[0].indx, "0012");
    EXPECT_EQ(s.store.fees[0].year, "113");
    EXPECT_FALSE(s.store.fees[0].deleted);

    // The member has the year now: no question the next time.
    s.dialogs.clear();
    // A second receipt for the same member and the same year 113, with only the day changed.
    s.screen->append();
    s.type("date", "113/09/03");
    s.type("indx", "0012");
    s.type("in3", "3600");
    EXPECT_TRUE(s.dialogs.messages().empty());
}

// A missing number is reported, whereas a blank date or the year 0 gives no year to offer and
// passes in silence. In each case the amount is accepted and no fee year is written.
TEST(IncomeFeeYears, AnnualFeePromptNeedsANumberAndADatedYear) {
    const struct {
        const char* date;
        const char* indx;
        const char* message;  // "" for none
    } kCases[] = {
        {"113/02/03", "", "會籍編號未輸入,無法設定繳納年度！"},
        {"   /  /  ", "0012", ""},
        {"  0/01/01", "0012", ""},
    };
    for (const auto& c : kCases) {
        Screen s;
        s.screen->append();
        s.type("date", c.date);
        // Skipped for the empty case, so that the number field is never entered.
        if (*c.indx != 0) s.type("indx", c.indx);
        EXPECT_TRUE(s.type("in3", "3600"));
        const auto texts = s.texts();
        EXPECT_EQ(texts.empty() ? "" : texts.back(), c.message) << c.date;
        EXPECT_TRUE(s.store.fees.empty()) << c.date;
    }
}

// The member joined in 100, next year is 115, and 111 is already held. So 99 and 116 bring a
// warning that Yes can override, 115 is the last year taken without one, 0 is refused outright
// whatever answer is queued, and a year held already is dropped without a message.
TEST(IncomeFeeYears, YearBox) {
    const struct {
        const char* typed;
        ui::Answer answer;  // to a warning, if any
        bool written;
        const char* message;  // "" for none
    } kCases[] = {
        {"112", ui::Answer::Yes, true, ""},
        {"111", ui::Answer::Yes, false, ""},  // held already
        {"0", ui::Answer::Yes, false, "繳納年度 [ 0 ] 錯誤，請重新輸入"},
        {"99", ui::Answer::No, false, "繳納年度 [ 99 ] 早於入會年度 [ 100 ]，確定要登錄嗎?"},
        {"116", ui::Answer::Yes, true, "繳納年度 [ 116 ] 晚於明年 [ 115 ]，確定要登錄嗎?"},
        {"115", ui::Answer::Yes, true, ""},
    };
    for (const auto& c : kCases) {
        Screen s;
        // Put in the store before the number is typed, so that the member already holds 111.
        s.store.fees.push_back({1, "0012", "111", false});
        s.screen->append();
        s.type("indx", "0012");
        // Clears what came up while the receipt was filled in, so that only messages from the year
        // box are checked.
        s.dialogs.clear();
        s.dialogs.answerNext(c.answer);
        s.screen->focusEntered("year");
        s.screen->editYear(c.typed);
        s.screen->leaveYear();
        EXPECT_EQ(s.store.fees.size(), c.written ? 2u : 1u) << c.typed;
        if (c.written) {
            // Years are stored three characters wide, padded on the left.
            EXPECT_EQ(s.store.fees.back().year, text::padLeft(c.typed, 3));
        }
        const auto texts = s.texts();
        EXPECT_EQ(texts.empty() ? "" : texts.back(), c.message) << c.typed;
        // The box is emptied whether or not the year was written, and the focus stays there for
        // the next year.
        EXPECT_EQ(s.screen->yearText(), "");
        EXPECT_EQ(s.screen->focus(), "year");
    }
}

TEST(IncomeFeeYears, YearBoxNeedsANumberAndAnEmptyBoxGoesToSave) {
    Screen s;
    s.screen->append();
    s.screen->editYear("112");
    // The year is refused for want of a number, and the box is emptied as after any other entry.
    s.screen->leaveYear();
    EXPECT_EQ(s.texts().back(), "會籍編號未輸入,無法設定繳納年度！");
    EXPECT_EQ(s.dialogs.messages().back().caption, "對不起");
    EXPECT_TRUE(s.store.fees.empty());
    EXPECT_EQ(s.screen->focus(), "year");
    // The box is empty now, so leaving it means that no more years follow, and the focus goes to
    // save.
    s.screen->leaveYear();
    EXPECT_EQ(s.screen->focus(), "save");
}

TEST(IncomeFeeYears, DeleteOnlyWhileEditingAndAfterYes) {
    Screen s({receipt("113/01/01", "1", "王小明", {{"indx", "0012"}})});
    // The store has the older year first, while the screen lists the newest first. Row 0 on the
    // screen is therefore 112, which is fees[1] in the store.
    s.store.fees = {{1, "0012", "111", false}, {2, "0012", "112", false}};
    // The fee years were put in the store after the screen was built, so it has to read them
    // before they can be checked.
    s.screen->activated();
    EXPECT_EQ(yearsOf(s), (std::vector<std::string>{"112", "111"}));
    EXPECT_FALSE(s.screen->yearEnabled());
    // Outside an edit the call does nothing and does not even ask.
    s.screen->deleteYear(0);
    EXPECT_TRUE(s.dialogs.messages().empty());
    s.screen->modify();
    s.dialogs.answerNext(ui::Answer::No);
    s.screen->deleteYear(0);
    EXPECT_EQ(yearsOf(s).size(), 2u);
    // The default answer is No, so a hasty Enter does not delete a year.
    const ui::Message asked{"您確定要刪除 [ 112 ] 繳納年度！", "警告", ui::Icon::Exclamation,
                            ui::Buttons::YesNo, ui::Answer::No};
    EXPECT_EQ(s.dialogs.messages().back(), asked);
    s.dialogs.answerNext(ui::Answer::Yes);
    s.screen->deleteYear(0);
    EXPECT_EQ(yearsOf(s), std::vector<std::string>{"111"});
    // The row is marked as deleted and keeps its place in the store, so the index still holds.
    EXPECT_TRUE(s.store.fees[1].deleted);
    EXPECT_EQ(s.screen->focus(), "year");
    // As with a year added, cancelling the receipt does not undo the deletion.
    s.screen->cancel();
    EXPECT_TRUE(s.store.fees[1].deleted);
}
