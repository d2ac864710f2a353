// The renumbering program: the question, the tables walked while they exist, the numbers per
// category in date order running through the years, the count it reports.
#include "correspondence/di_index.h"

#include <gtest/gtest.h>

#include "data/table_files.h"
#include "data/table_layouts.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/data_directory.h"
#include "tests/support/status_assert.h"

using namespace go;
using namespace go::correspondence;

namespace {

// One record as it is stored: the date as text with a year such as 114, the four-digit number and
// the category digit.
struct Row {
    const char* date;
    const char* no;
    const char* dept;
};

// Appends the rows in the given order and creates the table first if it has no files yet. The
// table name must be "di" and an association code, since substr(2) takes the code from it: "di01"
// gives "01".
void fill(xbase::Workspace& ws, const std::string& dir, const std::string& table,
          const std::vector<Row>& rows) {
    const auto layout = data::associationLayout({"di", "docu_in_base"}, table.substr(2));
    if (data::existingTableFiles(ws.engine(), dir, table).empty())
        GO_ASSERT_OK(data::createTable(ws.engine(), dir, layout));
    auto h = ws.use(dir, table, "fill");
    ASSERT_TRUE(h);
    for (const Row& r : rows) {
        GO_ASSERT_OK((*h)->appendBlank());
        GO_ASSERT_OK((*h)->putString("date", r.date));
        GO_ASSERT_OK((*h)->putString("no", r.no));
        GO_ASSERT_OK((*h)->putString("dept", r.dept));
        GO_ASSERT_OK((*h)->write());
    }
    // The table must be let go here, because runDiIndex needs it exclusively.
    ws.close("fill");
}

// Lists the numbers in the order the rows were entered, so an expected list lines up with the rows
// given to fill().
std::vector<std::string> numbers(xbase::Workspace& ws, const std::string& dir,
                                 const std::string& table) {
    std::vector<std::string> out;
    EXPECT_TRUE(xbase::scanOnce(ws, dir, table, "", [&](const xbase::RecordView& v, uint32_t) {
        out.emplace_back(v.raw(v.fieldIndex("no")));
        return true;
    }));
    return out;
}

}  // namespace

// In category 1 the 113/05/01 row becomes 0001 and the two rows of 114/02/01 become 0002 and 0003;
// the count does not start again with the new year. Category 2 has one row, which becomes 0001.
// The row with category 0 takes no part and keeps 0002.
TEST(DiIndex, RenumbersPerCategoryInDateOrderAndStopsAtTheFirstMissingCode) {
    testing_support::DataDirectory dir;
    ASSERT_TRUE(dir.ok()) << dir.message();
    xbase::Engine engine;
    xbase::Workspace ws(engine);
    // Entered out of date order; two rows of one date keep the order they were entered in.
    fill(ws, dir.path(), "di01",
         {{"114/02/01", "0009", "1"},
          {"113/05/01", "0044", "1"},
          {"114/02/01", "0003", "1"},
          {"114/01/01", "0007", "2"},
          {"114/01/01", "0002", "0"}});
    // di03 exists but di02 does not. The walk ends at that gap, so di03 must keep its 0005.
    fill(ws, dir.path(), "di03", {{"114/01/01", "0005", "1"}});
    ASSERT_TRUE(data::existingTableFiles(engine, dir.path(), "di02").empty());

    ui::ScriptedDialogs dialogs;
    // The answer has to be queued before the run, which asks its question at once.
    dialogs.answerNext(ui::Answer::Yes);
    auto done = runDiIndex(ws, dir.path(), dialogs);
    GO_ASSERT_OK(done.status());
    ASSERT_EQ(done->size(), 1u);
    EXPECT_EQ((*done)[0].table, "di01");
    // Four rows belong to categories 1 and 2. Three of them change: 0009 to 0002, 0044 to 0001 and
    // 0007 to 0001.
    EXPECT_EQ((*done)[0].numbered, 4u);
    EXPECT_EQ((*done)[0].changed, 3u);  // the third row had its number already
    EXPECT_EQ(numbers(ws, dir.path(), "di01"),
              (std::vector<std::string>{"0002", "0001", "0003", "0001", "0002"}));
    EXPECT_EQ(numbers(ws, dir.path(), "di03"), std::vector<std::string>{"0005"});

    // The first message is the question and the last is the report, which gives the number of
    // changes and names the table that ended the walk.
    const ui::Message asked = dialogs.messages().front();
    EXPECT_EQ(asked.text, "您確定要重新編棑收文編號?");
    EXPECT_EQ(asked.caption, "重新編排");
    EXPECT_EQ(asked.defaultButton, ui::Answer::No);
    const std::string report = dialogs.messages().back().text;
    EXPECT_NE(report.find("共改號 3 筆"), std::string::npos) << report;
    EXPECT_NE(report.find("di02.dbf"), std::string::npos) << report;
}

TEST(DiIndex, NoChangesNothing) {
    testing_support::DataDirectory dir;
    ASSERT_TRUE(dir.ok());
    xbase::Engine engine;
    xbase::Workspace ws(engine);
    fill(ws, dir.path(), "di01", {{"114/02/01", "0009", "1"}});
    ui::ScriptedDialogs dialogs;  // No is the default
    auto done = runDiIndex(ws, dir.path(), dialogs);
    GO_ASSERT_OK(done.status());
    EXPECT_TRUE(done->empty());
    EXPECT_EQ(numbers(ws, dir.path(), "di01"), std::vector<std::string>{"0009"});
    // The question is the one message; a run that was declined gives no report.
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

// A second workspace of the same engine holds di01 open, so the run cannot take it exclusively
// even though the question is answered with Yes. It must return a failed status and leave the
// number as it was.
TEST(DiIndex, TakesTheTableExclusively) {
    testing_support::DataDirectory dir;
    ASSERT_TRUE(dir.ok());
    xbase::Engine engine;
    xbase::Workspace ws(engine);
    fill(ws, dir.path(), "di01", {{"114/02/01", "0009", "1"}});
    xbase::Workspace other(engine);
    ASSERT_TRUE(other.use(dir.path(), "di01", "held"));
    ui::ScriptedDialogs dialogs;
    dialogs.answerNext(ui::Answer::Yes);
    EXPECT_FALSE(runDiIndex(ws, dir.path(), dialogs).status());
    other.close("held");
    EXPECT_EQ(numbers(ws, dir.path(), "di01"), std::vector<std::string>{"0009"});
}
