// The business-category screen: both fields required, equal codes allowed, navigation and delete.
#include "members/bsep_screen.h"

#include <gtest/gtest.h>

#include "platform/text/cp950.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/memory_table.h"

using namespace go;
using go::forms::Button;
using go::testing_support::MemoryTable;

namespace {

// The name is encoded because the screen works with the table's code page; edit() below is given
// encoded text for the same reason.
MemoryTable::Row category(const char* no, const char* name) {
    return {{"bsep_no", no}, {"bsep", text::encodeFromUtf8(name)}};
}

}  // namespace

TEST(BsepScreen, CodeAndNameAreRequiredButNeedNotBeUnique) {
    // The third case repeats code 01, which the table already holds, and must still be saved.
    const struct {
        const char* no;
        const char* name;
        bool saved;
    } kCases[] = {{"01", "", false}, {"", "開業", false}, {"01", "開業二", true}};
    // Table and screen are new for each case, so a row saved in one cannot change the counts in
    // another.
    for (const auto& c : kCases) {
        MemoryTable table({category("01", "開業")});
        ui::ScriptedDialogs dialogs;
        members::BsepScreen screen(table, dialogs);
        screen.open();
        screen.append();
        // A new row has to be finished first: moving, appending again and returning are all off.
        for (Button b : {Button::First, Button::Next, Button::Append, Button::Return})
            EXPECT_FALSE(screen.enabled(b));
        EXPECT_EQ(screen.focus(), "bsep_no");
        screen.edit("bsep_no", c.no);
        screen.edit("bsep", text::encodeFromUtf8(c.name));
        EXPECT_EQ(screen.save() == forms::SaveOutcome::Saved, c.saved) << c.no << c.name;
        if (!c.saved) {
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_EQ(dialogs.messages()[0].text, "業別代號或名稱空白,請重新輸入");
            EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Information);
            // The focus goes to the code even when only the name was empty, as in the first case.
            EXPECT_EQ(screen.focus(), "bsep_no");
        } else {
            // The row the table started with plus the new one.
            EXPECT_EQ(table.written().size(), 2u);
            EXPECT_EQ(screen.entries().size(), 2u);
        }
    }
}

TEST(BsepScreen, NavigatesAndDeletes) {
    MemoryTable table({category("01", "開業"), category("02", "開業健保"), category("06", "醫院")});
    ui::ScriptedDialogs dialogs;
    members::BsepScreen screen(table, dialogs);
    screen.open();
    EXPECT_TRUE(screen.enabled(Button::Next));
    screen.bottom();
    EXPECT_EQ(screen.shown("bsep_no"), "06");
    screen.next();
    EXPECT_EQ(screen.shown("bsep_no"), "06");  // stays on the last row
    screen.prev();
    EXPECT_EQ(screen.shown("bsep_no"), "02");
    // Queued before remove(), which asks for confirmation.
    dialogs.answerNext(ui::Answer::Yes);
    screen.remove();
    EXPECT_EQ(dialogs.messages().back().text, "您確定要刪除此筆記錄?");
    // After 02 is deleted from 01, 02, 06, the row that followed it is shown.
    EXPECT_EQ(screen.shown("bsep_no"), "06");
    EXPECT_EQ(screen.entries().size(), 2u);
}
