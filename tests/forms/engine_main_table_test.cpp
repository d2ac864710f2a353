// The edit cycles over real tables: what the screens do ends up in the files, and nothing that
// was cancelled does.
#include "forms/engine_main_table.h"

#include <gtest/gtest.h>

#include "forms/list_cycle.h"
#include "forms/record_cycle.h"
#include "platform/text/big5_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/xbase/workspace.h"
#include "tests/support/temp_dir.h"

using namespace go;
using namespace go::forms;

namespace {

class EngineTables : public ::testing::Test {
protected:
    void SetUp() override {
        xbase::TableSpec spec;
        spec.fields = {{"DATE", 'C', 9, 0, 0}, {"NAME", 'C', 12, 0, 0}, {"AMOUNT", 'N', 7, 0, 0}};
        spec.tags = {{"date", "date", ""}};
        ASSERT_TRUE(engine.create(dir, "t", spec));
    }
    // Rows as the file holds them, through a fresh engine.
    std::vector<std::string> namesOnDisk() {
        xbase::Engine other;
        xbase::Workspace ws(other);
        auto h = ws.use(dir, "t", "t", xbase::Use::ReadOnly);
        EXPECT_TRUE(h);
        std::vector<std::string> out;
        (*h)->scan([&](const xbase::RecordView& row, uint32_t) {
            out.emplace_back(row.raw(1));
            return true;
        });
        return out;
    }

    // Table t under the alias main, row-buffered, in date order; nullptr when it cannot be.
    xbase::Handle* rowBufferedByDate(xbase::Workspace& ws) {
        auto h = ws.use(dir, "t", "main");
        if (!h || !(*h)->setBuffering(xbase::Buffering::Row) || !(*h)->setOrder("date")) {
            ADD_FAILURE() << "cannot open t";
            return nullptr;
        }
        return *h;
    }

    testing_support::TempDir temp;
    const std::string dir = temp.path();
    xbase::Engine engine{FileSystem::real(), {false}};
};

RecordScreenSpec spec() {
    RecordScreenSpec s;
    s.fields = {"date", "name", "amount"};
    s.dateFields = {"date"};
    s.required = {{"name", "姓名空白"}};
    return s;
}

}  // namespace

// A record screen's cycle over table t, row-buffered, opened.
struct RecordOverT {
    explicit RecordOverT(xbase::Handle& h) : table(h) { cycle.open(); }
    EngineMainTable table;
    ui::ScriptedDialogs dialogs;
    data::FixedClock clock{{2012, 1, 2}};
    RecordCycle cycle{table, dialogs, clock, spec()};
};

TEST_F(EngineTables, RecordCycleWritesSavesAndDropsCancelledAppends) {
    xbase::Workspace ws(engine);
    xbase::Handle* h = rowBufferedByDate(ws);
    ASSERT_NE(h, nullptr);
    RecordOverT screen(*h);
    RecordCycle& cycle = screen.cycle;
    ui::ScriptedDialogs& dialogs = screen.dialogs;
    EXPECT_FALSE(cycle.enabled(Button::Modify));

    cycle.append();
    cycle.edit("name", "gone");
    cycle.cancel();
    EXPECT_TRUE(namesOnDisk().empty());
    EXPECT_FALSE(cycle.enabled(Button::Next));

    for (const char* n : {"b", "a"}) {
        cycle.append();
        cycle.edit("name", n);
        cycle.edit("amount", "1200");
        ASSERT_EQ(cycle.save(), SaveOutcome::Saved);
    }
    EXPECT_EQ(namesOnDisk(), (std::vector<std::string>{"b           ", "a           "}));
    EXPECT_EQ(cycle.shown("amount"), "   1200");

    cycle.first();
    cycle.modify();
    cycle.edit("name", "changed");
    cycle.cancel();
    EXPECT_EQ(namesOnDisk()[0], "b           ");

    dialogs.answerNext(ui::Answer::Yes);
    cycle.first();
    cycle.remove();
    EXPECT_EQ(namesOnDisk(), (std::vector<std::string>{"a           "}));
    EXPECT_EQ(text::trim(cycle.shown("name")), "a");
}

TEST_F(EngineTables, ThePlaceFollowsTheTagOrder) {
    xbase::Workspace ws(engine);
    xbase::Handle* h = rowBufferedByDate(ws);
    ASSERT_NE(h, nullptr);
    RecordOverT screen(*h);
    for (const char* date : {"114/03/01", "114/01/01", "114/02/01"}) {
        screen.cycle.append();
        EXPECT_EQ(screen.table.place(), 0u);  // an appended row has no place yet
        screen.cycle.edit("date", date);
        screen.cycle.edit("name", "n");
        ASSERT_EQ(screen.cycle.save(), SaveOutcome::Saved);
    }
    EXPECT_EQ(screen.table.count(), 3u);
    EXPECT_EQ(screen.cycle.placeText(), "第 2 筆 / 共 3 筆");  // 114/02/01, second by date
    screen.cycle.bottom();
    EXPECT_EQ(screen.table.place(), 3u);
    EXPECT_EQ(text::trim(screen.cycle.shown("date")), "114/03/01");
}

TEST_F(EngineTables, ListCycleOnATableBufferedHandle) {
    xbase::Workspace ws(engine);
    auto h = ws.use(dir, "t", "list");
    ASSERT_TRUE(h);
    ASSERT_TRUE((*h)->setBuffering(xbase::Buffering::Table));
    EngineMainTable table(**h);
    ui::ScriptedDialogs dialogs;
    ListScreenSpec s;
    s.fields = {"name"};
    ListCycle cycle(table, dialogs, s);
    cycle.open();
    cycle.append();
    cycle.edit("name", "x");
    ASSERT_EQ(cycle.save(), SaveOutcome::Saved);
    cycle.append();
    cycle.edit("name", "y");
    cycle.cancel();
    ASSERT_EQ(cycle.entries().size(), 1u);
    EXPECT_EQ(namesOnDisk(), (std::vector<std::string>{"x           "}));
    dialogs.answerNext(ui::Answer::Yes);
    cycle.remove();
    EXPECT_TRUE(namesOnDisk().empty());
}

// A browse screen that closes asks the working screen to show its row. While the working screen
// edits, that move would write the edited row without its save checks: it is refused and nothing
// moves or is written; in the browse state the row is shown.
TEST_F(EngineTables, AMoveFromOutsideWaitsUntilTheEditIsSavedOrCancelled) {
    xbase::Workspace ws(engine);
    auto h = ws.use(dir, "t", "main");
    ASSERT_TRUE(h);
    ASSERT_TRUE((*h)->setBuffering(xbase::Buffering::Row));
    RecordOverT screen(**h);
    RecordCycle& cycle = screen.cycle;
    const EngineMainTable& table = screen.table;
    const ui::ScriptedDialogs& dialogs = screen.dialogs;
    for (const char* n : {"a", "b", "c"}) {
        cycle.append();
        cycle.edit("name", n);
        ASSERT_EQ(cycle.save(), SaveOutcome::Saved);
    }
    cycle.first();
    cycle.modify();
    cycle.edit("name", "");  // blank: the save checks would refuse it
    EXPECT_FALSE(cycle.moveFromOutside(3));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].caption, "注意");
    EXPECT_EQ(table.recno(), 1u);
    EXPECT_EQ(cycle.mode(), Mode::Edit);
    EXPECT_EQ(namesOnDisk()[0], "a           ");
    cycle.cancel();

    EXPECT_TRUE(cycle.moveFromOutside(3));
    EXPECT_EQ(table.recno(), 3u);
    EXPECT_EQ(text::trim(cycle.shown("name")), "c");
    // A row that is gone is reported, and the row shown stays.
    EXPECT_FALSE(cycle.moveFromOutside(9));
    EXPECT_EQ(table.recno(), 3u);
    EXPECT_EQ(dialogs.messages().back().icon, ui::Icon::Stop);
    EXPECT_EQ(namesOnDisk(),
              (std::vector<std::string>{"a           ", "b           ", "c           "}));
}
