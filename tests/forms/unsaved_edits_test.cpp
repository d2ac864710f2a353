// Edits still open when the program is left: each editing screen is asked about in turn, save
// runs the screen's own save, and a refused save or "取消" keeps the program on that screen.
#include "forms/unsaved_edits.h"

#include <gtest/gtest.h>

#include "forms/record_cycle.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/memory_table.h"

using namespace go;
using namespace go::forms;
using go::testing_support::MemoryTable;

namespace {

// Stands in for an editing screen and counts the calls made on it. As the holder's contract has it
// here, a successful save or a discard ends the edit, while a refused save leaves it open.
struct FakeEdit final : EditHolder {
    bool open = true;
    SaveOutcome outcome = SaveOutcome::Saved;
    int saves = 0, discards = 0;
    bool editing() const override { return open; }
    SaveOutcome saveEdit() override {
        ++saves;
        if (outcome == SaveOutcome::Saved) open = false;
        return outcome;
    }
    void discardEdit() override {
        ++discards;
        open = false;
    }
};

}  // namespace

// Yes saves, No discards and Cancel does neither. The program may leave only if the edit was
// settled, so a refused save has the same result as Cancel.
TEST(UnsavedEdits, EachEditingScreenIsSettledOrStayedOn) {
    const struct {
        ui::Answer answer;
        SaveOutcome outcome;
        bool leaves;
        int saves, discards;
    } kCases[] = {
        {ui::Answer::Yes, SaveOutcome::Saved, true, 1, 0},
        {ui::Answer::Yes, SaveOutcome::Refused, false, 1, 0},  // the save's own message shown
        {ui::Answer::No, SaveOutcome::Saved, true, 0, 1},
        {ui::Answer::Cancel, SaveOutcome::Saved, false, 0, 0},
    };
    for (const auto& c : kCases) {
        // The browsing screen comes first in the list, so the expected index 1 shows that the
        // result is a position among all screens, not just among those with an open edit.
        FakeEdit browsing, editing;
        browsing.open = false;
        editing.outcome = c.outcome;
        ui::ScriptedDialogs dialogs;
        dialogs.answerNext(c.answer);
        // No value means that the program may leave; otherwise the value is the index of the
        // screen to stay on.
        const std::optional<size_t> stay =
            settleOpenEdits({{"甲", &browsing}, {"會員資料", &editing}}, dialogs);
        EXPECT_EQ(!stay.has_value(), c.leaves);
        if (stay) {
            EXPECT_EQ(*stay, 1u);
        }
        EXPECT_EQ(editing.saves, c.saves);
        EXPECT_EQ(editing.discards, c.discards);
        EXPECT_EQ(browsing.saves + browsing.discards, 0);
        ASSERT_EQ(dialogs.messages().size(), 1u);  // only the editing screen is asked about
        const ui::Message asked = dialogs.messages()[0];
        EXPECT_NE(asked.text.find("「會員資料」的資料尚未儲存"), std::string::npos);
        EXPECT_EQ(asked.buttons, ui::Buttons::YesNoCancel);
    }
}

TEST(UnsavedEdits, NothingIsAskedWhenNoScreenEdits) {
    FakeEdit a;
    a.open = false;
    ui::ScriptedDialogs dialogs;
    // A null holder is allowed in the list and is passed over like a screen that is not editing.
    EXPECT_FALSE(settleOpenEdits({{"甲", &a}, {"乙", nullptr}}, dialogs).has_value());
    EXPECT_TRUE(dialogs.messages().empty());
}

// Uses a real RecordCycle in place of the fake, so that the Yes answer runs the required-field
// check.
TEST(UnsavedEdits, ARecordCycleSavesWithItsChecks) {
    MemoryTable table(std::vector<MemoryTable::Row>{{{"name", "a"}}});
    ui::ScriptedDialogs dialogs;
    data::FixedClock clock({2025, 6, 30});
    RecordScreenSpec spec;
    spec.fields = {"name"};
    spec.required = {{"name", "姓名空白"}};
    RecordCycle cycle(table, dialogs, clock, spec);
    cycle.open();
    cycle.modify();
    // A blank alone counts as empty for a required field, so the save to come must be refused.
    cycle.edit("name", " ");
    dialogs.answerNext(ui::Answer::Yes);
    // The refused save makes the only screen, index 0, the one to stay on.
    EXPECT_EQ(settleOpenEdits({{"t", &cycle}}, dialogs), std::optional<size_t>(0));
    EXPECT_EQ(dialogs.messages().back().text, "姓名空白");
    // The edit stays open with the focus on the field at fault, ready to be corrected.
    EXPECT_EQ(cycle.mode(), Mode::Edit);
    EXPECT_EQ(cycle.focus(), "name");
}
