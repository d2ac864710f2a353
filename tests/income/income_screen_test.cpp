// The income screen's controller: receipt numbers per ROC year (on leaving and on saving), the
// carried date and number, the save checks, the layouts of the kinds, the hot keys along their
// chain and the subtotal.
#include "income/income_screen.h"

#include <gtest/gtest.h>

#include "data/number_text.h"
#include "income/income_fields.h"
#include "income_test_screen.h"

using namespace go;
using namespace go::income;
using namespace go::income::testing;
using forms::Mode;
using forms::SaveOutcome;

namespace {

// The message quotes the number in its padded ten-digit form, not as it was typed. The comparison
// covers the whole text, so the full-width signs and spaces count too.
const std::string kDuplicate1234 = "＊　收據號碼[ 0000001234 ]重複 ! ! !　＊";

}  // namespace

// Saving 1234 makes the number that append() carries over a duplicate straight away. The test
// reaches the same refusal twice: first through leave(), then through save() with no leave of the
// number field.
TEST(IncomeScreen, CarriedReceiptNumberIsRefusedOnLeavingAndOnSave) {
    Screen s;
    ASSERT_EQ(s.enter("100/03/05", "1234", "王小明"), SaveOutcome::Saved);
    EXPECT_EQ(s.value("ino"), "0000001234");

    // The next receipt starts from the last one saved.
    s.screen->append();
    EXPECT_EQ(s.value("date"), "100/03/05");
    EXPECT_EQ(s.value("ino"), "0000001234");
    EXPECT_EQ(s.screen->focus(), "date");
    // Nothing is typed here. The carried date lies in the same ROC year as the saved receipt, so
    // leaving the untouched field is enough for the refusal, which also blanks it.
    EXPECT_FALSE(s.screen->leave("ino"));
    EXPECT_EQ(s.texts().back(), kDuplicate1234);
    EXPECT_EQ(s.value("ino"), "");
    EXPECT_EQ(s.screen->focus(), "ino");
    EXPECT_TRUE(s.type("ino", "1235"));
    EXPECT_EQ(s.value("ino"), "0000001235");
    s.screen->cancel();

    // Saving without passing through the field checks the carried number as well.
    s.dialogs.clear();
    // The cancelled 1235 was never saved, so this receipt starts from 1234 again.
    s.screen->append();
    s.type("company", big5("陳大文"));
    EXPECT_EQ(s.screen->save(), SaveOutcome::Refused);
    EXPECT_EQ(s.screen->mode(), Mode::Edit);
    ASSERT_EQ(s.dialogs.messages().size(), 1u);
    EXPECT_EQ(s.dialogs.messages()[0].text, kDuplicate1234);
    EXPECT_EQ(s.dialogs.messages()[0].caption, "注意");
    EXPECT_EQ(s.screen->focus(), "ino");
    // Still just the first receipt: neither the cancel nor the refused save wrote a row.
    EXPECT_EQ(s.table.written().size(), 1u);
}

// The stored receipt is in year 100. A date of 100/12/31 shares that year and the number is
// refused, while 101/01/01 and 99/12/31 fall outside it. The blank before 99 fills the
// three-character year of the stored form.
TEST(IncomeScreen, ReceiptNumbersAreUniqueWithinOneRocYear) {
    const struct {
        const char* otherDate;
        bool accepted;
    } kCases[] = {
        {"100/12/31", false},
        {"101/01/01", true},
        {" 99/12/31", true},
    };
    for (const auto& c : kCases) {
        Screen s({receipt("100/03/05", "0000001234", "王小明")});
        s.screen->append();
        // The date has to be in place before the number, because leaving the number checks it
        // against the year held at that moment.
        s.type("date", c.otherDate);
        EXPECT_EQ(s.type("ino", "1234"), c.accepted) << c.otherDate;
        EXPECT_EQ(s.value("ino"), c.accepted ? "0000001234" : "") << c.otherDate;
    }
}

// The row being modified must not count as its own duplicate, either when the number is left
// unchanged or when the row is saved.
TEST(IncomeScreen, ModifyingARowKeepsItsOwnReceiptNumber) {
    Screen s({receipt("100/03/05", "0000001234", "王小明")});
    s.screen->modify();
    EXPECT_EQ(s.screen->focus(), "in1");
    EXPECT_TRUE(s.screen->leave("ino"));
    s.type("in1", "300");
    EXPECT_EQ(s.screen->save(), SaveOutcome::Saved);
    EXPECT_TRUE(s.dialogs.messages().empty());
}

// A blank number is a question and not an error: No refuses the save and puts the focus on the
// number, Yes lets the same receipt through.
TEST(IncomeScreen, BlankReceiptNumberIsSavedOnlyAfterYes) {
    Screen s;
    s.screen->append();
    s.type("company", big5("路人甲"));
    // The answer is queued before save(), since the scripted dialogs reply inside that call.
    s.dialogs.answerNext(ui::Answer::No);
    EXPECT_EQ(s.screen->save(), SaveOutcome::Refused);
    EXPECT_EQ(s.screen->focus(), "ino");
    const ui::Message asked{"[ 收據號碼 ]空白,確定儲存!", "注意", ui::Icon::Exclamation,
                            ui::Buttons::YesNo, ui::Answer::Yes};
    EXPECT_EQ(s.dialogs.messages().back(), asked);
    s.dialogs.answerNext(ui::Answer::Yes);
    EXPECT_EQ(s.screen->save(), SaveOutcome::Saved);
    ASSERT_EQ(s.table.written().size(), 1u);
    EXPECT_EQ(s.table.written()[0].count("ino"), 0u);  // never given a value
}

// Date, payer and number are all blank at the first save, yet the date is what gets reported. Once
// it is filled in, the payer comes next, ahead of the question about the number.
TEST(IncomeScreen, SaveChecksDateThenPayer) {
    Screen s;
    s.screen->append();
    // append() fills in today, so the date has to be blanked by hand to reach its check.
    s.type("date", "   /  /  ");
    EXPECT_EQ(s.screen->save(), SaveOutcome::Refused);
    EXPECT_EQ(s.texts().back(), "[ 日期 ]空白,請重新輸入!");
    EXPECT_EQ(s.screen->focus(), "date");
    s.type("date", "114/06/01");
    EXPECT_EQ(s.screen->save(), SaveOutcome::Refused);
    EXPECT_EQ(s.texts().back(), "[ 商號名稱(姓名) ]空白,請重新輸入!");
    EXPECT_EQ(s.screen->focus(), "company");
}

TEST(IncomeScreen, AppendStartsFromTodayUntilAReceiptIsSavedInThisOpening) {
    Screen s;
    s.screen->append();
    // ROC years count from 1911: 2025 - 1911 = 114, so the fixed clock's 2025-06-30 reads
    // 114/06/30.
    EXPECT_EQ(s.value("date"), "114/06/30");
    EXPECT_EQ(s.value("ino"), "");
    s.screen->cancel();
    ASSERT_EQ(s.enter("114/05/02", "77", "王小明"), SaveOutcome::Saved);
    // A cancelled receipt is not carried.
    s.screen->append();
    s.type("date", "114/05/09");
    s.type("ino", "78");
    s.screen->cancel();
    s.screen->append();
    EXPECT_EQ(s.value("date"), "114/05/02");
    EXPECT_EQ(s.value("ino"), "0000000077");
    s.screen->cancel();
    // A new opening starts with today again.
    s.open("01");
    // The saved receipt is still in the table, so the carried values belong to the opening and are
    // not looked up from the last row.
    s.screen->append();
    EXPECT_EQ(s.value("date"), "114/06/30");
    EXPECT_EQ(s.value("ino"), "");
}

// 2010 - 1911 = 99, a year of two digits. The screen shows and takes it without padding, while the
// stored value gets a leading blank to keep the year three characters wide.
TEST(IncomeScreen, DatesBefore2011TakeTwoYearDigitsOnAppend) {
    Screen s({}, "01", {2010, 4, 1});
    s.screen->append();
    EXPECT_EQ(s.screen->dateForm(), forms::DateForm::TwoDigitYear);
    EXPECT_EQ(s.screen->shown("date"), "99/04/01");
    s.type("date", "99/04/02");
    EXPECT_EQ(s.value("date"), " 99/04/02");
}

// Kinds 01 and 02 differ here in the payer caption alone. Kind 04 drops the member link with its
// fields and shows the insurance panel with in8 to in10 instead.
TEST(IncomeScreen, KindLayouts) {
    const struct {
        const char* kind;
        const char* payer;
        bool memberLink;
    } kCases[] = {{"01", "姓　　名", true}, {"02", "商號名稱", true}, {"04", "姓　　名", false}};
    for (const auto& c : kCases) {
        Screen s({}, c.kind);
        EXPECT_EQ(s.screen->payerCaption(), c.payer) << c.kind;
        EXPECT_EQ(s.screen->memberLink(), c.memberLink) << c.kind;
        EXPECT_EQ(s.screen->insurancePanelShown(), !c.memberLink) << c.kind;
        for (const char* f : {"indx", "in2", "in4"})
            EXPECT_EQ(s.screen->fieldShown(f), c.memberLink) << c.kind << " " << f;
        for (const char* f : {"in8", "in9", "in10"})
            EXPECT_EQ(s.screen->fieldShown(f), !c.memberLink) << c.kind << " " << f;
        s.screen->append();
        // Enabled and shown are separate states: editing enables the panel even for 01 and 02,
        // where it stays hidden.
        EXPECT_TRUE(s.screen->insurancePanelEnabled());
        for (const char* f : {"in12", "in13", "total"})
            EXPECT_FALSE(s.screen->fieldEnabled(f)) << f;
        s.screen->cancel();
        EXPECT_FALSE(s.screen->insurancePanelEnabled());
    }
}

// F2 to F5 enter the four amounts set up by the test screen: 1000, 2000, 3600 and 500. The focus
// then goes to the next usable field, so in1 leads to in2 for kind 01 but to in3 for kind 04,
// where in2 is hidden.
TEST(IncomeScreen, HotKeysFollowTheChainPastHiddenAndReadOnlyFields) {
    const struct {
        const char* kind;
        const char* field;
        IncomeKey key;
        const char* amount;
        const char* next;
    } kCases[] = {
        {"01", "in1", IncomeKey::F2, "1000", "in2"},  {"01", "in2", IncomeKey::F3, "2000", "in3"},
        {"01", "in3", IncomeKey::F4, "3600", "in4"},  {"01", "in4", IncomeKey::F2, "1000", "in7"},
        {"01", "in7", IncomeKey::F5, "500", "note"},  {"01", "in11", IncomeKey::F2, "1000", "note"},
        {"04", "in1", IncomeKey::F2, "1000", "in3"},  {"04", "in3", IncomeKey::F2, "1000", "in7"},
        {"04", "in8", IncomeKey::F3, "2000", "in9"},  {"04", "in9", IncomeKey::F3, "2000", "in10"},
        {"04", "in10", IncomeKey::F3, "2000", "in7"},
    };
    for (const auto& c : kCases) {
        Screen s({}, c.kind);
        s.screen->append();
        EXPECT_TRUE(s.screen->key(c.field, c.key)) << c.kind << " " << c.field;
        EXPECT_EQ(s.value(c.field), c.amount) << c.kind << " " << c.field;
        // The receipt is new and holds no other amount, so the subtotal equals the one just
        // entered.
        EXPECT_EQ(s.value("total"), c.amount) << c.kind << " " << c.field;
        EXPECT_EQ(s.screen->focus(), c.next) << c.kind << " " << c.field;
    }
}

// key() returns false when it does not act: before modify(), in the read-only in12, and in note,
// which holds no amount.
TEST(IncomeScreen, HotKeysDoNothingInReadOnlyFieldsOrWhileBrowsing) {
    Screen s({receipt("114/01/02", "1", "王小明", {{"in12", "50"}})});
    EXPECT_FALSE(s.screen->key("in1", IncomeKey::F2));
    s.screen->modify();
    EXPECT_FALSE(s.screen->key("in12", IncomeKey::F2));
    EXPECT_FALSE(s.screen->key("note", IncomeKey::F2));
    EXPECT_EQ(s.value("in12"), "50");
}

// The read-only in12 still counts: 500 + 1 = 501, then 500 + 12 = 512, then 512 + 1000 = 1512. No
// field is left in between, so edit() itself updates the subtotal.
TEST(IncomeScreen, SubtotalFollowsEveryAmountAndKeepsTheChangeFee) {
    Screen s({receipt("114/01/02", "1", "王小明",
                      {{"in12", "   500"}, {"in8", "100"}, {"total", "600"}})},
             "04");
    s.screen->modify();
    s.screen->edit("in8", "1");
    EXPECT_EQ(s.value("total"), "501");
    // edit() receives the field's whole text, so 12 replaces the 1 and is not added to it.
    s.screen->edit("in8", "12");
    EXPECT_EQ(s.value("total"), "512");
    s.screen->edit("in9", "1000");
    EXPECT_EQ(s.value("total"), "1512");
    EXPECT_EQ(s.screen->save(), SaveOutcome::Saved);
    EXPECT_EQ(s.table.written()[0].at("total"), "1512");
    EXPECT_EQ(s.screen->shown("total"), "1,512");
    EXPECT_EQ(s.screen->shown("in12"), "500");
}

TEST(IncomeScreen, AmountsShowSeparatorsWhileBrowsingAndPlainDigitsWhileEditing) {
    Screen s({receipt("114/01/02", "1", "王小明", {{"in1", "1234567"}, {"total", "1234567"}})});
    EXPECT_EQ(s.screen->shown("in1"), "1,234,567");
    // A blank amount reads 0 while browsing and empty while editing, so that typing starts in a
    // clean field.
    EXPECT_EQ(s.screen->shown("in2"), "0");
    s.screen->modify();
    EXPECT_EQ(s.screen->shown("in1"), "1234567");
    EXPECT_EQ(s.screen->shown("in2"), "");
    // The subtotal cannot be typed into, so it keeps its separators during editing.
    EXPECT_EQ(s.screen->shown("total"), "1,234,567");
}

TEST(IncomeScreen, AnAmountBeyondItsDigitsOrTheSubtotalsEightIsRefused) {
    Screen s;
    s.screen->append();
    // This one amount brings the subtotal to its limit of eight digits.
    s.screen->edit("in11", "99999999");
    EXPECT_EQ(s.value("total"), "99999999");
    // One more dollar would not fit in the subtotal: refused, the field back to what it was.
    s.screen->edit("in1", "1");
    EXPECT_EQ(s.texts().back(), "[ 金額小計 ]超過 99,999,999 元,此金額無法輸入!");
    EXPECT_EQ(s.value("in1"), "");
    EXPECT_EQ(s.value("total"), "99999999");
    EXPECT_EQ(s.screen->focus(), "in1");
    // A hot key that would overflow is refused the same way and the focus stays.
    EXPECT_TRUE(s.screen->key("in1", IncomeKey::F2));
    // The key was still reported as handled, although 99,999,999 + 1,000 was refused.
    EXPECT_EQ(s.value("in1"), "");
    EXPECT_EQ(s.screen->focus(), "in1");
    // Eight digits in a seven-digit field: the bell, and the field keeps its value.
    s.screen->edit("in2", "12345678");
    // A count of one also shows that the two subtotal refusals above raised a message without the
    // bell.
    EXPECT_EQ(s.dialogs.bellCount(), 1);
    EXPECT_EQ(s.value("in2"), "");
}

// save() adds the amounts up again and does not rely on the running subtotal: 100 + 250 gives 350,
// although total still read 100 just before.
TEST(IncomeScreen, SaveRecomputesTheSubtotal) {
    Screen s;
    s.screen->append();
    s.type("company", big5("王小明"));
    s.type("ino", "5");
    s.type("in1", "100");
    // A value that reached the buffer without passing the keystroke path.
    ASSERT_TRUE(s.table.put("in7", "250").isOk());
    EXPECT_EQ(s.value("total"), "100");
    EXPECT_EQ(s.screen->save(), SaveOutcome::Saved);
    EXPECT_EQ(s.table.written()[0].at("total"), "350");

    s.screen->modify();
    // With 350 already in the receipt this passes the limit, so the recomputation refuses the save
    // and the screen stays in editing.
    ASSERT_TRUE(s.table.put("in11", "99999999").isOk());
    EXPECT_EQ(s.screen->save(), SaveOutcome::Refused);
    EXPECT_EQ(s.texts().back(), "[ 金額小計 ]超過 99,999,999 元,此金額無法輸入!");
    EXPECT_EQ(s.screen->mode(), Mode::Edit);
}

// The chain can also be followed from a field the kind hides: in2 under kind 04 leads to in3. The
// separator cases sit on the edges, with no comma at 999 and the first one at 1000.
TEST(IncomeFields, ChainAndSeparators) {
    EXPECT_EQ(nextInChain("in4", "01"), "in7");
    EXPECT_EQ(nextInChain("in2", "04"), "in3");
    EXPECT_EQ(data::withThousandsSeparators(0), "0");
    EXPECT_EQ(data::withThousandsSeparators(999), "999");
    EXPECT_EQ(data::withThousandsSeparators(1000), "1,000");
    EXPECT_EQ(data::withThousandsSeparators(99999999), "99,999,999");
}
