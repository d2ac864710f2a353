/*
 * Checks a cursor of typed columns, and the copying of rows from a cursor or another table into a
 * table on disk. The Cursor tests fill one through appendRow; goTop, skip and gotoRow then choose
 * the row that text, number and value read. The AppendFrom tests hand a source to appendFrom, open
 * the target through a Workspace handle and compare its fields, counts and index order. Their
 * table c03 starts with 4 records, on which record numbers such as 5 and counts such as 904 build.
 */
#include "platform/xbase/cursor.h"

#include <gtest/gtest.h>

#include "platform/xbase/append_from.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/status_assert.h"

namespace go::xbase::test {
namespace {

using namespace ::go::testing_support;

// Leaves kind at its default, which has to be the text kind, since appendRow checks each cell
// against its column.
Value text(std::string s) {
    Value v;
    v.text = std::move(s);
    return v;
}
Value number(double n) {
    Value v;
    v.kind = Value::Kind::Number;
    v.number = n;
    return v;
}

// Rows go in as 0002, 0001, 0003, so the order of entry differs from the order by indx and a walk
// tells the two apart. The second row's fee is NULL, which only that column permits.
Cursor members() {
    Cursor c("temptst", {{"indx", 'C', 4, 0, false},
                         {"name", 'C', 12, 0, false},
                         {"fee", 'N', 7, 0, true},
                         {"note", 'M', 0, 0, false}});
    EXPECT_TRUE(c.appendRow({text("0002"), text("\xA4\xFD"), number(5), text("m2")}).isOk());
    EXPECT_TRUE(c.appendRow({text("0001"), text("bob"), Cell(), text("")}).isOk());
    EXPECT_TRUE(c.appendRow({text("0003"), text("amy"), number(1200), text("m3")}).isOk());
    return c;
}

// Gives the last digit of each row's indx in visiting order: "213" means 0002, 0001, 0003. It
// leaves the cursor at eof, so a caller must move it before reading a row.
std::string walk(Cursor& c) {
    std::string out;
    for (c.goTop(); !c.eof(); c.skip()) out += c.text("indx")->substr(3);
    return out;
}

TEST(Cursor, TypedNullableColumnsReadLikeATable) {
    Cursor c = members();
    EXPECT_EQ(c.rowCount(), 3u);
    c.goTop();
    EXPECT_EQ(*c.text("NAME"), "\xA4\xFD          ");  // padded to the width in bytes
    c.skip();
    EXPECT_TRUE(c.isNull("fee"));
    // A NULL reads as 0 through number, so isNull is needed to tell it from a stored 0.
    EXPECT_EQ(*c.number("fee"), 0);
    EXPECT_EQ(c.value("nosuch").status().code(), StatusCode::NotFound);
    c.skip(5);
    EXPECT_TRUE(c.eof());
    EXPECT_EQ(c.value("indx").status().code(), StatusCode::Invalid);
    c.goTop();
    c.skip(-1);
    EXPECT_TRUE(c.bof());
    // Cells must suit their columns.
    struct Case {
        std::vector<Cell> row;
    } bad[] = {
        {{number(1), text("x"), number(1), text("")}},  // number in a text column
        {{text("1"), text("x"), text("9"), text("")}},  // text in a number column
        {{Cell(), text("x"), number(1), text("")}},     // NULL where not nullable
        {{text("1"), text("x")}},                       // too few cells
    };
    for (auto& b : bad) EXPECT_EQ(c.appendRow(b.row).code(), StatusCode::Invalid);
    EXPECT_EQ(c.rowCount(), 3u);
}

TEST(Cursor, OwnOrderAndPosition) {
    Cursor c = members();
    EXPECT_EQ(walk(c), "213");
    ASSERT_TRUE(c.orderBy({"indx"}).isOk());
    EXPECT_EQ(walk(c), "123");
    ASSERT_TRUE(c.orderBy({"fee"}, Cursor::Direction::Descending).isOk());
    EXPECT_EQ(walk(c), "321");  // NULL sorts first, so last when descending
    // gotoRow takes the row's number by entry, from 0, while position gives its place in the
    // current order, from 1: row 0 is 0002, second in "321".
    ASSERT_TRUE(c.gotoRow(0).isOk());
    EXPECT_EQ(c.position(), 2u);
    c.clearOrder();
    EXPECT_EQ(*c.currentRow(), 0u);  // the same row stays current
    EXPECT_EQ(c.orderBy({"nosuch"}).code(), StatusCode::NotFound);
}

using AppendFrom = EngineTest;

// A row added to an ordered cursor takes its place in the order, after the rows equal to it, and
// is the current row; with no order it goes last.
TEST(Cursor, RowsAddedToAnOrderedCursorTakeTheirPlace) {
    Cursor c("t", {{"indx", 'C', 4, 0, false}, {"name", 'C', 4, 0, false}});
    GO_ASSERT_OK(c.orderBy({"name"}, Cursor::Direction::Ascending));
    const char* rows[][2] = {
        {"0001", "b"}, {"0002", "a"}, {"0003", "b"}, {"0004", "c"}, {"0005", "a"}};
    for (const auto& r : rows) {
        GO_ASSERT_OK(c.appendRow({text(r[0]), text(r[1])}));
        Result<std::string> current = c.text("indx");
        GO_ASSERT_OK(current);
        EXPECT_EQ(*current, r[0]);  // the row just added is current
    }
    EXPECT_EQ(walk(c), "25134");
    c.clearOrder();
    EXPECT_EQ(walk(c), "12345");
    GO_ASSERT_OK(c.appendRow({text("0006"), text("a")}));
    EXPECT_EQ(c.position(), 6u);
}

TEST_F(AppendFrom, ACursorByFieldNameWithConversion) {
    Cursor c("src", {{"INDX", 'N', 4, 0, false},  // number into a text field
                     {"fee", 'C', 10, 0, false},  // text into a number field
                     {"paid", 'C', 1, 0, false},
                     {"note", 'M', 0, 0, false},
                     {"extra", 'C', 5, 0, false}});  // no such field in the table
    ASSERT_TRUE(
        c.appendRow({number(7), text(" 42"), text("Y"), text("long text"), text("x")}).isOk());
    auto t = engine.open(dir.path(), "c03");
    ASSERT_TRUE(t.isOk());
    // Fields are matched by name without regard to case: INDX fills indx, extra has nowhere to go,
    // and name, absent from the source, stays blank.
    auto n = appendFrom(**t, c);
    ASSERT_TRUE(n.isOk()) << n.status().message();
    EXPECT_EQ(*n, 1u);
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "c03");
    ASSERT_TRUE(h.gotoRecno(5).isOk());
    EXPECT_EQ(*h.text("indx"), "7   ");
    EXPECT_EQ(*h.number("fee"), 42);
    EXPECT_TRUE(*h.logical("paid"));
    EXPECT_EQ(*h.text("note"), "long text");
    EXPECT_EQ(*h.text("name"), std::string(12, ' '));
    // A value too wide for its field stops the append before anything is written.
    Cursor wide("w", {{"fee", 'N', 12, 0, false}});
    // The 1 would fit and comes first, yet it is not written either: the count stays at 5, the 4
    // records plus the one appended above.
    ASSERT_TRUE(wide.appendRow({number(1)}).isOk());
    ASSERT_TRUE(wide.appendRow({number(123456789)}).isOk());
    EXPECT_EQ(appendFrom(**t, wide).status().code(), StatusCode::Invalid);
    EXPECT_EQ((*t)->recordCount(), 5u);
}

TEST_F(AppendFrom, AnotherTableSkipsDeletedRowsAndCutsWidths) {
    TableSpec narrow;
    narrow.fields = {{"NAME", 'C', 4, 0, 0}, {"FEE", 'N', 9, 2, 0}, {"NOTE", 'M', 4, 0, 0}};
    ASSERT_TRUE(engine.create(dir.path(), "narrow", narrow).isOk());
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "c03");
        ASSERT_TRUE(h.gotoRecno(2).isOk());
        ASSERT_TRUE(h.markDeleted().isOk());
    }
    auto source = engine.open(dir.path(), "c03");
    auto target = engine.open(dir.path(), "narrow");
    auto n = appendFrom(**target, **source);
    ASSERT_TRUE(n.isOk()) << n.status().message();
    EXPECT_EQ(*n, 3u);
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "narrow");
    // 王小明 in 4 bytes: two whole characters.
    EXPECT_EQ(*h.text("name"), "\xA4\xFD\xA4\x70");
    EXPECT_EQ(*h.number("fee"), 1200);
    EXPECT_EQ(*h.text("note"), "first line\r\nsecond");
    ASSERT_TRUE(h.skip().isOk());
    EXPECT_EQ(*h.text("name"), "\xB3\x5C\xA5\x5C");  // the deleted row 2 is not copied
}

TEST_F(AppendFrom, ManyRowsAtOnceAreSortedIntoEveryOrder) {
    Cursor c("many", {{"indx", 'C', 4, 0, false}, {"paid", 'L', 1, 0, false}});
    // Falling keys, 999 down to 100, make 900 rows that arrive in the reverse of index order. Even
    // numbers get paid true and odd ones false, 450 of each.
    for (int i = 999; i >= 100; --i)
        ASSERT_TRUE(
            c.appendRow({text(std::to_string(i)), Value{Value::Kind::Logical, "", 0, i % 2 == 0}})
                .isOk());
    auto t = engine.open(dir.path(), "c03");
    ASSERT_TRUE(appendFrom(**t, c).isOk());
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "c03");
    for (const char* tag : {"indx", "paidno"}) {
        ASSERT_TRUE(h.setOrder(tag).isOk());
        std::string last;
        uint32_t n = 0;
        Status moved = h.goTop();
        // A failed move ends the loop just as the end of the table does, so the status is checked
        // afterwards. The strict comparison also catches a key visited twice.
        for (; moved.isOk() && !h.eof(); moved = h.skip(), ++n) {
            EXPECT_LT(last, *h.text("indx")) << tag;
            last = *h.text("indx");
        }
        GO_EXPECT_OK(moved);
        // 904 is the 4 records plus the 900 new ones; 453 is half of the 900 plus 3 of the first
        // 4.
        EXPECT_EQ(n, std::string(tag) == "indx" ? 904u : 453u);
    }
    ASSERT_TRUE(h.setOrder("indx").isOk());
    ASSERT_TRUE(*h.seek("500"));
    // 999 became record 5, so key k is record 1004 - k; for 500 that is 504.
    EXPECT_EQ(h.recno(), 4u + 500);
}

}  // namespace
}  // namespace go::xbase::test
