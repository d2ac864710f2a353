/*
 * Saves, weeds out, discards and browses a stored set of members through CollectionActions, with
 * real table files in a test directory. Each test builds result sets from numbered members, queues
 * the answer to the question an option asks, and then reads the outcome back through
 * tables.load(), the muntmp.txt and muntmp.csv exports and the messages shown.
 */
#include "members/member_collection.h"

#include <gtest/gtest.h>

#include "members/member_browse_tables.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/members/member_search_fixture.h"
#include "tests/support/data_directory.h"
#include "tests/support/files.h"
#include "tests/support/status_assert.h"

namespace go::members {
namespace {

using testing::numbersOf;

using testing::numbered;

// If the set cannot be built, the test is marked as failed and goes on with an empty cursor
// instead of reading a missing value.
xbase::Cursor setOf(const std::vector<MemberRow>& rows, const std::vector<FeeRow>& fees = {}) {
    Result<xbase::Cursor> set = buildMemberResultSet(rows, fees);
    EXPECT_TRUE(set.isOk());
    return set ? std::move(*set) : xbase::Cursor();
}

// Counts the line ends, not the pieces between them: a last line without CR LF is not counted, so
// 15 also shows that every record is terminated.
size_t lines(const std::string& s) {
    size_t n = 0;
    for (size_t p = s.find("\r\n"); p != std::string::npos; p = s.find("\r\n", p + 2)) ++n;
    return n;
}

struct Collection : ::testing::Test {
    // The order of these members matters: each one is built on those above it, and they are
    // destroyed in the reverse order.
    testing_support::DataDirectory dir;
    xbase::Engine engine{FileSystem::real(), {false}};
    xbase::Workspace ws{engine};
    EngineCollectionTables tables{ws, dir.path()};
    ui::ScriptedDialogs dialogs;
    CollectionActions actions{tables, dialogs, {}};

    // Answers Yes to the question of the next option.
    CollectionActions& yes() {
        // Queues a single answer, so yes() is needed again for each option.
        dialogs.answerNext(ui::Answer::Yes);
        return actions;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const ui::Message& m : dialogs.messages()) out.push_back(m.text);
        return out;
    }
};

TEST_F(Collection, SavesAppendDistinctRowsByNumber) {
    ASSERT_TRUE(dir.ok()) << dir.message();
    // 10 members in a non-sorted order, then 8 of which 3 are already there unchanged.
    std::vector<MemberRow> first = numbered(1, 10);
    // 0010 now comes first and 0001 last, so the sorted result below cannot come from the input
    // order.
    std::swap(first[0], first[9]);
    ASSERT_TRUE(yes().save(setOf(first)));
    // 0008 to 0010 are already stored unchanged, so 10 + 8 - 3 = 15 members remain.
    std::vector<MemberRow> second = numbered(8, 15);
    ASSERT_TRUE(yes().save(setOf(second)));

    Result<std::optional<xbase::Cursor>> stored = tables.load();
    GO_ASSERT_OK(stored);
    ASSERT_TRUE(stored->has_value());
    std::vector<std::string> expected;
    for (const MemberRow& m : numbered(1, 15)) expected.push_back(m.values.at("indx"));
    EXPECT_EQ(numbersOf(**stored), expected);
    EXPECT_EQ(lines(testing_support::readFile(dir.file("muntmp.txt"))), 15u);
    // The CSV file has a heading line above its 15 records; the text file has none.
    EXPECT_EQ(lines(testing_support::readFile(dir.file("muntmp.csv"))), 16u);
    EXPECT_EQ(texts().back(), "＊　資料儲存完成 !!!　＊");
    const ui::Message question = dialogs.messages()[0];
    EXPECT_EQ(question.text, "＊　確定儲存暫存檔資料?　＊");
    EXPECT_EQ(question.caption, "儲存 ( 附加 ) 記錄");
    EXPECT_EQ(question.defaultButton, ui::Answer::No);
}

TEST_F(Collection, FirstSetKeepsItsOrderAndNullYears) {
    std::vector<MemberRow> rows = numbered(1, 3);
    // The first save keeps the order it is given, 0003, 0002, 0001; only adding to a stored set
    // sorts by number.
    std::swap(rows[0], rows[2]);
    ASSERT_TRUE(yes().save(setOf(rows, {{1, "0001", "112"}})));
    Result<std::optional<xbase::Cursor>> stored = tables.load();
    GO_ASSERT_OK(stored);
    xbase::Cursor& c = **stored;
    EXPECT_EQ(numbersOf(c), (std::vector<std::string>{"0003", "0002", "0001"}));
    const size_t year = static_cast<size_t>(c.columnIndex("year"));
    // Only 0001 has a fee row. The others keep a null year through the save and load, not an empty
    // text.
    EXPECT_FALSE(c.cell(0, year).has_value());
    ASSERT_TRUE(c.cell(2, year).has_value());
    EXPECT_EQ(c.cell(2, year)->text, "112");
    const std::string text = testing_support::readFile(dir.file("muntmp.txt"));
    // The first record is that of 0003, whose null year is written as three blanks so that the
    // fixed columns stay in place.
    EXPECT_EQ(text.substr(531, 3), "   ");
}

TEST_F(Collection, WeedingOutASetWithNoSharedMemberStillRewritesTheExports) {
    ASSERT_TRUE(yes().save(setOf(numbered(1, 4))));
    // Removed so that finding the file again proves it was written by the weeding out and not left
    // from the save.
    ASSERT_EQ(std::remove(dir.file("muntmp.txt").c_str()), 0);
    // 0007 and 0008 are not in the stored set, so all four members stay, and the option still
    // reports success.
    ASSERT_TRUE(yes().weedOut(setOf(numbered(7, 8))));
    EXPECT_EQ(lines(testing_support::readFile(dir.file("muntmp.txt"))), 4u);
    ASSERT_TRUE(yes().weedOut(setOf(numbered(2, 3))));
    Result<std::optional<xbase::Cursor>> stored = tables.load();
    GO_ASSERT_OK(stored);
    EXPECT_EQ(numbersOf(**stored), (std::vector<std::string>{"0001", "0004"}));
    EXPECT_EQ(texts().back(), "＊　資料剔除完成 !!!　＊");
}

TEST_F(Collection, DiscardThenBrowseFindsNothingAndKeepsTheExports) {
    ASSERT_TRUE(yes().save(setOf(numbered(1, 2))));
    ASSERT_TRUE(yes().discard());
    EXPECT_EQ(texts().back(), "＊　資料刪除完成 !!!　＊");
    EXPECT_FALSE(actions.browse(numbered(1, 2)).has_value());
    EXPECT_EQ(texts().back(), "＊　查無資料 !!!　＊");
    EXPECT_EQ(dialogs.messages().back().caption, "找不到記錄");
    // Discarding drops the stored set only; the text file keeps its two records.
    EXPECT_EQ(lines(testing_support::readFile(dir.file("muntmp.txt"))), 2u);
    // With nothing stored any more, discarding and weeding out both report false.
    EXPECT_FALSE(yes().discard());
    EXPECT_FALSE(yes().weedOut(setOf(numbered(1, 1))));
    EXPECT_EQ(texts().back(), "＊　查無資料 !!!　＊");
}

TEST_F(Collection, NoAnswerChangesNothing) {
    dialogs.answerNext(ui::Answer::No);
    EXPECT_FALSE(actions.save(setOf(numbered(1, 2))));
    Result<std::optional<xbase::Cursor>> stored = tables.load();
    GO_ASSERT_OK(stored);
    // The load succeeds but finds no stored set, so the refused save did not even leave an empty
    // one.
    EXPECT_FALSE(stored->has_value());
}

TEST_F(Collection, BrowseChecksRecordNumbersAgainstTheNumber) {
    ASSERT_TRUE(yes().save(setOf(numbered(1, 3))));
    // After a reorganisation 0002 is record 7 and record 2 holds another member.
    std::vector<MemberRow> now = numbered(1, 3);
    // With the next two steps the list becomes 0001 in record 1, 0002 in record 7 and 0009 in
    // record 2.
    now[1].recno = 7;
    now.push_back(testing::memberRow(2, {"0009", "新"}));
    now.erase(now.begin() + 2);  // 0003 is gone
    dialogs.answerNext(ui::Answer::Yes);
    std::optional<xbase::Cursor> loaded = actions.browse(now);
    ASSERT_TRUE(loaded.has_value());
    // Browsing shows all the members that were saved, including 0003, which is gone, and does not
    // bring in 0009.
    EXPECT_EQ(numbersOf(*loaded), (std::vector<std::string>{"0001", "0002", "0003"}));
    const size_t rec = static_cast<size_t>(loaded->columnIndex("rec"));
    EXPECT_EQ(loaded->cell(0, rec)->number, 1);
    // The saved record number 2 now belongs to 0009, so the member is looked up by number and gets
    // record 7.
    EXPECT_EQ(loaded->cell(1, rec)->number, 7);
    // 0 marks a member that no longer has a record.
    EXPECT_EQ(loaded->cell(2, rec)->number, 0);
    // year stands before rec.
    EXPECT_EQ(loaded->columns()[rec - 1].name, "year");
    EXPECT_EQ(dialogs.messages().back().text, "＊　確定瀏覽暫存檔資料?　＊");
}

}  // namespace
}  // namespace go::members
