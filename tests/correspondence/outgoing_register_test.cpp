// The outgoing register over a real table: per-year numbers with sub-numbers, the duplicate test
// on leaving the sub-number and again on save, the checks on save.
#include <gtest/gtest.h>

#include "register_fixture.h"

using namespace go;
using namespace go::correspondence;
using go::correspondence::testing::big5;
using go::forms::Mode;
using go::forms::SaveOutcome;
using Fixture = go::correspondence::testing::Register;

namespace {

// Under the default clock of 30 June 2025 the current year is 114, where 0012 is taken both bare
// and with sub-number 1, while 0030 is taken in year 113 alone. The tests rely on that split. Each
// addRow opens the screen again, so seeding has to come before append, or the new row would be
// lost.
void seed(Fixture& r) {
    r.addRow({{"date", "114/01/05"}, {"no", "0012"}, {"no_idx", " "}, {"name", big5("衛生局")}});
    r.addRow({{"date", "114/01/06"}, {"no", "0012"}, {"no_idx", "1"}, {"name", big5("衛生局")}});
    r.addRow({{"date", "113/04/01"}, {"no", "0030"}, {"no_idx", " "}, {"name", big5("全聯會")}});
}

}  // namespace

TEST(OutgoingRegister, NewRowTakesTheNextNumberOfTodaysYear) {
    Fixture r(Register::Outgoing);
    seed(r);
    r.screen().append();
    EXPECT_EQ(r.value("no"), "0013");
    EXPECT_EQ(r.value("no_idx"), " ");
    EXPECT_EQ(r.value("content"), std::string(130, ' '));
    EXPECT_FALSE(r.screen().categories().shown);
}

TEST(OutgoingRegister, FirstRowOfANewYearGetsOne) {
    // 2 January 2026 falls in year 115, for which seed writes no row, so neither 0012 nor 0030 is
    // carried on.
    Fixture r(Register::Outgoing, {2026, 1, 2});
    seed(r);
    r.screen().append();
    EXPECT_EQ(r.value("no"), "0001");
}

TEST(OutgoingRegister, DuplicateTestOnLeavingTheSubNumber) {
    const struct {
        const char* date;
        const char* no;
        const char* sub;
        bool accepted;
        const char* message;
    } cases[] = {
        {"114/03/01", "12", "2", true, ""},
        {"114/03/01", "12", " ", false, "＊　發文字號[ 0012- ]重複 ! ! !　＊"},
        {"114/03/01", "0012", "1", false, "＊　發文字號[ 0012-1 ]重複 ! ! !　＊"},
        {"113/03/01", "12", " ", true, ""},  // another year
        {"113/03/01", "30", " ", false, "＊　發文字號[ 0030- ]重複 ! ! !　＊"},
    };
    for (const auto& c : cases) {
        // Each case gets its own register, because an accepted case saves its row and would change
        // what later cases are tested against.
        Fixture r(Register::Outgoing);
        seed(r);
        r.screen().append();
        ASSERT_TRUE(r.type("date", c.date));
        ASSERT_TRUE(r.type("no", c.no));
        EXPECT_EQ(r.screen().focus(), "no_idx");
        r.screen().edit("no_idx", c.sub);
        // Leaving succeeds for a duplicate too. The refusal shows in the message, the blanked
        // number and the focus going back to no, not in the return value.
        EXPECT_TRUE(r.screen().leave("no_idx"));
        if (c.accepted) {
            EXPECT_TRUE(r.dialogs.messages().empty()) << c.no << "-" << c.sub;
            EXPECT_EQ(r.value("no"), data::formNumber(c.no, 4));
            r.screen().edit("name", big5("某機關"));
            EXPECT_EQ(r.screen().save(), SaveOutcome::Saved) << c.no << "-" << c.sub;
        } else {
            ASSERT_EQ(r.dialogs.messages().size(), 1u) << c.no << "-" << c.sub;
            EXPECT_EQ(r.dialogs.messages()[0].text, c.message);
            EXPECT_EQ(r.value("no"), "    ");
            EXPECT_EQ(r.value("no_idx"), " ");
            EXPECT_EQ(r.screen().focus(), "no");
        }
    }
}

// Neither no nor no_idx is edited or left here, so the number given by append has to pass the
// check on save by itself.
TEST(OutgoingRegister, RowSavedWithoutTouchingTheNumberKeepsItsAutomaticNumber) {
    Fixture r(Register::Outgoing);
    seed(r);
    r.screen().append();
    r.screen().edit("name", big5("台北市政府衛生局"));
    EXPECT_EQ(r.screen().save(), SaveOutcome::Saved);
    EXPECT_TRUE(r.dialogs.messages().empty());
    EXPECT_EQ(r.value("no"), "0013");
    EXPECT_EQ(r.value("no_idx"), " ");
}

TEST(OutgoingRegister, SaveRechecksTheNumberAfterTheDateChanged) {
    Fixture r(Register::Outgoing);
    seed(r);
    r.screen().append();
    ASSERT_TRUE(r.type("no", "30"));
    r.screen().edit("no_idx", " ");
    ASSERT_TRUE(r.screen().leave("no_idx"));  // 0030 is free this year
    // The date alone moves the row to year 113, where 0030 with a blank sub-number exists. The
    // number was free when no_idx was left, so that earlier test no longer holds.
    ASSERT_TRUE(r.type("date", "113/09/09"));
    r.screen().edit("name", big5("某機關"));
    EXPECT_EQ(r.screen().save(), SaveOutcome::Refused);
    EXPECT_EQ(r.screen().mode(), Mode::Edit);
    EXPECT_EQ(r.value("no"), "    ");
    // The three rows are those of seed: the refused row has not been added to the table.
    EXPECT_EQ(r.handle().count(), 3u);
}

TEST(OutgoingRegister, ModifyingARowDoesNotFindItselfADuplicate) {
    Fixture r(Register::Outgoing);
    seed(r);
    r.screen().first();
    r.screen().modify();
    const std::string no = r.value("no");
    // Writing the same sub-number back and leaving the field runs the duplicate test while the
    // table still holds this very row, which must not count against itself.
    r.screen().edit("no_idx", r.value("no_idx"));
    EXPECT_TRUE(r.screen().leave("no_idx"));
    EXPECT_EQ(r.value("no"), no);
    EXPECT_EQ(r.screen().save(), SaveOutcome::Saved);
}

TEST(OutgoingRegister, SaveRefusesAnEmptyNumberThenEmptyRecipients) {
    Fixture r(Register::Outgoing);
    r.screen().append();
    // append has filled in a number, so it is blanked by hand. The name is blank at this point as
    // well, and the message shows that the number is checked first.
    r.screen().edit("no", "    ");
    EXPECT_EQ(r.screen().save(), SaveOutcome::Refused);
    EXPECT_EQ(r.messageTexts().back(), "發文字號空白,請重新輸入!");
    r.screen().edit("no", "0001");
    EXPECT_EQ(r.screen().save(), SaveOutcome::Refused);
    EXPECT_EQ(r.messageTexts().back(), "收文機關空白,請重新輸入!");
    EXPECT_EQ(r.screen().focus(), "name");
}
