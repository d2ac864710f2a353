// What a handle refuses, and how: changes through a read-only table, reads and puts of the wrong
// kind or at the end, seeks of a value the tag does not take, NULLs; and descending tags, walked,
// sought and scanned from their far end.

#include <gtest/gtest.h>

#include <random>

#include "disk_fault_test.h"
#include "platform/xbase/handle.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/files.h"

namespace go::xbase::test {
namespace {

using namespace ::go::testing_support;

using HandleFaults = EngineTest;

TEST_F(HandleFaults, AReadOnlyTableRefusesEveryChangeAndKeepsItsBytes) {
    const std::string before = readFile(dir.file("c03.dbf"));
    Workspace ws(engine);
    auto h = ws.use(dir.path(), "c03", {}, Use::ReadOnly);
    GO_ASSERT_OK(h);
    Handle& handle = **h;
    GO_ASSERT_OK(handle.goTop());
    const Status refusals[] = {
        handle.putText("indx", "0009"),
        handle.putNumber("fee", 1),
        handle.putText("note", "n"),
        handle.markDeleted(),
        handle.recall(),
        handle.appendBlank(),
    };
    for (const Status& s : refusals) {
        EXPECT_EQ(s.code(), StatusCode::Locked) << s.message();
        EXPECT_EQ(s.message(), "c03.dbf: opened read only");
    }
    EXPECT_FALSE(handle.hasChanges());
    EXPECT_EQ(*handle.text("indx"), "0003");
    EXPECT_EQ(readFile(dir.file("c03.dbf")), before);
}

TEST_F(HandleFaults, ReadsAndPutsOfTheWrongKindOrAtTheEndAreRefused) {
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "c03");
    GO_ASSERT_OK(h.goTop());
    struct Case {
        Status status;
        StatusCode code;
        const char* says;
    } cases[] = {
        {h.number("name").status(), StatusCode::Invalid, "field name is not a number"},
        {h.logical("fee").status(), StatusCode::Invalid, "field fee is not logical"},
        {h.date("paid").status(), StatusCode::Invalid, "field paid is not a date"},
        {h.date("nosuch").status(), StatusCode::NotFound, "c03.dbf: no field nosuch"},
        {h.logical("nosuch").status(), StatusCode::NotFound, "c03.dbf: no field nosuch"},
        {h.number("nosuch").status(), StatusCode::NotFound, "c03.dbf: no field nosuch"},
        {h.putNumber("note", 5), StatusCode::Invalid, "c03.dbf: field NOTE takes text"},
        {h.putString("fee", "12x"), StatusCode::Invalid, "c03.dbf: field FEE: '12x'"},
        {h.putString("nosuch", "1"), StatusCode::NotFound, "c03.dbf: no field nosuch"},
        {h.putNull("fee"), StatusCode::Invalid, "c03.dbf: field FEE cannot hold NULL"},
        {h.putNull("nosuch"), StatusCode::NotFound, "c03.dbf: no field nosuch"},
        {h.setOrder("nosuch"), StatusCode::NotFound, "c03.dbf: no tag nosuch"},
        {h.seek("0001").status(), StatusCode::Invalid, "c03: seek needs an index order"},
        {h.seekPrefix("0").status(), StatusCode::Invalid, "c03: seek needs an index order"},
        {h.seekValue(expr::textValue("0")).status(), StatusCode::Invalid,
         "c03: seek needs an index order"},
        {h.gotoRecno(0), StatusCode::NotFound, "c03.dbf: no row 0"},
        {h.gotoRecno(99), StatusCode::NotFound, "c03.dbf: no row 99"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.status.code(), c.code) << c.status.message();
        EXPECT_TRUE(mentions(c.status, c.says)) << c.status.message();
    }
    // Nothing refused became a change.
    EXPECT_FALSE(h.hasChanges());
    GO_ASSERT_OK(h.goBottom());
    GO_ASSERT_OK(h.skip());
    ASSERT_TRUE(h.eof());
    const Status atEnd[] = {h.text("indx").status(), h.value("indx").status(),
                            h.putText("indx", "1"), h.markDeleted()};
    for (const Status& s : atEnd) {
        EXPECT_EQ(s.code(), StatusCode::Invalid) << s.message();
        EXPECT_TRUE(mentions(s, "c03: at the end of the table")) << s.message();
    }
    EXPECT_FALSE(h.isNull("indx"));
    EXPECT_FALSE(h.deleted());
}

// A table with a nullable field, a bare integer field and tags of every key type, one
// descending, one unique and one with a FOR condition.
TableSpec typedSpec() {
    TableSpec spec;
    spec.fields = {{"INDX", 'C', 4, 0, 0}, {"FEE", 'N', 7, 1, 0}, {"BORN", 'D', 8, 0, 0},
                   {"PAID", 'L', 1, 0, 0}, {"CNT", 'I', 4, 0, 0}, {"NICK", 'C', 6, 0, 0x02},
                   {"NOTE", 'M', 4, 0, 0}};
    spec.tags = {{"FEE", "fee", "", false, false},   {"BORN", "born", "", false, false},
                 {"PAID", "paid", "", false, false}, {"CNT", "cnt", "", false, false},
                 {"DOWN", "indx", "", false, true},  {"NICK", "nick", "", false, false},
                 {"UFEE", "fee", "", true, false},   {"PAIDFOR", "indx", "paid", false, false}};
    return spec;
}

class TypedTags : public ::testing::Test {
protected:
    void SetUp() override {
        GO_ASSERT_OK(engine.create(dir.path(), "t1", typedSpec()));
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "t1");
        struct Row {
            const char* indx;
            double fee;
            const char* born;
            bool paid;
            double cnt;
            const char* note;
        } rows[] = {{"0001", 12.5, "19700101", true, 3, "first"},
                    {"0002", 7.0, "19811231", false, -2, ""},
                    {"0003", 30.0, "        ", true, 40, "third"},
                    {"0004", 7.0, "20000229", false, 5, "fourth"}};
        for (const Row& r : rows) {
            GO_ASSERT_OK(h.appendBlank());
            GO_ASSERT_OK(h.putText("indx", r.indx));
            GO_ASSERT_OK(h.putNumber("fee", r.fee));
            GO_ASSERT_OK(h.putDate("born", r.born));
            GO_ASSERT_OK(h.putLogical("paid", r.paid));
            GO_ASSERT_OK(h.putNumber("cnt", r.cnt));
            GO_ASSERT_OK(h.putText("note", r.note));
            GO_ASSERT_OK(h.putNull("nick"));
        }
    }
    // The INDX values of the visible rows, from the top or from the bottom.
    static std::string walk(Handle& h, bool backwards = false) {
        std::string out;
        Status moved = backwards ? h.goBottom() : h.goTop();
        while (moved.isOk() && !h.eof() && !h.bof()) {
            out += h.text("indx")->substr(3);
            moved = h.skip(backwards ? -1 : 1);
        }
        GO_EXPECT_OK(moved);
        return out;
    }
    // The INDX value the handle is on after a seek, or "-" when it found nothing.
    static std::string found(Handle& h, const Result<bool>& seek) {
        if (!seek.isOk()) return "error: " + seek.status().message();
        return *seek ? h.text("indx")->substr(3) : "-";
    }

    TempDir dir;
    Engine engine{FileSystem::real(), EngineOptions{false}};
};

TEST_F(TypedTags, SeekValueEncodesEachKeyTypeAndRefusesAValueItDoesNotTake) {
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "t1");
    using expr::dateValue;
    using expr::logicalValue;
    using expr::numberValue;
    using expr::textValue;
    struct Case {
        const char* tag;
        Value value;
        const char* expected;  // the row found, "-" for none, or the refusal
    } cases[] = {
        {"fee", numberValue(7), "2"},
        {"fee", numberValue(8), "-"},
        {"fee", textValue("7"), "error: t1: the tag takes numbers"},
        {"born", dateValue("20000229"), "4"},
        {"born", textValue("19811231"), "2"},
        {"born", dateValue("        "), "3"},
        {"born", numberValue(19811231), "error: t1: the tag takes dates"},
        {"cnt", numberValue(-2), "2"},
        {"cnt", numberValue(41), "-"},
        {"cnt", logicalValue(true), "error: t1: the tag takes numbers"},
        {"paid", logicalValue(false), "2"},
        {"paid", logicalValue(true), "1"},
        {"down", textValue("0003"), "3"},
        {"down", numberValue(3), "-"},  // a number sought in a text tag as its digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.expected);
        GO_ASSERT_OK(h.setOrder(c.tag));
        EXPECT_EQ(found(h, h.seekValue(c.value)), c.expected);
    }
}

TEST_F(TypedTags, ADescendingTagWalksSeeksAndScansFromItsFarEnd) {
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "t1");
    GO_ASSERT_OK(h.setOrder("DOWN"));
    EXPECT_EQ(h.order(), "DOWN");
    EXPECT_EQ(walk(h), "4321");
    EXPECT_EQ(walk(h, true), "1234");
    EXPECT_EQ(found(h, h.seek("0002")), "2");
    GO_ASSERT_OK(h.skip());
    EXPECT_EQ(*h.text("indx"), "0001");
    GO_ASSERT_OK(h.skip(-2));
    EXPECT_EQ(*h.text("indx"), "0003");
    EXPECT_EQ(found(h, h.seekPrefix("000")), "4");  // the first of the walking order
    std::string scanned;
    h.scan([&](const RecordView& row, uint32_t) {
        scanned += row.raw(row.fieldIndex("indx")).substr(3);
        return scanned.size() < 3;  // stops where the visit says so
    });
    EXPECT_EQ(scanned, "432");
    EXPECT_EQ(*h.rowsContaining("indx", "0"), (std::vector<uint32_t>{4, 3, 2, 1}));
    // A filter makes count walk the order.
    h.setFilter([](const RowView& row) { return row.raw(row.fieldIndex("paid")) == "T"; });
    EXPECT_EQ(h.count(), 2u);
    EXPECT_EQ(walk(h), "31");
    EXPECT_EQ(*h.rowsContaining("indx", "0"), (std::vector<uint32_t>{3, 1}));
    h.clearFilter();
    // Deleted rows drop out of a descending walk too.
    GO_ASSERT_OK(h.gotoRecno(4));
    GO_ASSERT_OK(h.markDeleted());
    EXPECT_EQ(walk(h), "321");
    EXPECT_EQ(*h.rowsWithKey("fee", encodeNumericKey(7)), (std::vector<uint32_t>{2}));
    EXPECT_EQ(h.rowsWithKey("nosuch", "x").status().code(), StatusCode::NotFound);
    EXPECT_TRUE(h.rowsWithKey("down", "000001")->empty());  // longer than the keys
}

TEST_F(TypedTags, ANullValueReadsAsTheEmptyValueOfItsTypeUntilAValueIsPut) {
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "t1");
    GO_ASSERT_OK(h.setBuffering(Buffering::Row));
    GO_ASSERT_OK(h.goTop());
    ASSERT_TRUE(h.isNull("nick"));
    EXPECT_EQ(*h.value("nick"), std::nullopt);
    EXPECT_EQ(*h.text("nick"), "      ");
    GO_ASSERT_OK(h.putText("nick", "bo"));
    EXPECT_FALSE(h.isNull("nick"));
    EXPECT_EQ(*h.text("nick"), "bo    ");
    GO_ASSERT_OK(h.write());
    GO_ASSERT_OK(h.putNull("nick"));
    GO_ASSERT_OK(h.write());
    EXPECT_TRUE(h.isNull("nick"));
    // A memo changed in the buffer reads as changed before it is written.
    GO_ASSERT_OK(h.gotoRecno(2));
    GO_ASSERT_OK(h.putText("note", "buffered"));
    EXPECT_EQ(*h.text("note"), "buffered");
    EXPECT_EQ(**h.value("note"), expr::textValue("buffered"));
    h.revert();
    EXPECT_EQ(*h.text("note"), "");
}

TEST_F(TypedTags, UniqueAndForTagsFollowEveryChangeAsARebuildMakesThem) {
    std::mt19937 rng(7);
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "t1");
    // The rows of `tag` in walking order.
    auto rowsOf = [](Handle& handle, const char* tag) {
        std::vector<uint32_t> rows;
        EXPECT_TRUE(handle.setOrder(tag).isOk());
        handle.scan([&](const RecordView&, uint32_t recno) {
            rows.push_back(recno);
            return true;
        });
        return rows;
    };
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        const uint32_t recno = 1 + rng() % h.table().recordCount();
        GO_ASSERT_OK(h.setOrder(""));
        const int change = static_cast<int>(rng() % 4);
        // A deleted row is hidden: a change to it waits for another step.
        if (h.gotoRecno(recno).isOk()) {
            switch (change) {
                case 0:  // into or out of the FOR condition
                    GO_ASSERT_OK(h.putLogical("paid", !*h.logical("paid")));
                    break;
                case 1:  // a fee another row may have, or a new one
                    GO_ASSERT_OK(h.putNumber("fee", static_cast<double>(rng() % 5)));
                    break;
                case 2:
                    GO_ASSERT_OK(h.appendBlank());
                    GO_ASSERT_OK(h.putNumber("fee", static_cast<double>(rng() % 5)));
                    GO_ASSERT_OK(h.putLogical("paid", rng() % 2 == 0));
                    break;
                default:
                    GO_ASSERT_OK(h.markDeleted());
            }
        }
        if (step % 10 != 9) continue;
        // The same rows in a table whose orders are built from them afresh.
        Engine fresh{FileSystem::real(), EngineOptions{false}};
        auto rebuilt = fresh.open(dir.path(), "t1", Use::ReadOnly, IndexUse::Rebuild);
        GO_ASSERT_OK(rebuilt);
        Handle other(*rebuilt, "rebuilt");
        for (const char* tag : {"ufee", "paidfor"}) {
            SCOPED_TRACE(tag);
            EXPECT_EQ(rowsOf(h, tag), rowsOf(other, tag));
        }
    }
    // A unique tag holds one row for each fee: at most the five fees used.
    EXPECT_LE(rowsOf(h, "ufee").size(), 5u);
}

TEST_F(HandleFaults, AScanBesideAWriterOfAnotherEngineReadsTheRows) {
    // Another engine stands for another program: it holds the table open for writing.
    Engine other{FileSystem::real(), EngineOptions{false}};
    Workspace writer(other);
    GO_ASSERT_OK(writer.use(dir.path(), "c03"));
    Workspace ws(engine);
    EXPECT_EQ(ws.use(dir.path(), "c03").status().code(), StatusCode::Locked);
    std::string rows;
    GO_ASSERT_OK(scanOnce(ws, dir.path(), "c03", "indx", [&](const RecordView& row, uint32_t) {
        rows += row.raw(row.fieldIndex("indx")).substr(3);
        return true;
    }));
    EXPECT_EQ(rows, "1235");
    EXPECT_TRUE(ws.aliases().empty());
}

TEST_F(HandleFaults, AliasesAreOneEachAndAnUnknownOneIsNotFound) {
    Workspace ws(engine);
    GO_ASSERT_OK(ws.use(dir.path(), "c03", "member"));
    const auto again = ws.use(dir.path(), "c03", "MEMBER");
    EXPECT_EQ(again.status().code(), StatusCode::Exists);
    EXPECT_EQ(again.status().message(), "alias member is already in use");
    const auto unknown = ws.select("nosuch");
    EXPECT_EQ(unknown.status().code(), StatusCode::NotFound);
    EXPECT_EQ(unknown.status().message(), "alias nosuch is not open");
    ws.close("nosuch");
    EXPECT_EQ(ws.aliases(), std::vector<std::string>{"member"});
}

}  // namespace
}  // namespace go::xbase::test
