// Reports print from engine tables and cursors: rows in order, deleted rows left out, typed cells,
// stepping back for the functions that look at the preceding row.
#include "platform/report_writer/xbase_row_source.h"

#include <gtest/gtest.h>

#include "platform/xbase/workspace.h"
#include "tests/support/temp_dir.h"

using namespace go;

// Walks three records with the middle one deleted, forward past the end and then back to the
// first, so both directions have to step over the gap.
TEST(XbaseRowSource, TableRowsInOrderWithoutDeletedOnes) {
    testing_support::TempDir temp;
    const std::string& dir = temp.path();
    xbase::Engine engine(FileSystem::real(), {false});
    xbase::TableSpec spec;
    spec.fields = {{"NAME", 'C', 6, 0, 0}, {"AMOUNT", 'N', 7, 0, 0}, {"PAID", 'L', 1, 0, 0}};
    ASSERT_TRUE(engine.create(dir, "t", spec));
    xbase::Workspace ws(engine);
    auto h = ws.use(dir, "t");
    ASSERT_TRUE(h);
    for (const char* n : {"a", "b", "c"}) {
        ASSERT_TRUE((*h)->appendBlank());
        ASSERT_TRUE((*h)->putText("name", n));
        ASSERT_TRUE((*h)->putNumber("amount", 1200));
        ASSERT_TRUE((*h)->putLogical("paid", true));
    }
    // markDeleted takes no record number: it acts on the record the handle stands on, so the move
    // to record 2 must come first.
    ASSERT_TRUE((*h)->gotoRecno(2));
    ASSERT_TRUE((*h)->markDeleted());

    report::HandleRowSource rows(**h);
    ASSERT_EQ(rows.columns().size(), 3u);
    EXPECT_EQ(rows.columns()[1].name, "amount");
    EXPECT_EQ(rows.columns()[1].type, report::ColumnType::Number);
    std::vector<std::string> names;
    ASSERT_TRUE(rows.first());
    while (!rows.atEnd()) {
        names.push_back(rows.value(0)->asText());
        // Stepping off the last row also succeeds; the loop ends through atEnd, not through a
        // failed next.
        ASSERT_TRUE(rows.next());
    }
    // Character cells keep the full field width: "a" in the 6-byte NAME comes back with five
    // blanks.
    EXPECT_EQ(names, (std::vector<std::string>{"a     ", "c     "}));
    ASSERT_TRUE(rows.previous());  // from past the end to the last row
    EXPECT_EQ(rows.value(0)->asText(), "c     ");
    EXPECT_FALSE(rows.atFirst());
    // One step goes from record 3 to record 1, over the deleted record 2.
    ASSERT_TRUE(rows.previous());
    EXPECT_EQ(rows.value(0)->asText(), "a     ");
    EXPECT_TRUE(rows.atFirst());
    // A step back from the first row fails, yet the source still stands on a row whose cells can
    // be read.
    EXPECT_FALSE(rows.previous());
    EXPECT_EQ(rows.value(1)->asNumber(), 1200);
    EXPECT_TRUE(rows.value(2)->asLogical());
    ws.closeAll();
}

// The same stepping over an in-memory cursor, where a cell appended as nullopt must read as null
// and not as an empty text.
TEST(XbaseRowSource, CursorCellsAndNulls) {
    xbase::Cursor c("temptst", {{"indx", 'C', 4, 0, false}, {"year", 'C', 3, 0, true}});
    xbase::Value v;
    v.text = "0001";
    ASSERT_TRUE(c.appendRow({v, std::nullopt}));
    v.text = "0002";
    xbase::Value y;
    y.text = "100";
    ASSERT_TRUE(c.appendRow({v, y}));
    report::CursorRowSource rows(c);
    ASSERT_TRUE(rows.first());
    EXPECT_TRUE(rows.atFirst());
    EXPECT_TRUE(rows.value(1)->isNull());
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(1)->asText(), "100");
    ASSERT_TRUE(rows.next());
    EXPECT_TRUE(rows.atEnd());
    // As with the table source, one step back from past the end lands on the last row, not on the
    // one before it.
    ASSERT_TRUE(rows.previous());
    EXPECT_EQ(rows.value(0)->asText(), "0002");
}
