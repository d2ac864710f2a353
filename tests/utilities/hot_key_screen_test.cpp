/*
 * Checks the hot key screen on an in-memory table: it edits the first stored row and writes when a
 * changed field is left, not while it is being edited. With no row, or after a failed move on
 * opening, it shows nothing to edit. The table's write counter shows whether leaving a field
 * stored anything.
 */
#include "utilities/hot_key_screen.h"

#include <gtest/gtest.h>

#include "tests/support/memory_table.h"
#include "tests/support/status_assert.h"

using namespace go::utilities;
using namespace go::forms;
using go::testing_support::MemoryTable;

TEST(HotKeyScreen, EditsTheFirstStoredRowAndWritesOnLeaving) {
    MemoryTable table({{{"money1", "  500"}, {"detail2", "a"}}, {{"money1", "  100"}}});
    HotKeyScreen s(table);
    GO_ASSERT_OK(s.open());
    ASSERT_TRUE(s.hasRow());
    EXPECT_EQ(s.shown("money1"), "  500");
    s.edit("money1", " 1200");
    EXPECT_EQ(table.written()[0].at("money1"), "  500");  // not yet
    EXPECT_TRUE(s.leave("money1"));
    EXPECT_EQ(table.written()[0].at("money1"), " 1200");
    EXPECT_EQ(table.written()[1].at("money1"), "  100");
    EXPECT_EQ(table.writes, 1);
    EXPECT_TRUE(s.leave("detail2"));  // nothing changed: no write
    EXPECT_EQ(table.writes, 1);
}

TEST(HotKeyScreen, LabelsAndEmptyCatalogue) {
    // A money field belongs to the key one above its number, a detail field to the key of its own
    // number: money1 and detail2 both give F2.
    EXPECT_EQ(HotKeyScreen::keyLabel("money1"), "[ F2 ]");
    EXPECT_EQ(HotKeyScreen::keyLabel("money4"), "[ F5 ]");
    EXPECT_EQ(HotKeyScreen::keyLabel("detail2"), "[ F2 ]");
    EXPECT_EQ(HotKeyScreen::keyLabel("detail7"), "[ F7 ]");
    MemoryTable empty;
    HotKeyScreen s(empty);
    GO_ASSERT_OK(s.open());
    EXPECT_FALSE(s.hasRow());
    s.edit("money1", "1");
    EXPECT_TRUE(s.leave("money1"));
    EXPECT_EQ(empty.writes, 0);
}

TEST(HotKeyScreen, AFailedMoveToTheFirstRowIsReported) {
    MemoryTable table(std::vector<MemoryTable::Row>{{{"money1", "  500"}}});
    table.moveFault = go::ioError("cannot read citem1.dbf");
    HotKeyScreen s(table);
    EXPECT_EQ(s.open().code(), go::StatusCode::IoError);
    EXPECT_FALSE(s.hasRow());
    EXPECT_EQ(s.shown("money1"), "");
}
