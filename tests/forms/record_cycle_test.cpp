/*
 * Runs a record cycle over an in-memory table, with a fixed clock and scripted answers in place of
 * a user. A table of scenarios checks the buttons, the fields and the row shown after each event,
 * and further tests cover required fields, the delete question, date entry and the place text. The
 * clock matters because it supplies the default date and decides between two-digit and three-digit
 * years. An answer has to be queued before the event that asks for it, otherwise the question gets
 * its default.
 */
#include "forms/record_cycle.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/scripted_dialogs.h"
#include "tests/support/button_letters.h"
#include "tests/support/memory_table.h"

using namespace go;
using namespace go::forms;
using go::testing_support::enabledLetters;
using go::testing_support::MemoryTable;

namespace {

RecordScreenSpec sampleSpec() {
    RecordScreenSpec s;
    s.fields = {"date", "name", "note"};
    s.dateFields = {"date"};
    s.modifyFocus = "name";
    // The order matters: a refused save reports the first blank field in this list, so the date
    // comes before the name.
    s.required = {{"date", "日期空白"}, {"name", "姓名空白"}};
    return s;
}

MemoryTable::Row row(const char* date, const char* name) {
    return {{"date", date}, {"name", name}};
}

// One event and the state expected right after it. The action also receives the dialogs, so that a
// step can queue the answer its own event will need.
struct Step {
    std::function<void(RecordCycle&, ui::ScriptedDialogs&)> act;
    const char* enabled;  // expected enabled buttons after the step
    bool fieldsOn;        // entry fields enabled
    const char* current;  // name of the row shown ("" when none)
};

// A starting table and a run of steps over one cycle, in which each step continues from the state
// the previous one left.
struct Scenario {
    const char* what;
    std::vector<MemoryTable::Row> rows;
    std::vector<Step> steps;
    // Counts the written rows at the end, so an append that was cancelled must not show up here.
    size_t rowsAfter;
};

void yes(ui::ScriptedDialogs& d) {
    d.answerNext(ui::Answer::Yes);
}

}  // namespace

TEST(RecordCycle, EventSequences) {
    auto open = [](RecordCycle& c, ui::ScriptedDialogs&) { c.open(); };
    auto append = [](RecordCycle& c, ui::ScriptedDialogs&) { c.append(); };
    auto modify = [](RecordCycle& c, ui::ScriptedDialogs&) { c.modify(); };
    auto cancel = [](RecordCycle& c, ui::ScriptedDialogs&) { c.cancel(); };
    auto save = [](RecordCycle& c, ui::ScriptedDialogs&) { c.save(); };
    auto first = [](RecordCycle& c, ui::ScriptedDialogs&) { c.first(); };
    auto prev = [](RecordCycle& c, ui::ScriptedDialogs&) { c.prev(); };
    auto next = [](RecordCycle& c, ui::ScriptedDialogs&) { c.next(); };
    auto bottom = [](RecordCycle& c, ui::ScriptedDialogs&) { c.bottom(); };
    auto removeYes = [](RecordCycle& c, ui::ScriptedDialogs& d) {
        // The answer is queued first because remove() asks its question during the call.
        yes(d);
        c.remove();
    };
    auto removeNo = [](RecordCycle& c, ui::ScriptedDialogs& d) {
        d.answerNext(ui::Answer::No);
        c.remove();
    };
    // Builds a step that types the given name. The closure keeps the pointer and not a copy of the
    // text, which works because the callers pass string literals.
    auto typeName = [](const char* n) {
        return [n](RecordCycle& c, ui::ScriptedDialogs&) { c.edit("name", n); };
    };
    const char* kBrowse = "FPNBAMDQX";
    const std::vector<MemoryTable::Row> three = {row("100/01/01", "a"), row("100/01/02", "b"),
                                                 row("100/01/03", "c")};
    const Scenario scenarios[] = {
        {"empty table", {}, {{open, "AX", false, ""}}, 0},
        {"append then cancel on an empty table",
         {},
         {{open, "AX", false, ""}, {append, "SC", true, ""}, {cancel, "AX", false, ""}},
         0},
        {"first save",
         {},
         {{open, "AX", false, ""},
          {append, "SC", true, ""},
          {typeName("new"), "SC", true, "new"},
          {save, kBrowse, false, "new"}},
         1},
        {"navigation at both ends",
         three,
         {{open, kBrowse, false, "a"},
          {prev, kBrowse, false, "a"},
          {bottom, kBrowse, false, "c"},
          {next, kBrowse, false, "c"},
          {prev, kBrowse, false, "b"},
          {first, kBrowse, false, "a"}},
         3},
        {"deleting the only row",
         {row("100/01/01", "a")},
         {{open, kBrowse, false, "a"}, {removeYes, "AX", false, ""}},
         0},
        {"deleting the last row moves to the new last",
         three,
         {{open, kBrowse, false, "a"},
          {bottom, kBrowse, false, "c"},
          {removeYes, kBrowse, false, "b"}},
         2},
        {"deleting a middle row moves to the next",
         three,
         {{open, kBrowse, false, "a"},
          {next, kBrowse, false, "b"},
          {removeYes, kBrowse, false, "c"}},
         2},
        {"No keeps the row",
         three,
         {{open, kBrowse, false, "a"}, {removeNo, kBrowse, false, "a"}},
         3},
        {"a refused save keeps the edit state",
         three,
         {{open, kBrowse, false, "a"},
          {modify, "SC", true, "a"},
          {typeName("   "), "SC", true, "   "},
          {save, "SC", true, "   "},
          {cancel, kBrowse, false, "a"}},
         3},
        {"cancelling an append on a full table shows the last row",
         three,
         {{open, kBrowse, false, "a"}, {append, "SC", true, ""}, {cancel, kBrowse, false, "c"}},
         3},
    };
    const data::FixedClock clock({2012, 5, 6});
    for (const auto& sc : scenarios) {
        SCOPED_TRACE(sc.what);
        // Table, dialogs and cycle are new for each scenario, so no row or queued answer carries
        // over; the clock is constant and can be shared.
        MemoryTable table(sc.rows);
        ui::ScriptedDialogs dialogs;
        RecordCycle cycle(table, dialogs, clock, sampleSpec());
        int n = 0;
        for (const auto& step : sc.steps) {
            // Adds the zero-based step number to a failure, as the same event can occur more than
            // once in a scenario.
            SCOPED_TRACE(n++);
            step.act(cycle, dialogs);
            EXPECT_EQ(enabledLetters(cycle), step.enabled);
            EXPECT_EQ(cycle.fieldEnabled("name"), step.fieldsOn);
            // The selector is the opposite of the entry fields: it works while browsing and is
            // locked during an edit.
            EXPECT_EQ(cycle.selectorEnabled(), !step.fieldsOn);
            // During an edit this is the text being typed, not the saved one, so a refused blank
            // name still shows as three blanks until cancel brings "a" back.
            EXPECT_EQ(cycle.shown("name"), step.current);
        }
        EXPECT_EQ(table.written().size(), sc.rowsAfter);
    }
}

TEST(RecordCycle, RefusedSaveNamesTheFirstBlankRequiredField) {
    MemoryTable table;
    ui::ScriptedDialogs dialogs;
    const data::FixedClock clock({2012, 5, 6});
    RecordCycle cycle(table, dialogs, clock, sampleSpec());
    cycle.open();
    cycle.append();
    // The clock's 2012 less 1911 gives the year 101.
    EXPECT_EQ(cycle.shown("date"), "101/05/06");  // today by default
    EXPECT_EQ(cycle.focus(), "date");
    cycle.edit("date", "   /  /  ");  // separators only count as blank
    EXPECT_EQ(cycle.save(), SaveOutcome::Refused);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], (ui::Message{"日期空白", "注意", ui::Icon::Exclamation,
                                                  ui::Buttons::Ok, ui::Answer::Ok}));
    EXPECT_EQ(cycle.focus(), "date");
    cycle.edit("date", "101/05/07");
    // The date now passes, so the check goes on to the next required field, the name.
    EXPECT_EQ(cycle.save(), SaveOutcome::Refused);
    EXPECT_EQ(dialogs.messages().back().text, "姓名空白");
    EXPECT_EQ(cycle.focus(), "name");
    // Both saves were refused before anything was written to the table.
    EXPECT_EQ(table.writes, 0);
}

TEST(RecordCycle, DeleteAsksWithNoAsDefault) {
    MemoryTable table({row("100/01/01", "a")});
    ui::ScriptedDialogs dialogs;
    const data::FixedClock clock({2012, 1, 1});
    RecordCycle cycle(table, dialogs, clock, sampleSpec());
    cycle.open();
    cycle.remove();  // unanswered: the default button, No
    EXPECT_EQ(table.written().size(), 1u);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0],
              (ui::Message{"您確定要刪除此筆記錄?", "刪除紀錄", ui::Icon::Question,
                           ui::Buttons::YesNo, ui::Answer::No}));
}

// The form changes with the year 2011: a clock in 2010 gives two-digit years, one in 2012 gives
// three-digit years. The stored text has the nine-character shape in both, so "99/12/31" typed in
// 2010 is stored as " 99/12/31".
TEST(RecordCycle, DateFieldsOnBothSidesOfTheSwitch) {
    struct Case {
        data::CalendarDate today;
        const char* typed;
        bool accepted;
        const char* stored;  // after leaving the field
    } cases[] = {
        {{2010, 3, 4}, "99/02/30", false, "   /  /  "},
        {{2010, 3, 4}, "99/12/31", true, " 99/12/31"},
        {{2010, 3, 4}, "  /  /  ", true, "   /  /  "},
        {{2012, 3, 4}, "100/02/30", false, "   /  /  "},
        {{2012, 3, 4}, "101/02/29", true, "101/02/29"},
        {{2012, 3, 4}, "   /  /  ", true, "   /  /  "},
        {{2012, 3, 4}, "   /02/03", true, "  0/02/03"},  // a blank year is year 0 on entry
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        MemoryTable table;
        ui::ScriptedDialogs dialogs;
        data::FixedClock clock(c.today);
        RecordCycle cycle(table, dialogs, clock, sampleSpec());
        cycle.open();
        cycle.append();
        EXPECT_EQ(cycle.dateForm(),
                  c.today.year < 2011 ? DateForm::TwoDigitYear : DateForm::ThreeDigitYear);
        // This replaces the default date that append() filled in, so the blank cases really test a
        // blank field.
        cycle.edit("date", c.typed);
        // The date is checked when the field is left, and the result tells whether the focus may
        // move on.
        EXPECT_EQ(cycle.leave("date"), c.accepted);
        // Reads the table and not the screen, because in the two-digit form the two differ by the
        // leading blank.
        EXPECT_EQ(table.get("date"), c.stored);
        EXPECT_EQ(dialogs.messages().size(), c.accepted ? 0u : 1u);
        if (!c.accepted) {
            // A refused date keeps the focus in its field so that it can be typed again.
            EXPECT_EQ(cycle.focus(), "date");
        }
    }
    // Saved before 2011: stored with a blank in front, shown in the three-digit form afterwards.
    MemoryTable table;
    ui::ScriptedDialogs dialogs;
    const data::FixedClock clock({2010, 3, 4});
    RecordCycle cycle(table, dialogs, clock, sampleSpec());
    cycle.open();
    cycle.append();
    // 2010 less 1911 is 99, shown in eight characters during the append.
    EXPECT_EQ(cycle.shown("date"), "99/03/04");
    cycle.edit("name", "x");
    EXPECT_EQ(cycle.save(), SaveOutcome::Saved);
    EXPECT_EQ(table.written()[0].at("date"), " 99/03/04");
    EXPECT_EQ(cycle.shown("date"), " 99/03/04");
    EXPECT_EQ(cycle.focus(), "append");
}

TEST(RecordCycle, PlaceAmongTheRows) {
    MemoryTable table({row("114/01/01", "a"), row("114/01/02", "b"), row("114/01/03", "c")});
    ui::ScriptedDialogs dialogs;
    data::FixedClock clock({2025, 6, 30});
    RecordCycle cycle(table, dialogs, clock, sampleSpec());
    cycle.open();
    // These steps run in order on the one cycle above and build on each other, so moving or
    // removing one changes what the later ones should show.
    const struct {
        std::function<void()> act;
        const char* place;
    } kSteps[] = {
        {[] {}, "第 1 筆 / 共 3 筆"},
        {[&] { cycle.next(); }, "第 2 筆 / 共 3 筆"},
        {[&] { cycle.bottom(); }, "第 3 筆 / 共 3 筆"},
        {[&] { cycle.append(); }, "新增 / 共 3 筆"},
        {[&] { cycle.cancel(); }, "第 3 筆 / 共 3 筆"},
        {[&] {
             // The Yes stays queued while first() moves, since moving asks nothing, and is used by
             // remove(). Deleting row 1 of 3 shows the next row, which is then number 1 of 2.
             dialogs.answerNext(ui::Answer::Yes);
             cycle.first();
             cycle.remove();
         },
         "第 1 筆 / 共 2 筆"},
    };
    for (const auto& s : kSteps) {
        s.act();
        // During the append the text says that the row is new and still counts 3, as an unsaved
        // row is not part of the total. Cancelling then lands on the last row, number 3.
        EXPECT_EQ(cycle.placeText(), s.place);
    }
    MemoryTable empty;
    RecordCycle none(empty, dialogs, clock, sampleSpec());
    none.open();
    // With no row to stand on, the text gives just the total and leaves out the position.
    EXPECT_EQ(none.placeText(), "共 0 筆");
}
