// The income screen over the table engine on a data directory made by the setup: receipts and
// their subtotals in i03, fee-year rows in f03 written at once, the duplicate check and the
// search over the written rows, and the move from a browse screen.
#include "income/income_screen_parts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/number_text.h"
#include "income/income_fields.h"
#include "platform/text/big5_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/big5.h"
#include "tests/support/data_directory.h"
#include "tests/support/status_assert.h"

using namespace go;
using namespace go::income;
using go::testing_support::big5;

namespace {

struct Fixture {
    Fixture() {
        EXPECT_TRUE(dir.ok()) << dir.message();
        addMember("0012", "王小明", false);
        addMember("0015", "林退會", true);
    }
    void addMember(const char* indx, const char* name, bool withdrawn) {
        xbase::Workspace ws(engine);
        auto h = ws.use(dir.path(), "c03", "member");
        ASSERT_TRUE(h.isOk()) << h.status().message();
        ASSERT_TRUE((*h)->setBuffering(xbase::Buffering::Row).isOk());
        ASSERT_TRUE((*h)->appendBlank().isOk());
        ASSERT_TRUE((*h)->putString("indx", indx).isOk());
        ASSERT_TRUE((*h)->putText("name", big5(name)).isOk());
        ASSERT_TRUE((*h)->putText("addr", big5("台北市")).isOk());
        ASSERT_TRUE((*h)->putText("bname", big5("小明藥局")).isOk());
        ASSERT_TRUE((*h)->putText("baddr", big5("新北市")).isOk());
        ASSERT_TRUE((*h)->putText("inday", "100/01/01").isOk());
        ASSERT_TRUE((*h)->putLogical("del_flag", withdrawn).isOk());
        ASSERT_TRUE((*h)->write().isOk());
    }
    std::shared_ptr<IncomeScreenParts> open() {
        auto parts = openIncomeScreen(engine, dir.path(), dialogs, clock);
        EXPECT_TRUE(parts.isOk()) << parts.status().message();
        return parts ? *parts : nullptr;
    }
    // Every written row of a table as (field -> stored text).
    std::vector<std::map<std::string, std::string>> rowsOf(const char* table) {
        std::vector<std::map<std::string, std::string>> rows;
        xbase::Workspace ws(engine);
        Status s =
            xbase::scanOnce(ws, dir.path(), table, "", [&](const xbase::RecordView& r, uint32_t) {
                std::map<std::string, std::string> row;
                for (const char* f : {"date", "ino", "indx", "company", "year", "total"})
                    if (r.fieldIndex(f) >= 0) row[f] = std::string(r.raw(r.fieldIndex(f)));
                for (const std::string& f : summedAmounts())
                    if (r.fieldIndex(f) >= 0) row[f] = std::string(r.raw(r.fieldIndex(f)));
                rows.push_back(row);
                return true;
            });
        EXPECT_TRUE(s.isOk()) << s.message();
        return rows;
    }

    testing_support::DataDirectory dir;
    data::FixedClock clock{{2025, 6, 30}};
    xbase::Engine engine{FileSystem::real()};
    ui::ScriptedDialogs dialogs;
};

void type(IncomeScreen& s, const std::string& field, const std::string& shown) {
    s.focusEntered(field);
    s.edit(field, shown);
    (void)s.leave(field);
}

}  // namespace

TEST(IncomeTables, ReceiptsFeeYearsAndSubtotalsInTheFiles) {
    Fixture f;
    auto parts = f.open();
    ASSERT_TRUE(parts);
    IncomeScreen& s = *parts->screen;
    EXPECT_EQ(s.pickList().size(), 1u);  // the withdrawn member is left out
    // Persons show their name and mailing address; businesses their business name and address.
    EXPECT_EQ(text::rtrim(s.pickList().at(0).name), big5("王小明"));
    EXPECT_EQ(text::rtrim(s.pickList().at(0).addr), big5("台北市"));
    IncomeHandles handles;
    handles.member = parts->ws->find("member");
    ASSERT_NE(handles.member, nullptr);
    const auto businesses = EngineIncomeStore(handles, false).currentMembers();
    ASSERT_EQ(businesses.size(), 1u);
    EXPECT_EQ(text::rtrim(businesses[0].name), big5("小明藥局"));
    EXPECT_EQ(text::rtrim(businesses[0].addr), big5("新北市"));

    s.append();
    type(s, "date", "113/02/03");
    type(s, "ino", "1234");
    type(s, "indx", "0012");
    EXPECT_EQ(s.table().get("company").substr(0, 6), big5("王小明"));
    f.dialogs.answerNext(ui::Answer::Yes);
    type(s, "in3", "3600");
    EXPECT_TRUE(s.key("in1", IncomeKey::F2));
    type(s, "in7", "45");
    ASSERT_EQ(s.save(), forms::SaveOutcome::Saved);

    // The next receipt: the carried number is taken in that year; a cancel keeps its fee row.
    s.append();
    EXPECT_FALSE(s.leave("ino"));
    type(s, "ino", "1235");
    type(s, "indx", "0012");
    f.dialogs.answerNext(ui::Answer::Yes);
    type(s, "date", "114/01/02");
    type(s, "in3", "3600");
    s.cancel();

    const auto income = f.rowsOf("i03");
    ASSERT_EQ(income.size(), 1u);
    EXPECT_EQ(income[0].at("ino"), "0000001234");
    long long sum = 0;
    for (const std::string& a : summedAmounts())  // a blank amount is 0
        sum += std::max(0LL, data::numberValue(income[0].at(a)));
    EXPECT_EQ(data::numberValue(income[0].at("total")), sum);
    EXPECT_EQ(sum, 3600 + 45 + parts->screen->money(0));
    const auto fees = f.rowsOf("f03");
    ASSERT_EQ(fees.size(), 2u);
    EXPECT_EQ(fees[0].at("year"), "113");
    EXPECT_EQ(fees[1].at("year"), "114");

    // The search reads the written rows and moves the screen through the outside move.
    EngineIncomeStore& rows = *parts->store;
    IncomeSearch search(rows, f.dialogs, f.clock, s.kind());
    search.edit("ino", "1234");
    EXPECT_TRUE(search.leave("ino"));
    ASSERT_TRUE(search.moveTo());
    EXPECT_TRUE(s.moveFromOutside(*search.moveTo()));
    EXPECT_EQ(s.table().get("ino"), "0000001234");
}
