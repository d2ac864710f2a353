// The member tables through the table engine: c03bak made when missing, fee years written at
// once, the reinstatement work table, and a deleted member leaving its fee years and log rows.
#include "members/member_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <tuple>

#include "forms/engine_main_table.h"
#include "members/fee_years.h"
#include "members/member_numbers.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "tests/support/data_directory.h"
#include "tests/support/status_assert.h"

using namespace go;
using namespace go::members;

namespace {

// The members are declared in order of dependence: the workspace needs the engine, and the handles
// come from the workspace. The constructor records success in ok instead of asserting, because a
// fatal gtest assertion returns from its function and cannot stand in a constructor. After a
// failure the handles stay empty, so check ok first.
struct Opened {
    xbase::Engine engine{FileSystem::real(), {false}};
    xbase::Workspace ws{engine};
    MemberHandles handles;
    bool ok = false;
    explicit Opened(const std::string& dir) {
        Result<MemberHandles> h = openMemberTables(ws, dir, "03");
        ok = h.isOk();
        if (ok) handles = *h;
    }
};

// A fresh data directory with the member tables open, the store over them and the member table as
// the screen sees it.
class EngineStore : public ::testing::Test {
protected:
    // m_opened is already built when this runs, so the checks look at finished work. The directory
    // is checked first, since a failure there would also make the opening fail. The store and the
    // member table are made just after both checks, because they dereference the handles.
    void SetUp() override {
        ASSERT_TRUE(m_dir.ok()) << m_dir.message();
        ASSERT_TRUE(m_opened.ok);
        m_store.emplace(m_opened.ws, m_dir.path(), m_opened.handles);
        m_members.emplace(*m_opened.handles.member);
    }
    // The order matters: m_opened takes its path from m_dir, and the two optionals refer to
    // m_opened. Destruction runs backwards, so the tables are let go before the directory object.
    testing_support::DataDirectory m_dir;
    Opened m_opened{m_dir.path()};
    std::optional<EngineMemberStore> m_store;
    std::optional<forms::EngineMainTable> m_members;
};

// A failed ASSERT here leaves just this helper; the calling test goes on with the row missing.
void addMember(forms::MainTable& t, const char* indx, const char* name) {
    ASSERT_TRUE(t.appendBlank().isOk());
    ASSERT_TRUE(t.put("indx", indx).isOk());
    ASSERT_TRUE(t.put("name", text::encodeFromUtf8(name)).isOk());
    ASSERT_TRUE(t.put("del_flag", "F").isOk());
    ASSERT_TRUE(t.writeRow().isOk());
}

}  // namespace

TEST(MemberTables, ChangeLogIsMadeWhenMissing) {
    testing_support::DataDirectory dir;
    ASSERT_TRUE(dir.ok());
    // Taken away before the opening, so that openMemberTables has to create the table with its
    // fields and no rows.
    dir.removeTable("c03bak");
    Opened o(dir.path());
    ASSERT_TRUE(o.ok);
    EXPECT_TRUE(o.engine.tableExists(dir.path(), "c03bak"));
    const xbase::Table& log = o.handles.changeLog->table();
    EXPECT_EQ(log.recordCount(), 0u);
    for (const char* f : {"indx", "name", "bname", "baddr", "bsep", "otel", "cdate"})
        EXPECT_GE(log.fieldIndex(f), 0) << f;
}

TEST_F(EngineStore, DeletingAMemberLeavesItsFeeYearsAndLogRows) {
    // std::tie makes a tuple of references, so these names stand for the fixture's own objects,
    // not copies.
    auto [dir, o, store, members] = std::tie(m_dir, m_opened, *m_store, *m_members);

    addMember(members, "0109", "甲");
    addMember(members, "0003", "乙");
    addMember(members, "0050", "丙");
    // The highest number plus one, not the last one appended: 0109 gives 0110 although 0050 was
    // added last.
    EXPECT_EQ(nextMembershipNumber(store.memberNumbers()), "0110");

    ASSERT_TRUE(recordPaidYear(store, "0050", "99").isOk());
    ASSERT_TRUE(recordPaidYear(store, "0050", "100").isOk());
    // The return value is the new row's record number, or 0 when the member already has that year.
    // " 99" and "99" count as the same year.
    ASSERT_EQ(*recordPaidYear(store, "0050", " 99"), 0u);  // already there
    ASSERT_TRUE(store.appendChangeLog({"0050", "x", "b", "a", "s", "t", "114/06/30"}).isOk());

    // Written at once: a second engine reading the files sees the rows.
    {
        xbase::Engine other(FileSystem::real(), {false});
        Result<std::shared_ptr<xbase::Table>> fee =
            other.open(dir.path(), "f03", xbase::Use::ReadOnly);
        ASSERT_TRUE(fee.isOk());
        // Two rows and not three, because the repeated year was not appended.
        EXPECT_EQ((*fee)->recordCount(), 2u);
    }

    GO_ASSERT_OK(members.goTop());  // in indx order: 0003, 0050, 0109
    GO_ASSERT_OK(members.skip(1));
    // Makes sure the cursor is on the member with fee years and a log row before deleting, or the
    // counts below would prove nothing.
    ASSERT_EQ(members.get("indx"), "0050");
    ASSERT_TRUE(members.deleteRow().isOk());

    // The deleted member no longer counts among the numbers, while its two fee years and its one
    // log row are still found by number.
    EXPECT_EQ(store.memberNumbers().size(), 2u);
    EXPECT_EQ(feeYearsOf(store.feeRows(), "0050").size(), 2u);
    EXPECT_EQ(o.handles.changeLog->count(), 1u);
}

TEST_F(EngineStore, TwoMembersPayingTheSameYearKeepARowEach) {
    auto [dir, store, members] = std::tie(m_dir, *m_store, *m_members);
    addMember(members, "0012", "甲");
    addMember(members, "0013", "乙");

    const Result<uint32_t> first = recordPaidYear(store, "0012", "114");
    const Result<uint32_t> second = recordPaidYear(store, "0013", "114");
    ASSERT_TRUE(first.isOk() && second.isOk());
    // 0 would mean that the year was taken as already there, so the second member's payment must
    // not be mistaken for a repeat of the first's.
    EXPECT_NE(*first, 0u);
    EXPECT_NE(*second, 0u);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(*recordPaidYear(store, "0013", "114"), 0u);  // once for each member

    // Both rows are in the file, each under its own member.
    xbase::Engine other(FileSystem::real(), {false});
    xbase::Workspace ws(other);
    auto fee = ws.use(dir.path(), "f03", "f", xbase::Use::ReadOnly);
    ASSERT_TRUE(fee.isOk()) << fee.status().message();
    std::vector<std::pair<std::string, std::string>> rows;
    GO_ASSERT_OK((*fee)->goTop());
    // Moves through the rows until past the last one; a failing skip ends the test instead of
    // looping on the same row.
    while (!(*fee)->eof()) {
        rows.emplace_back(*(*fee)->text("indx"), *(*fee)->text("year"));
        GO_ASSERT_OK((*fee)->skip());
    }
    using Rows = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(rows, (Rows{{"0012", "114"}, {"0013", "114"}}));
    for (const char* indx : {"0012", "0013"}) {
        const std::vector<FeeYear> years = feeYearsOf(store.feeRows(), indx);
        ASSERT_EQ(years.size(), 1u) << indx;
        EXPECT_EQ(years[0].year, "114");
        EXPECT_EQ(lastPaidYears(store.feeRows()).at(indx), "114");
    }
}

TEST(MemberTables, ReinstatementPassesThroughTheWorkTable) {
    testing_support::DataDirectory dir;
    ASSERT_TRUE(dir.ok());
    Opened o(dir.path());
    ASSERT_TRUE(o.ok);
    EngineMemberStore store(o.ws, dir.path(), o.handles);
    // The memo text holds a line break, so the trip through the work table has to keep control
    // characters as well as Big5 text.
    MemberValues row = {{"indx", "0015"},
                        {"name", text::encodeFromUtf8("王小明")},
                        {"mem1", text::encodeFromUtf8("備註多行\r\n第二行")},
                        {"del_flag", "F"}};
    for (int round = 0; round < 2; ++round) {  // the second run overwrites the work table
        Result<MemberValues> copy = store.passThroughReinstatementTable(row);
        ASSERT_TRUE(copy.isOk()) << copy.status().message();
        EXPECT_EQ(copy->at("indx"), "0015");
        // The name is compared trimmed, so padding from the table does not matter; the memo below
        // must come back exactly.
        EXPECT_EQ(text::trim(copy->at("name")), row.at("name"));
        EXPECT_EQ(copy->at("mem1"), row.at("mem1"));
        EXPECT_EQ(copy->at("del_flag"), "F");
    }
    xbase::Engine other(FileSystem::real(), {false});
    Result<std::shared_ptr<xbase::Table>> tmp =
        other.open(dir.path(), "member_app_tmp", xbase::Use::ReadOnly);
    ASSERT_TRUE(tmp.isOk());
    // One row after two rounds shows that the second run replaced the first row instead of adding
    // to it.
    EXPECT_EQ((*tmp)->recordCount(), 1u);
}

// The member screen finds a member's fee years through the fee-year table's in-memory order;
// after writes through the store and through another handle on the same table, it finds what a
// walk over every row finds.
TEST_F(EngineStore, FeeYearsByNumberAgreeWithAWalkOverEveryRow) {
    auto [dir, o, store] = std::tie(m_dir, m_opened, *m_store);
    // Without this order the comparison below would not test the lookup through it, so its
    // presence is a condition of the test.
    ASSERT_GE(o.handles.fee->table().anyOrderIndex("indx"), 0);
    // The table starts empty, so these become records 1 to 5 in this order: 0014 is record 5,
    // which is deleted by number further down.
    for (const auto& [indx, year] : {std::pair{"0012", "99"},
                                     {"0012", "100"},
                                     {"0013", "114"},
                                     {"0012", "114"},
                                     {"0014", "101"}})
        ASSERT_TRUE(recordPaidYear(store, indx, year).isOk());
    const std::vector<FeeYear> before = feeYearsOf(store.feeRowsOf("0012"), "0012");
    ASSERT_EQ(before.size(), 3u);
    GO_ASSERT_OK(store.deleteFee(before[1].recno));  // year 100
    {
        // A second workspace on the same engine writes through its own handle, so the order used
        // by the store has to follow changes it did not make itself.
        xbase::Workspace income(o.engine);
        Result<xbase::Handle*> fee = useFeeTable(income, dir.path(), "03");
        ASSERT_TRUE(fee.isOk()) << fee.status().message();
        ASSERT_TRUE(appendFeeRow(**fee, "0013", "113").isOk());
        GO_ASSERT_OK(deleteFeeRow(**fee, 5));  // 0014's year
    }
    xbase::Engine other(FileSystem::real(), {false});
    xbase::Workspace ws(other);
    Result<xbase::Handle*> walked = ws.use(dir.path(), "f03", "walked", xbase::Use::ReadOnly);
    ASSERT_TRUE(walked.isOk()) << walked.status().message();
    ASSERT_LT((*walked)->table().anyOrderIndex("indx"), 0);  // read by walking every row
    // 9999 has no rows at all, and 12 is an unpadded number; both ways of reading must agree on
    // these too.
    for (const char* indx : {"0012", "0013", "0014", "9999", "12"}) {
        SCOPED_TRACE(indx);
        const std::vector<FeeRow> byOrder = store.feeRowsOf(indx);
        const std::vector<FeeRow> byWalk = feeRowsIn(**walked, indx);
        // Equal sizes are asserted first, since the loop indexes both vectors by the same i.
        ASSERT_EQ(byOrder.size(), byWalk.size());
        for (size_t i = 0; i < byOrder.size(); ++i) {
            EXPECT_EQ(byOrder[i].recno, byWalk[i].recno);
            EXPECT_EQ(byOrder[i].year, byWalk[i].year);
        }
    }
    // Agreement alone would also hold if both ways lost the same rows, so the counts are fixed
    // here: 0012 has 3 - 1, 0013 has 1 + 1 and 0014 has 1 - 1.
    EXPECT_EQ(store.feeRowsOf("0012").size(), 2u);
    EXPECT_EQ(store.feeRowsOf("0013").size(), 2u);
    EXPECT_TRUE(store.feeRowsOf("0014").empty());
}
