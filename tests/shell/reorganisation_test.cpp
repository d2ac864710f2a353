/*
 * Checks how reorganise() works through the five tables and sums up the result for the user. A
 * fake TableMaintenance records each call and can be told to fail for a table or to report index
 * tags of another order. The tests compare those records with the boxes shown: one closing message
 * in each run, preceded by a question when foreign tags are found.
 */
#include "shell/reorganisation.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/ui/scripted_dialogs.h"

namespace go::shell {
namespace {

// Tables succeed unless a test enters them in one of the two maps before the run.
class FakeTables final : public TableMaintenance {
public:
    std::map<std::string, Status> failures;
    std::map<std::string, std::vector<std::string>> foreign;  // tags of another order
    std::vector<std::string> calls, retagged;
    Status packAndReindex(const std::string& table) override {
        calls.push_back(table);
        // Foreign tags win over any configured failure and keep the table refused until retag
        // clears them. Looking up an unlisted table just adds an empty list, which counts as none.
        if (!foreign[table].empty()) return locked(table + ": a tag of another order");
        auto it = failures.find(table);
        return it == failures.end() ? Status::ok() : it->second;
    }
    std::vector<std::string> foreignTags(const std::string& table) override {
        return foreign[table];
    }
    Status retag(const std::string& table, const std::vector<std::string>& tags) override {
        // Keeps the table with its first and last tag, so INO and DATE on i03 become
        // "i03:INO,DATE". The list must not be empty.
        retagged.push_back(table + ":" + tags.front() + "," + tags.back());
        // With the tags gone, the next packAndReindex on this table succeeds, as it would after a
        // real rebuild.
        foreign[table].clear();
        return Status::ok();
    }
};

TEST(Reorganisation, AllFiveInOrderThenTheDoneMessage) {
    FakeTables tables;
    ui::ScriptedDialogs dialogs;
    EXPECT_TRUE(reorganise(tables, dialogs));
    // The exact order is part of the check, not only the set of tables.
    EXPECT_EQ(tables.calls, (std::vector<std::string>{"c03", "i03", "o03", "di03", "do03"}));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "資料重整完畢!");
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::None);
    EXPECT_EQ(dialogs.messages()[0].buttons, ui::Buttons::Ok);
}

TEST(Reorganisation, MissingAndBusyTablesAreNamedAndTheOthersStillDone) {
    FakeTables tables;
    tables.failures["i03"] = notFound("i03.dbf");
    tables.failures["do03"] = locked("do03.dbf");
    ui::ScriptedDialogs dialogs;
    EXPECT_FALSE(reorganise(tables, dialogs));
    // Two of the five fail, yet each is tried once: a failure does not stop the run.
    EXPECT_EQ(tables.calls.size(), 5u);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const std::string text = dialogs.messages()[0].text;
    EXPECT_NE(text.find("i03：找不到資料表"), std::string::npos) << text;
    EXPECT_NE(text.find("do03：資料表使用中"), std::string::npos) << text;
    // A table that was done must not be listed among the problems, and the done message below must
    // not appear either.
    EXPECT_EQ(text.find("c03："), std::string::npos) << text;
    EXPECT_EQ(text.find("資料重整完畢"), std::string::npos);
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Exclamation);
}

// In the Yes case i03 appears twice among the calls: the first try is refused, the tags are
// rebuilt, and the second try goes through. In the No case it is tried once, nothing is retagged,
// and the result is false although the other four tables were done.
TEST(Reorganisation, TagsOfAnotherOrderAreRebuiltOnlyWhenTheUserSaysSo) {
    struct Case {
        ui::Answer answer;
        bool all;
        std::vector<std::string> retagged, packed;
    } cases[] = {
        {ui::Answer::Yes, true, {"i03:INO,DATE"}, {"c03", "i03", "i03", "o03", "di03", "do03"}},
        {ui::Answer::No, false, {}, {"c03", "i03", "o03", "di03", "do03"}},
    };
    for (const Case& c : cases) {
        FakeTables tables;
        tables.foreign["i03"] = {"INO", "DATE"};
        ui::ScriptedDialogs dialogs;
        // Queued before the run, because reorganise() asks its question while it is working.
        dialogs.answerNext(c.answer);
        EXPECT_EQ(reorganise(tables, dialogs), c.all);
        EXPECT_EQ(tables.retagged, c.retagged);
        EXPECT_EQ(tables.calls, c.packed);
        // The question comes first and the closing message second; the checks below rely on that
        // order.
        ASSERT_EQ(dialogs.messages().size(), 2u);
        const ui::Message asked = dialogs.messages()[0];
        EXPECT_NE(asked.text.find("i03 的索引標籤 INO、DATE"), std::string::npos) << asked.text;
        EXPECT_EQ(asked.buttons, ui::Buttons::YesNo);
        // Rebuilding replaces another program's order, so simply confirming the box must not start
        // it.
        EXPECT_EQ(asked.defaultButton, ui::Answer::No);
        const std::string last = dialogs.messages()[1].text;
        if (c.all) {
            EXPECT_EQ(last, "資料重整完畢!");
        } else {
            EXPECT_NE(last.find("i03：索引為其他程式的排序，未重建"), std::string::npos) << last;
        }
    }
}

}  // namespace
}  // namespace go::shell
