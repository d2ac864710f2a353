#include "platform/xbase/handle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "platform/xbase/cdx_file.h"
#include "platform/xbase/table_check.h"

#include "tests/support/engine_fixture.h"

namespace go::xbase::test {
namespace {

using namespace ::go::testing_support;

using HandleTest = EngineTest;

// A short read of a whole table does not keep a screen from opening it for writing meanwhile,
// and sees what that screen wrote before.
TEST_F(HandleTest, AScanOnceSharesTheTableWithWritingHandles) {
    Workspace ws(engine);
    auto writer = ws.use(dir.path(), "c03", "member");
    ASSERT_TRUE(writer.isOk());
    ASSERT_TRUE((*writer)->appendBlank().isOk());
    ASSERT_TRUE((*writer)->putText("indx", "9999").isOk());
    ws.close("member");
    int rows = 0;
    bool sawNew = false;
    Status s = scanOnce(ws, dir.path(), "c03", "", [&](const RecordView& row, uint32_t) {
        ++rows;
        sawNew = sawNew || row.raw(row.fieldIndex("indx")) == "9999";
        if (rows == 1) {
            Workspace screen(engine);
            EXPECT_TRUE(screen.use(dir.path(), "c03", "member").isOk());
        }
        return true;
    });
    EXPECT_TRUE(s.isOk()) << s.message();
    EXPECT_TRUE(sawNew);
    EXPECT_GT(rows, 1);
    EXPECT_EQ(
        scanOnce(ws, dir.path(), "nothere", "", [](const RecordView&, uint32_t) { return true; })
            .code(),
        StatusCode::NotFound);
    EXPECT_TRUE(ws.aliases().empty());
}

TEST_F(HandleTest, ReadsBackEveryFieldKind) {
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "C03.DBF", "member");
    const auto rows = memberRows();
    ASSERT_EQ(h.count(), rows.size());
    size_t i = 0;
    Status moved = h.goTop();
    for (; moved.isOk() && !h.eof(); moved = h.skip(), ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(*h.text("indx"), rows[i].indx);
        EXPECT_EQ(*h.text("NAME"), rows[i].name + std::string(12 - rows[i].name.size(), ' '));
        EXPECT_EQ(*h.number("fee"), rows[i].fee);
        EXPECT_EQ(*h.logical("paid"), rows[i].paid);
        EXPECT_EQ(*h.date("born"), rows[i].born);
        EXPECT_EQ(*h.text("note"), rows[i].note);
        EXPECT_EQ(h.recno(), i + 1);
    }
    GO_EXPECT_OK(moved);
    EXPECT_EQ(h.recno(), rows.size() + 1);
}

TEST_F(HandleTest, WalksEachOrderAndSkipsBothWays) {
    struct Case {
        const char* tag;
        const char* order;
    } cases[] = {
        {"", "0003,0001,0002,0005"},
        {"indx", "0001,0002,0003,0005"},
        // Byte order: upper-cased ASCII first, then Big5 by code (A4.. before B3..).
        {"name", "0005,0001,0003,0002"},
        {"paidno", "0002,0003,0005"},
    };
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "c03");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        ASSERT_TRUE(h.setOrder(c.tag).isOk());
        EXPECT_EQ(walk(h), c.order);
        ASSERT_TRUE(h.goBottom().isOk());
        ASSERT_TRUE(h.skip(-1).isOk());
        ASSERT_TRUE(h.skip(-10).isOk());
        EXPECT_TRUE(h.bof());
        EXPECT_EQ(*h.text("indx"), std::string(c.order, 4));
    }
    EXPECT_EQ(h.setOrder("nosuch").code(), StatusCode::NotFound);
}

TEST_F(HandleTest, SeeksWholeKeysPrefixesAndMisses) {
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "c03");
    EXPECT_EQ(h.seek("0002").status().code(), StatusCode::Invalid);  // record order
    ASSERT_TRUE(h.setOrder("name").isOk());
    struct Case {
        std::string key;
        bool prefix;
        bool found;
        const char* indx;
    } cases[] = {
        {"SMITH", false, true, "0001"},
        {"SMI", false, false, ""},
        {"SMI", true, true, "0001"},
        {"\xA4\xFD", true, true, "0003"},  // one Chinese character: two bytes
        {"\xA4", true, true, "0003"},
        {"ZZ", true, false, ""},
        {"smith", false, false, ""},  // keys are upper case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto found = c.prefix ? h.seekPrefix(c.key) : h.seek(c.key);
        ASSERT_TRUE(found.isOk());
        EXPECT_EQ(*found, c.found);
        if (c.found)
            EXPECT_EQ(*h.text("indx"), c.indx);
        else
            EXPECT_TRUE(h.eof());
    }
}

TEST_F(HandleTest, DeletedRowsAreHiddenFromEveryRead) {
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "c03");
    ASSERT_TRUE(h.setOrder("indx").isOk());
    ASSERT_TRUE(*h.seek("0002"));
    ASSERT_TRUE(h.markDeleted().isOk());  // no buffering: written at once
    EXPECT_TRUE(h.deleted());
    EXPECT_EQ(*h.text("indx"), "0002");  // the current row stays current
    EXPECT_EQ(walk(h), "0001,0003,0005");
    EXPECT_EQ(h.count(), 3u);
    EXPECT_FALSE(*h.seek("0002"));
    EXPECT_EQ(h.gotoRecno(3).code(), StatusCode::NotFound);
    ASSERT_TRUE(h.setOrder("").isOk());
    EXPECT_EQ(walk(h), "0003,0001,0005");
    // The record number is kept until a pack; recall brings the row back.
    ASSERT_TRUE(h.setOrder("paidno").isOk());
    EXPECT_EQ(walk(h), "0003,0005");
    EXPECT_EQ(h.table().recordCount(), 4u);
}

TEST_F(HandleTest, FilterAppliesToMovesCountAndSeek) {
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "c03");
    const int fee = h.table().fieldIndex("fee");
    h.setFilter([fee](const RowView& row) { return row.raw(fee) != "      0"; });
    ASSERT_TRUE(h.setOrder("indx").isOk());
    EXPECT_EQ(walk(h), "0001,0003,0005");
    EXPECT_EQ(h.count(), 3u);
    EXPECT_FALSE(*h.seek("0002"));
    h.clearFilter();
    EXPECT_EQ(h.count(), 4u);
}

TEST_F(HandleTest, RowBufferingWritesOrRevertsTheCurrentRow) {
    Workspace screen(engine), other(engine);
    Handle& h = **screen.use(dir.path(), "c03", "member");
    Handle& o = **other.use(dir.path(), "c03", "member");
    ASSERT_TRUE(h.setBuffering(Buffering::Row).isOk());
    ASSERT_TRUE(h.setOrder("indx").isOk());
    ASSERT_TRUE(o.setOrder("indx").isOk());

    // A change is seen by its own handle only until it is written.
    ASSERT_TRUE(*h.seek("0001"));
    ASSERT_TRUE(h.putText("name", "jones").isOk());
    EXPECT_EQ(*h.text("name"), "jones       ");
    ASSERT_TRUE(*o.seek("0001"));
    EXPECT_EQ(*o.text("name"), "smith       ");
    h.revert();
    EXPECT_EQ(*h.text("name"), "smith       ");

    ASSERT_TRUE(h.putText("name", "jones").isOk());
    ASSERT_TRUE(h.write().isOk());
    EXPECT_EQ(*o.text("name"), "jones       ");

    // An appended row is not in any order until written; reverted, it never reaches the file.
    ASSERT_TRUE(h.appendBlank().isOk());
    EXPECT_TRUE(h.onAppendedRow());
    EXPECT_EQ(h.recno(), 5u);
    ASSERT_TRUE(h.putText("indx", "0004").isOk());
    EXPECT_FALSE(*o.seek("0004"));
    EXPECT_EQ(o.count(), 4u);
    h.revert();
    EXPECT_FALSE(h.onAppendedRow());
    EXPECT_EQ(h.table().recordCount(), 4u);

    // Moving away from a buffered row writes it first.
    ASSERT_TRUE(h.appendBlank().isOk());
    ASSERT_TRUE(h.putText("indx", "0004").isOk());
    ASSERT_TRUE(h.goTop().isOk());
    EXPECT_TRUE(*o.seek("0004"));
    EXPECT_EQ(o.recno(), 5u);
}

TEST_F(HandleTest, TableBufferingRevertsRowByRowAndWritesTogether) {
    Workspace ws(engine), other(engine);
    Handle& h = **ws.use(dir.path(), "c03");
    Handle& o = **other.use(dir.path(), "c03");
    ASSERT_TRUE(h.setBuffering(Buffering::Table).isOk());
    for (uint32_t r = 1; r <= 3; ++r) {
        ASSERT_TRUE(h.gotoRecno(r).isOk());
        ASSERT_TRUE(h.putNumber("fee", 100.0 * r).isOk());
    }
    ASSERT_TRUE(h.appendBlank().isOk());
    ASSERT_TRUE(h.putText("indx", "0009").isOk());
    EXPECT_EQ(h.setBuffering(Buffering::None).code(), StatusCode::Invalid);
    EXPECT_EQ(h.changedRows(), (std::vector<uint32_t>{1, 2, 3}));
    h.revertRow(2);
    ASSERT_TRUE(o.gotoRecno(1).isOk());
    EXPECT_EQ(*o.number("fee"), 1200);  // nothing written yet
    ASSERT_TRUE(h.writeAll().isOk());
    EXPECT_FALSE(h.hasChanges());
    const double expected[] = {100, 600, 300, 35, 0};
    for (uint32_t r = 1; r <= 5; ++r) {
        ASSERT_TRUE(o.gotoRecno(r).isOk());
        EXPECT_EQ(*o.number("fee"), expected[r - 1]) << r;
    }
    EXPECT_EQ(*o.text("indx"), "0009");
}

TEST_F(HandleTest, WriteStoresOnlyTheFieldsThisHandleChanged) {
    Workspace a(engine), b(engine);
    Handle& h1 = **a.use(dir.path(), "c03");
    Handle& h2 = **b.use(dir.path(), "c03");
    ASSERT_TRUE(h1.setBuffering(Buffering::Row).isOk());
    ASSERT_TRUE(h2.setBuffering(Buffering::Row).isOk());
    ASSERT_TRUE(h1.gotoRecno(2).isOk());
    ASSERT_TRUE(h2.gotoRecno(2).isOk());
    ASSERT_TRUE(h1.putNumber("fee", 1).isOk());
    ASSERT_TRUE(h2.putText("name", "other").isOk());
    ASSERT_TRUE(h1.write().isOk());
    ASSERT_TRUE(h2.write().isOk());
    EXPECT_EQ(*h1.number("fee"), 1);
    EXPECT_EQ(*h1.text("name"), "other       ");
}

TEST_F(HandleTest, PutRejectsValuesThatDoNotFit) {
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "c03");
    struct Case {
        const char* field;
        Status (*put)(Handle&);
        StatusCode code;
    } cases[] = {
        {"fee", [](Handle& x) { return x.putNumber("fee", 12345678); }, StatusCode::Invalid},
        {"fee", [](Handle& x) { return x.putText("fee", "12"); }, StatusCode::Invalid},
        {"born", [](Handle& x) { return x.putDate("born", "20011301"); }, StatusCode::Invalid},
        {"paid", [](Handle& x) { return x.putString("paid", "maybe"); }, StatusCode::Invalid},
        {"nosuch", [](Handle& x) { return x.putText("nosuch", "a"); }, StatusCode::NotFound},
        {"fee", [](Handle& x) { return x.putNull("fee"); }, StatusCode::Invalid},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.put(h).code(), c.code) << c.field;
    }
    EXPECT_EQ(*h.number("fee"), 1200);
    // Text is cut on a whole Big5 character: 7 Chinese characters into 12 bytes give 6.
    const std::string seven = "\xA4\x40\xA4\x41\xA4\x42\xA4\x43\xA4\x44\xA4\x45\xA4\x46";
    ASSERT_TRUE(h.putText("name", seven + "x").isOk());
    EXPECT_EQ(*h.text("name"), seven.substr(0, 12));
    ASSERT_TRUE(h.putText("name", "abcdefghijk" + std::string("\xA4\x40")).isOk());
    EXPECT_EQ(*h.text("name"), "abcdefghijk ");
    ASSERT_TRUE(h.putString("fee", " 42 ").isOk());
    EXPECT_EQ(*h.number("fee"), 42);
}

TEST_F(HandleTest, WritesAreSeenAcrossWorkspacesAtTheNextRead) {
    Workspace main(engine), income(engine);
    Handle& m = **main.use(dir.path(), "c03", "member");
    Handle& i = **income.use(dir.path(), "c03", "member");
    EXPECT_EQ(&m.table(), &i.table());  // one object per physical file
    ASSERT_TRUE(i.setOrder("indx").isOk());
    ASSERT_TRUE(m.appendBlank().isOk());
    ASSERT_TRUE(m.putText("indx", "0000").isOk());
    ASSERT_TRUE(i.goTop().isOk());
    EXPECT_EQ(*i.text("indx"), "0000");
    ASSERT_TRUE(i.skip().isOk());
    EXPECT_EQ(*i.text("indx"), "0001");
}

// The names of the visible rows in order `tag`, read through a handle of its own.
std::string namesInOrder(Workspace& ws, const std::string& dir, const char* tag) {
    Handle& h = **ws.use(dir, "c03", "reader");
    EXPECT_TRUE(h.setOrder(tag).isOk());
    std::string out;
    h.scan([&](const RecordView& row, uint32_t recno) {
        out += std::string(row.raw(row.fieldIndex("name"))) + "#" + std::to_string(recno) + ",";
        return true;
    });
    ws.close("reader");
    return out;
}

// An order kept only in memory walks, seeks and looks up by key like the tag over the same
// expression after every kind of write, and no file ever holds it.
TEST_F(HandleTest, AnInMemoryOrderFollowsEveryWriteAndIsNeverWritten) {
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "c03");
    GO_ASSERT_OK(h.table().keepOrder({"byname", "name", "", false, false}));
    // Asking again, or for a tag's name, adds nothing.
    GO_ASSERT_OK(h.table().keepOrder({"byname", "indx", "", false, false}));
    GO_ASSERT_OK(h.table().keepOrder({"name", "indx", "", false, false}));
    ASSERT_EQ(h.table().memoryOrders().size(), 1u);
    EXPECT_EQ(h.table().keepOrder({"bad", "nosuchfield", "", false, false}).code(),
              StatusCode::Invalid);
    const auto cdxBefore = readWholeFile(FileSystem::real(), h.table().indexPath());
    ASSERT_TRUE(cdxBefore.isOk());

    const std::function<Status()> writes[] = {
        [&] {  // an append
            GO_TRY(h.appendBlank());
            GO_TRY(h.putText("indx", "0009"));
            return h.putText("name", "Baker");
        },
        [&] {  // a key change
            GO_TRY(h.gotoRecno(2));
            return h.putText("name", "\xA4\x70");
        },
        [&] {  // a deletion
            GO_TRY(h.gotoRecno(1));
            return h.markDeleted();
        },
        [&] {  // a change outside the key
            GO_TRY(h.gotoRecno(3));
            return h.putNumber("fee", 77);
        },
    };
    for (size_t i = 0; i < std::size(writes); ++i) {
        SCOPED_TRACE(i);
        GO_ASSERT_OK(writes[i]());
        EXPECT_EQ(namesInOrder(ws, dir.path(), "byname"), namesInOrder(ws, dir.path(), "name"));
    }
    auto changed = h.rowsWithKey("byname", "\xA4\x70");
    ASSERT_TRUE(changed.isOk());
    EXPECT_EQ(*changed, std::vector<uint32_t>{2});
    EXPECT_TRUE(h.rowsWithKey("byname", "smith")->empty());                     // row 2's old name
    EXPECT_TRUE(h.rowsWithKey("BYNAME", "\xA4\xFD\xA4\x70\xA9\xFA")->empty());  // deleted
    EXPECT_EQ(*h.rowsWithKey("byname", "Baker"), std::vector<uint32_t>{5});
    EXPECT_TRUE(h.rowsWithKey("byname", std::string(13, 'x'))->empty());  // longer than a key
    EXPECT_EQ(h.rowsWithKey("nosuch", "x").status().code(), StatusCode::NotFound);
    GO_ASSERT_OK(h.setOrder("byname"));
    EXPECT_EQ(h.order(), "BYNAME");
    EXPECT_EQ(*h.seek("Baker"), true);
    EXPECT_EQ(h.recno(), 5u);

    // The index file holds the tags it held, and a fresh open knows nothing of the order.
    const auto cdxAfter = readWholeFile(FileSystem::real(), h.table().indexPath());
    ASSERT_TRUE(cdxAfter.isOk());
    const auto before = readCdxTagInfos(*cdxBefore, "c03.cdx");
    const auto after = readCdxTagInfos(*cdxAfter, "c03.cdx");
    ASSERT_TRUE(before.isOk() && after.isOk());
    ASSERT_EQ(after->size(), before->size());
    for (size_t i = 0; i < after->size(); ++i) EXPECT_EQ((*after)[i].name, (*before)[i].name);
    ws.closeAll();
    Engine fresh{FileSystem::real(), EngineOptions{false}};
    Workspace other(fresh);
    Handle& again = **other.use(dir.path(), "c03");
    EXPECT_EQ(again.setOrder("byname").code(), StatusCode::NotFound);
    EXPECT_TRUE(again.table().memoryOrders().empty());
}

// The column scan finds the live rows whose field holds the text on whole characters only, and
// leaves out what the handle hides.
TEST_F(HandleTest, ColumnScanMatchesWholeCharactersOfLiveRows) {
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "c03");
    // Row 5: 市 垂 ("\xA5\xAB\xAB\xAB"), whose bytes hold 垂 at an odd offset too.
    GO_ASSERT_OK(h.appendBlank());
    GO_ASSERT_OK(h.putText("name", "\xA5\xAB\xAB\xAB"));
    struct Case {
        const char* part;
        std::vector<uint32_t> rows;
    } cases[] = {
        {"\xA4\x70", {1}},      // 小, in row 1 only
        {"p", {}},              // the trail byte of 小 is no letter
        {"\xAB\xAB", {5}},      // 垂 on its boundary, past the byte match inside 市垂
        {"\xFD\xA4", {}},       // bytes across 王小 of row 1
        {"m", {2, 4}},          // smith, Adams
        {"", {1, 2, 3, 4, 5}},  // every live row
        {"Adams       x", {}},  // longer than the field
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        auto rows = h.rowsContaining("name", c.part);
        ASSERT_TRUE(rows.isOk()) << rows.status().message();
        EXPECT_EQ(*rows, c.rows);
    }
    // In a tag's order the rows come in that order (Adams before smith by name); a tag whose
    // FOR expression leaves a row out leaves it out here too.
    GO_ASSERT_OK(h.setOrder("name"));
    EXPECT_EQ(*h.rowsContaining("name", "m"), (std::vector<uint32_t>{4, 2}));
    GO_ASSERT_OK(h.setOrder("paidno"));
    EXPECT_EQ(*h.rowsContaining("name", "m"), std::vector<uint32_t>{4});
    GO_ASSERT_OK(h.setOrder(""));
    // A deleted row, a buffered deletion and the filter are left out.
    GO_ASSERT_OK(h.gotoRecno(2));
    GO_ASSERT_OK(h.markDeleted());
    EXPECT_EQ(*h.rowsContaining("name", "m"), std::vector<uint32_t>{4});
    GO_ASSERT_OK(h.setBuffering(Buffering::Row));
    GO_ASSERT_OK(h.gotoRecno(4));
    GO_ASSERT_OK(h.markDeleted());
    EXPECT_TRUE(h.rowsContaining("name", "m")->empty());
    h.revert();
    h.setFilter([](const RowView& row) { return row.raw(row.fieldIndex("indx")) != "0005"; });
    EXPECT_TRUE(h.rowsContaining("name", "m")->empty());
    EXPECT_EQ(h.rowsContaining("nosuch", "m").status().code(), StatusCode::NotFound);
}

// The visible rows counted agree with a walk over them in every order, after each kind of write,
// with a filter and with a buffered deletion.
TEST_F(HandleTest, CountAgreesWithAWalkInEveryOrder) {
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "c03");
    Handle& other = **ws.use(dir.path(), "c03", "other");
    auto walked = [&] {
        uint32_t n = 0;
        h.scan([&](const RecordView&, uint32_t) { return ++n, true; });
        return n;
    };
    const std::function<Status()> steps[] = {
        [] { return Status::ok(); },
        [&] {  // a deletion through another handle
            GO_TRY(other.gotoRecno(2));
            return other.markDeleted();
        },
        [&] {  // an append
            GO_TRY(other.appendBlank());
            return other.putText("indx", "0007");
        },
        [&] {  // a recall (a deleted row is no handle's current row: straight to the table)
            std::string bytes(other.table().record(2));
            bytes[0] = ' ';
            auto committed = other.table().commit({RowWrite{2, bytes, {}}});
            return committed ? Status::ok() : committed.status();
        },
        [&] {  // a deletion of the row just appended
            GO_TRY(other.gotoRecno(5));
            return other.markDeleted();
        },
    };
    std::vector<uint32_t> seen;
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        GO_ASSERT_OK(steps[i]());
        for (const char* tag : {"", "indx", "name", "paidno"}) {
            SCOPED_TRACE(tag);
            GO_ASSERT_OK(h.setOrder(tag));
            EXPECT_EQ(h.count(), walked());
            seen.push_back(h.count());
        }
    }
    // The steps did change what is counted.
    EXPECT_NE(*std::min_element(seen.begin(), seen.end()),
              *std::max_element(seen.begin(), seen.end()));
    GO_ASSERT_OK(h.setOrder(""));
    h.setFilter([](const RowView& row) { return row.raw(row.fieldIndex("indx")) != "0001"; });
    EXPECT_EQ(h.count(), walked());
    h.clearFilter();
    const uint32_t before = h.count();
    GO_ASSERT_OK(h.setBuffering(Buffering::Row));
    GO_ASSERT_OK(h.gotoRecno(1));
    GO_ASSERT_OK(h.markDeleted());
    EXPECT_EQ(h.count(), before - 1);
    EXPECT_EQ(h.count(), walked());
    h.revert();
    EXPECT_EQ(h.count(), before);
}

// Many key changes, each moving an entry across its tag (both ways, by few places and by many),
// leave the orders as a rebuild from the rows makes them and an index file that checks clean.
TEST_F(HandleTest, KeyChangesKeepTheOrdersAsARebuildMakesThem) {
    std::mt19937 rng(2024);
    auto name = [&] {
        return std::string(1, static_cast<char>('A' + rng() % 26)) + std::to_string(rng() % 50);
    };
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "c03");
        for (int i = 0; i < 300; ++i) {
            GO_ASSERT_OK(h.appendBlank());
            GO_ASSERT_OK(h.putText("indx", std::to_string(1000 + i)));
            GO_ASSERT_OK(h.putText("name", name()));
        }
        for (int i = 0; i < 400; ++i) {
            GO_ASSERT_OK(h.gotoRecno(1 + rng() % h.table().recordCount()));
            GO_ASSERT_OK(h.putText("name", name()));
        }
        Engine fresh{FileSystem::real(), EngineOptions{false}};
        auto rebuilt = fresh.open(dir.path(), "c03", Use::ReadOnly, IndexUse::Rebuild);
        ASSERT_TRUE(rebuilt.isOk()) << rebuilt.status().message();
        for (const char* tag : {"name", "indx"}) {
            SCOPED_TRACE(tag);
            const Table& t = **rebuilt;
            const auto& mine = h.table().orders()[static_cast<size_t>(h.table().orderIndex(tag))];
            const auto& theirs = t.orders()[static_cast<size_t>(t.orderIndex(tag))];
            ASSERT_EQ(mine.entries().size(), theirs.entries().size());
            for (size_t k = 0; k < mine.entries().size(); ++k) {
                ASSERT_EQ(mine.entries()[k].key, theirs.entries()[k].key) << k;
                ASSERT_EQ(mine.entries()[k].recno, theirs.entries()[k].recno) << k;
            }
        }
    }
    const CheckReport report = checkTable(FileSystem::real(), dir.file("c03.dbf"));
    EXPECT_TRUE(report.clean()) << ::testing::PrintToString(report.faults);
}

}  // namespace
}  // namespace go::xbase::test
