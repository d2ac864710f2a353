// The phrase list: byte order, typing through the field's mask at the caret, the library screen.
#include "forms/phrase_list.h"

#include <gtest/gtest.h>

#include "platform/text/big5_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/big5.h"
#include "tests/support/memory_table.h"
#include "utilities/sentence_screen.h"

using namespace go;
using namespace go::utilities;
using namespace go::forms;
using go::forms::Button;
using go::testing_support::big5;
using go::testing_support::MemoryTable;

// The caret counts characters while the mask width counts bytes: four Chinese characters fill the
// 8-byte field and leave the caret at 4. In the "(##)####" case typing starts at 1, "02" fills
// positions 1 and 2, the bracket at 3 is skipped, and "123" ends with the caret at 7.
TEST(PhraseList, TypedAsInputAtTheCaret) {
    const std::string thirty = big5("中華民國藥師公會全國聯合會秘書") + "  ";  // 30 bytes + blanks
    const struct {
        const char* mask;
        const char* before;
        size_t caret;
        std::string phrase;
        const char* after;
        size_t caretAfter;
    } kCases[] = {
        {"XXXXXXXX", "", 0, thirty, "中華民國", 4},            // 8-byte field: cut at its limit
        {"XXXXXXXXXXXX", "台市", 1, big5("北"), "台北市", 2},  // in the middle, at the caret
        {"XXXXXXXXXXXX", "AB", 2, "  CD  ", "ABCD", 4},        // surrounding blanks dropped
        {"9999", "1", 1, "2x3", "123", 3},                     // the mask refuses the letter
        {"(##)####", "(  )    ", 1, "02123", "(02)123", 7},    // literals are stepped over
    };
    for (const auto& c : kCases) {
        const ui::EntryMask mask(c.mask);
        const TypedPhrase t = typePhrase(mask, big5(c.before), c.caret, c.phrase);
        // The stored text is padded with blanks to the mask width, so these are trimmed before
        // comparing; the next check covers the full width.
        EXPECT_EQ(text::rtrim(t.stored), big5(c.after)) << c.mask << " " << c.before;
        EXPECT_EQ(t.stored.size(), mask.width());
        EXPECT_EQ(t.caret, c.caretAfter) << c.mask << " " << c.before;
    }
    // Free text has no mask or width limit here: the phrase loses its surrounding blanks and is
    // inserted after the first character, which moves the caret from 1 to 3.
    const TypedPhrase memo = typePhraseIntoText(big5("第一行"), 1, big5(" 台北 "));
    EXPECT_EQ(memo.stored, big5("第台北一行"));
    EXPECT_EQ(memo.caret, 3u);
}

TEST(PhraseList, SortedByBytesAndPickedOnlyWhileShown) {
    PhraseList list;
    list.load({big5("台北市"), "ABC", big5("中華"), "AB"});
    const std::vector<std::string> expected = {"AB", "ABC", big5("中華"), big5("台北市")};
    EXPECT_EQ(list.phrases(), expected);  // Big5 bytes: 中 A4A4 before 台 A578
    // Loading does not show the list, so a pick before open() returns nothing.
    EXPECT_FALSE(list.pick(0).has_value());
    // The field name and caret given here are kept and handed back with the picked phrase, so that
    // the caller knows where to type it.
    list.open("addr", 3);
    EXPECT_TRUE(list.visible());
    // The index is zero-based and refers to the sorted order, so 2 is the third phrase and not the
    // third one loaded.
    const auto p = list.pick(2);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->field, "addr");
    EXPECT_EQ(p->caret, 3u);
    EXPECT_EQ(p->phrase, big5("中華"));
    EXPECT_FALSE(list.visible());
    list.open("addr", 0);
    // Hiding ends the request without a choice, so the pick that follows returns nothing.
    list.hide();
    EXPECT_FALSE(list.pick(0).has_value());
}

// Text after the first twenty bytes does not count: twenty blanks followed by "ABC" are refused
// just like an empty phrase.
TEST(SentenceScreen, BlankFirstTwentyBytesAreRefused) {
    const struct {
        std::string phrase;
        bool saved;
    } kCases[] = {{"", false}, {std::string(20, ' ') + "ABC", false}, {big5("台北市政府"), true}};
    for (const auto& c : kCases) {
        MemoryTable table({{{"sentence", big5("中華民國")}}});
        ui::ScriptedDialogs dialogs;
        SentenceScreen screen(table, dialogs);
        screen.open();
        screen.append();
        // Leaving and deleting are both blocked while the appended row is being edited.
        EXPECT_FALSE(screen.enabled(Button::Return));
        EXPECT_FALSE(screen.enabled(Button::Delete));
        screen.edit("sentence", c.phrase);
        EXPECT_EQ(screen.save() == forms::SaveOutcome::Saved, c.saved);
        if (!c.saved) {
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_EQ(dialogs.messages()[0].text, "詞庫欄位空白,請重新輸入");
            EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Information);
            EXPECT_EQ(screen.focus(), "sentence");
        } else {
            // The row the table started with plus the one just saved.
            EXPECT_EQ(screen.entries().size(), 2u);
        }
    }
}

TEST(SentenceScreen, PickingAfterCancelEnablesModifyAndDelete) {
    MemoryTable table({{{"sentence", big5("中華民國")}}, {{"sentence", big5("台北市")}}});
    ui::ScriptedDialogs dialogs;
    SentenceScreen screen(table, dialogs);
    screen.open();
    screen.append();
    screen.cancel();
    // Cancelling the append must leave the list open to choices; index 1 is the second row.
    screen.choose(1);
    EXPECT_TRUE(screen.enabled(Button::Modify));
    EXPECT_TRUE(screen.enabled(Button::Delete));
    EXPECT_EQ(screen.shown("sentence"), big5("台北市"));
    dialogs.answerNext(ui::Answer::Yes);
    screen.remove();
    // This screen sets its own caption for the delete question, different from the plain one the
    // record cycle shows.
    EXPECT_EQ(dialogs.messages().back().caption, "刪除紀錄->細項資料");
    EXPECT_EQ(screen.entries().size(), 1u);
}
