/*
 * Drives a list cycle over an in-memory table with scripted answers and checks the entries, the
 * enabled buttons and the row shown after each event. A blank required field stops a save, a
 * cancelled append leaves the table as it was, and a deletion needs a Yes queued beforehand. One
 * test also turns on the navigation buttons, which the others leave out.
 */
#include "forms/list_cycle.h"

#include <gtest/gtest.h>

#include "platform/ui/scripted_dialogs.h"
#include "tests/support/button_letters.h"
#include "tests/support/memory_table.h"

using namespace go;
using namespace go::forms;
using go::testing_support::enabledLetters;
using go::testing_support::MemoryTable;

namespace {

ListScreenSpec phraseSpec(bool navigation = false) {
    ListScreenSpec s;
    s.fields = {"phrase"};
    s.required = {{"phrase", "詞句空白"}};
    s.hasNavigation = navigation;
    return s;
}

std::vector<std::string> listTexts(const ListCycle& c) {
    std::vector<std::string> out;
    for (const auto& e : c.entries()) out.push_back(e.text);
    return out;
}

MemoryTable::Row phrase(const char* p) {
    return {{"phrase", p}};
}

}  // namespace

TEST(ListCycle, AppendSaveChooseDelete) {
    MemoryTable table({phrase("a"), phrase("b")});
    ui::ScriptedDialogs dialogs;
    ListCycle c(table, dialogs, phraseSpec());
    c.open();
    EXPECT_EQ(listTexts(c), (std::vector<std::string>{"a", "b"}));
    // The whole string is compared, so a button that is wrongly enabled fails the check just as a
    // missing one does.
    EXPECT_EQ(enabledLetters(c), "AMDX");
    EXPECT_TRUE(c.listEnabled());

    c.append();
    EXPECT_EQ(enabledLetters(c), "SC");
    EXPECT_FALSE(c.listEnabled());
    EXPECT_TRUE(c.fieldEnabled("phrase"));
    EXPECT_EQ(c.focus(), "phrase");
    EXPECT_EQ(c.save(), SaveOutcome::Refused);  // blank
    // The list cycle warns with the Information icon, where the record cycle uses Exclamation for
    // the same kind of refusal.
    EXPECT_EQ(dialogs.messages().back(), (ui::Message{"詞句空白", "注意", ui::Icon::Information,
                                                      ui::Buttons::Ok, ui::Answer::Ok}));
    // The refused save left the cycle in the edit state, so typing can go on without another
    // append.
    c.edit("phrase", "c");
    EXPECT_EQ(c.save(), SaveOutcome::Saved);
    EXPECT_EQ(listTexts(c), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(c.currentIndex(), 2);
    EXPECT_EQ(enabledLetters(c), "AMDX");

    c.choose(0);
    EXPECT_EQ(c.shown("phrase"), "a");
    dialogs.answerNext(ui::Answer::Yes);
    c.remove();
    EXPECT_EQ(listTexts(c), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(c.shown("phrase"), "b");  // the next row

    // The list is now "b", "c", so index 1 is "c", the last row.
    c.choose(1);
    dialogs.answerNext(ui::Answer::Yes);
    c.remove();
    EXPECT_EQ(c.shown("phrase"), "b");  // no next row: the last
    dialogs.answerNext(ui::Answer::Yes);
    c.remove();
    EXPECT_TRUE(c.entries().empty());
    EXPECT_EQ(enabledLetters(c), "AX");
}

TEST(ListCycle, CancelDropsTheAppendedRow) {
    MemoryTable table({phrase("a")});
    ui::ScriptedDialogs dialogs;
    ListCycle c(table, dialogs, phraseSpec());
    c.open();
    c.append();
    c.edit("phrase", "zzz");
    c.cancel();
    // The row typed as "zzz" never reaches the written rows, and the screen returns to "a".
    EXPECT_EQ(table.written().size(), 1u);
    EXPECT_EQ(c.shown("phrase"), "a");
    EXPECT_EQ(enabledLetters(c), "AMDX");
}

TEST(ListCycle, NavigationVariantDisablesEveryButtonWhileEditing) {
    MemoryTable table({phrase("a"), phrase("b")});
    ui::ScriptedDialogs dialogs;
    ListCycle c(table, dialogs, phraseSpec(true));
    c.open();
    EXPECT_EQ(enabledLetters(c), "FPNBAMDX");
    c.next();
    // With two rows the first step reaches "b" and this second one has nowhere to go, so it stays
    // on the last row.
    c.next();
    EXPECT_EQ(c.shown("phrase"), "b");
    c.modify();
    EXPECT_EQ(enabledLetters(c), "SC");
    c.edit("phrase", "b2");
    EXPECT_EQ(c.save(), SaveOutcome::Saved);
    // Saving a modified row also refreshes its text in the list, in the same position.
    EXPECT_EQ(listTexts(c), (std::vector<std::string>{"a", "b2"}));
}
