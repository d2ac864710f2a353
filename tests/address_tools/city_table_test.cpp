// The address parser over the member table: the rows of `city`, numbered without gaps, the
// review of the rows that do not join again, and an edit made in that review.

#include "address_tools/city_table.h"

#include <gtest/gtest.h>

#include "tests/address_tools/cleanup_fixture.h"

namespace go::address_tools::test {
namespace {

class CityTable : public CleanupFixture {};

TEST_F(CityTable, EveryAddressButAPostOfficeBoxGetsANumberedRow) {
    addMembers({{{"name", "甲"}, {"addr", "100台北市中正區重慶南路一段122號"}},
                {{"name", "乙"}, {"addr", "100台北郵政第12號信箱"}},
                {{"name", "丙"}, {"addr", "800高雄市新興區中山一路12-1號3樓305室"}},
                {{"name", "丁"}, {"addr", "100台北市中正區中山路1號2樓203室後面"}}});
    // A row from an earlier run goes.
    GO_ASSERT_OK(runCityBak(engine, data.path(), dialogs));
    dialogs.clear();
    dialogs.editInNextReview({{0, 10, big5("2樓203室後面")}});

    Result<CityRun> run = runCityBak(engine, data.path(), dialogs);
    GO_ASSERT_OK(run);
    EXPECT_EQ(run->rows, 3u);
    EXPECT_EQ(run->reviewed, 1u);
    const TableRows rows = read("city", {"record_no", "name", "tmp", "t2", "city", "area", "road",
                                         "no", "no1", "floor", "t1"});
    ASSERT_EQ(rows.size(), 3u);
    const char* names[] = {"甲", "丙", "丁"};
    for (size_t i = 0; i < rows.size(); ++i) {
        auto row = rows[i];
        EXPECT_EQ(text::trim(row["record_no"]), std::to_string(i + 1));
        EXPECT_EQ(text::trim(row["name"]), big5(names[i]));
        EXPECT_EQ(std::stoul(text::trim(row["t2"])), text::trim(row["tmp"]).size());
    }
    auto kaohsiung = rows[1];
    EXPECT_EQ(text::trim(kaohsiung["city"]), big5("高雄市"));
    EXPECT_EQ(text::trim(kaohsiung["area"]), big5("新興區"));
    EXPECT_EQ(text::trim(kaohsiung["road"]), big5("中山一路"));
    EXPECT_EQ(text::trim(kaohsiung["no"]), "12");
    EXPECT_EQ(text::trim(kaohsiung["no1"]), "1");
    EXPECT_EQ(text::trim(kaohsiung["floor"]), big5("3樓305室"));

    // Only the row that lost its tail was reviewed, and the floor typed there was written.
    const auto& events = dialogs.events();
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0].kind, ui::ScriptedDialogs::Kind::Review);
    ASSERT_EQ(events[0].cells.size(), 1u);
    EXPECT_EQ(text::trim(events[0].cells[0][0]), "3");
    auto reviewed = rows[2];
    EXPECT_EQ(text::trim(reviewed["floor"]), big5("2樓203室後面"));
}

TEST_F(CityTable, NoReviewWhenEveryAddressJoinsAgain) {
    addMembers({{{"name", "甲"}, {"addr", "100台中市北區三民路三段5號"}}});
    Result<CityRun> run = runCityBak(engine, data.path(), dialogs);
    GO_ASSERT_OK(run);
    EXPECT_EQ(run->reviewed, 0u);
    EXPECT_TRUE(dialogs.events().empty());
    const TableRows rows = read("city", {"city", "area", "road"});
    ASSERT_EQ(rows.size(), 1u);
    auto row = rows[0];
    EXPECT_EQ(text::trim(row["city"]), "");
    EXPECT_EQ(text::trim(row["area"]), big5("台中市"));
    EXPECT_EQ(text::trim(row["road"]), big5("北區三民路三段"));
}

}  // namespace
}  // namespace go::address_tools::test
