#include "shell/reorganisation.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/ui/scripted_dialogs.h"

namespace go::shell {
namespace {

class FakeTables final : public TableMaintenance {
public:
    std::map<std::string, Status> failures;
    std::vector<std::string> calls;
    Status packAndReindex(const std::string& table) override {
        calls.push_back(table);
        auto it = failures.find(table);
        return it == failures.end() ? Status::ok() : it->second;
    }
};

TEST(Reorganisation, AllFiveInOrderThenTheDoneMessage) {
    FakeTables tables;
    ui::ScriptedDialogs dialogs;
    EXPECT_TRUE(reorganise(tables, dialogs));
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
    EXPECT_EQ(tables.calls.size(), 5u);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const std::string text = dialogs.messages()[0].text;
    EXPECT_NE(text.find("i03：找不到資料表"), std::string::npos) << text;
    EXPECT_NE(text.find("do03：資料表使用中"), std::string::npos) << text;
    EXPECT_EQ(text.find("c03："), std::string::npos) << text;
    EXPECT_EQ(text.find("資料重整完畢"), std::string::npos);
    EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Exclamation);
}

}  // namespace
}  // namespace go::shell
