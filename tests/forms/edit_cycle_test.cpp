// What the record and list cycles share: the button dispatch and a table operation that fails
// (the stop box, and the screen left where it was).
#include "forms/edit_cycle.h"

#include <gtest/gtest.h>

#include "forms/list_cycle.h"
#include "forms/record_cycle.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/button_letters.h"
#include "tests/support/memory_table.h"

using namespace go;
using namespace go::forms;
using go::testing_support::enabledLetters;
using go::testing_support::MemoryTable;

namespace {

std::vector<MemoryTable::Row> threeNames() {
    return {{{"name", "a"}}, {{"name", "b"}}, {{"name", "c"}}};
}

// The required name is what makes a blank append fail to save in the record cycle; the list spec
// below requires nothing, so the same append is saved there.
RecordScreenSpec recordSpec() {
    RecordScreenSpec s;
    s.fields = {"name"};
    s.required = {{"name", "姓名空白"}};
    return s;
}

ListScreenSpec listSpec() {
    ListScreenSpec s;
    s.fields = {"name"};
    s.hasNavigation = true;
    return s;
}

// The text equals the one given to ioError in the tests below, so comparing whole messages also
// proves that the table's error text reaches the user unchanged.
const ui::Message kStop{"cannot write t.dbf", "錯誤", ui::Icon::Stop, ui::Buttons::Ok,
                        ui::Answer::Ok};

// Both cycles, each over its own table, opened and moved to the middle row.
struct Cycles {
    // Members are initialised in the order they are declared, so the tables, dialogs and clock
    // must stay above the two cycles that are constructed from them.
    MemoryTable recordTable{threeNames()};
    MemoryTable listTable{threeNames()};
    // Both cycles share this one script, so their messages land in one list and answers must be
    // queued for both.
    ui::ScriptedDialogs dialogs;
    data::FixedClock clock{{2012, 5, 6}};
    RecordCycle record{recordTable, dialogs, clock, recordSpec()};
    ListCycle list{listTable, dialogs, listSpec()};

    // Opening shows row "a" and one step forward shows "b", so each test starts with a row on
    // either side and a move in either direction would be visible.
    Cycles() {
        for (EditCycle* c : {static_cast<EditCycle*>(&record), static_cast<EditCycle*>(&list)}) {
            c->open();
            c->next();
        }
    }
};

}  // namespace

TEST(EditCycle, EveryButtonReachesItsEventInBothCycles) {
    struct Case {
        Button button;
        const char* shown;  // the row shown afterwards ("" for a new one)
        Mode mode;
    } cases[] = {
        {Button::First, "a", Mode::Browse},  {Button::Prev, "a", Mode::Browse},
        {Button::Next, "c", Mode::Browse},   {Button::Bottom, "c", Mode::Browse},
        {Button::Append, "", Mode::Edit},    {Button::Modify, "b", Mode::Edit},
        {Button::Delete, "c", Mode::Browse}, {Button::Search, "b", Mode::Browse},
        {Button::Return, "b", Mode::Browse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(captionOf(c.button));
        // Each button gets fresh cycles, because a press changes the row, the mode or the table.
        Cycles cycles;
        // Each cycle asks once before it deletes, so two answers are queued, one for each press
        // below.
        if (c.button == Button::Delete) {
            cycles.dialogs.answerNext(ui::Answer::Yes);
            cycles.dialogs.answerNext(ui::Answer::Yes);
        }
        cycles.record.press(c.button);
        cycles.list.press(c.button);
        EXPECT_EQ(cycles.record.shown("name"), c.shown);
        EXPECT_EQ(cycles.list.shown("name"), c.shown);
        EXPECT_EQ(cycles.record.mode(), c.mode);
        EXPECT_EQ(cycles.list.mode(), c.mode);
    }
    // Save and cancel end an edit.
    Cycles cycles;
    for (EditCycle* c :
         {static_cast<EditCycle*>(&cycles.record), static_cast<EditCycle*>(&cycles.list)}) {
        c->press(Button::Modify);
        c->press(Button::Cancel);
        EXPECT_EQ(c->mode(), Mode::Browse);
        c->press(Button::Append);
        c->press(Button::Save);  // refused: the name is blank in the record cycle
    }
    EXPECT_EQ(cycles.record.mode(), Mode::Edit);
    EXPECT_EQ(cycles.list.mode(), Mode::Browse);
    // The three starting rows plus the blank one that the list cycle saved.
    EXPECT_EQ(cycles.listTable.written().size(), 4u);
}

TEST(EditCycle, AMoveThatFailsShowsTheStopBoxAndLeavesTheScreenWhereItWas) {
    const Button moves[] = {Button::First, Button::Prev, Button::Next, Button::Bottom};
    for (Button b : moves) {
        SCOPED_TRACE(captionOf(b));
        Cycles cycles;
        // The button state and the redisplay count are taken before the fault is set, to be
        // compared after the failed press.
        const std::string recordButtons = enabledLetters(cycles.record);
        const std::string listButtons = enabledLetters(cycles.list);
        const int redisplays = cycles.record.redisplays();
        // The faults can be set only now, because the constructor of Cycles itself has to move to
        // the middle row.
        cycles.recordTable.moveFault = ioError("cannot write t.dbf");
        cycles.listTable.moveFault = ioError("cannot write t.dbf");

        cycles.record.press(b);
        cycles.list.press(b);

        // One stop box from each cycle, and no other message.
        EXPECT_EQ(cycles.dialogs.messages(), (std::vector<ui::Message>{kStop, kStop}));
        EXPECT_EQ(cycles.record.shown("name"), "b");
        EXPECT_EQ(cycles.list.shown("name"), "b");
        EXPECT_EQ(cycles.list.currentIndex(), 1);
        EXPECT_EQ(cycles.record.mode(), Mode::Browse);
        EXPECT_EQ(cycles.list.mode(), Mode::Browse);
        EXPECT_EQ(enabledLetters(cycles.record), recordButtons);
        EXPECT_EQ(enabledLetters(cycles.list), listButtons);
        // An unchanged count shows that the record screen was not drawn again, not merely that it
        // ended up with the same contents.
        EXPECT_EQ(cycles.record.redisplays(), redisplays);
    }
}

TEST(EditCycle, ChoosingAListEntryThatCannotBeReachedKeepsTheRowShown) {
    Cycles cycles;
    cycles.listTable.moveFault = ioError("cannot write t.dbf");
    cycles.list.choose(0);
    EXPECT_EQ(cycles.dialogs.messages(), (std::vector<ui::Message>{kStop}));
    EXPECT_EQ(cycles.list.currentIndex(), 1);
    // With the fault cleared the same choice succeeds, so the earlier failure left the list
    // usable.
    cycles.listTable.moveFault.reset();
    cycles.list.choose(0);
    EXPECT_EQ(cycles.list.shown("name"), "a");
}

TEST(EditCycle, AMoveThatFailsHalfWayGoesBackToTheRowShown) {
    // "下一筆" on the last row passes the end and comes back to the last row; here the way back
    // fails.
    Cycles cycles;
    // This move comes before the fault is armed, so it is not counted among the moves of next().
    cycles.record.bottom();
    // The 2 selects the second move made by next(), which is the return from past the end.
    cycles.recordTable.failOneMove(2, ioError("cannot write t.dbf"));
    cycles.record.next();
    EXPECT_EQ(cycles.dialogs.messages(), (std::vector<ui::Message>{kStop}));
    EXPECT_EQ(cycles.record.shown("name"), "c");
}
