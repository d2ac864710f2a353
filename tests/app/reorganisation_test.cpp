// The database reorganisation on real tables: deleted rows of the 03 tables go for good, other
// associations' tables keep theirs, and a busy table is reported and left as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/association_tables.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/xbase/workspace.h"
#include "shell/engine_table_maintenance.h"
#include "shell/reorganisation.h"
#include "tests/support/data_directory.h"

using namespace go;

namespace {

class Reorganisation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.ok()) << data.message();
        ASSERT_TRUE(data::createAssociationTables(engine, dir, "04", "01"));
        for (const char* t : {"c03", "i03", "o03", "di03", "do03", "c04", "f03"}) addRows(t, 3, 2);
    }
    // Appends n blank rows and marks row `deleteRecno` deleted.
    void addRows(const char* table, int n, uint32_t deleteRecno) {
        xbase::Workspace ws(engine);
        auto h = ws.use(dir, table);
        ASSERT_TRUE(h) << table;
        for (int i = 0; i < n; ++i) ASSERT_TRUE((*h)->appendBlank());
        ASSERT_TRUE((*h)->gotoRecno(deleteRecno));
        ASSERT_TRUE((*h)->markDeleted());
    }

    uint32_t physicalRows(const char* table) {
        xbase::Workspace ws(engine);
        auto h = ws.use(dir, table, table, xbase::Use::ReadOnly);
        return h ? (*h)->table().recordCount() : 0;
    }

    testing_support::DataDirectory data{"ABC", {2026, 12, 21}};
    const std::string dir = data.path();
    xbase::Engine engine{FileSystem::real(), {false}};
};

}  // namespace

TEST_F(Reorganisation, RemovesDeletedRowsOfTheFiveTablesOfAssociation03Only) {
    shell::EngineTableMaintenance tables(engine, dir);
    ui::ScriptedDialogs dialogs;
    EXPECT_TRUE(shell::reorganise(tables, dialogs));
    for (const char* t : {"c03", "i03", "o03", "di03", "do03"}) EXPECT_EQ(physicalRows(t), 2u) << t;
    EXPECT_EQ(physicalRows("c04"), 3u);  // another association: hidden but present
    EXPECT_EQ(physicalRows("f03"), 3u);  // the fee years are not reorganised
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "資料重整完畢!");
}

TEST_F(Reorganisation, ABusyOrMissingTableIsReportedAndLeftAlone) {
    xbase::Workspace screen(engine);
    ASSERT_TRUE(screen.use(dir, "i03"));  // a working screen still has it open
    std::filesystem::remove(dir + "/do03.dbf");
    shell::EngineTableMaintenance tables(engine, dir);
    ui::ScriptedDialogs dialogs;
    EXPECT_FALSE(shell::reorganise(tables, dialogs));
    screen.closeAll();
    EXPECT_EQ(physicalRows("i03"), 3u);
    EXPECT_EQ(physicalRows("c03"), 2u);
    ASSERT_FALSE(dialogs.messages().empty());
    const std::string all = dialogs.messages().back().text;
    EXPECT_NE(all.find("i03"), std::string::npos);
    EXPECT_NE(all.find("do03"), std::string::npos);
    for (const auto& m : dialogs.messages()) EXPECT_NE(m.text, "資料重整完畢!");
}
