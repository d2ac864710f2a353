// guildoffice-run as a user runs it: a script of JSON lines over a demo data directory, what it
// printed, its exit code, and the rows it left in the files as guildoffice-dbf dump reads them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/xbase/directory_lock.h"
#include "setup/data_directory_setup.h"
#include "tests/platform/xbase/run_command.h"
#include "tests/support/status_assert.h"
#include "tests/support/temp_dir.h"

namespace go {
namespace {

using nlohmann::json;

const std::string kFixtures = std::string(GO_TEST_FIXTURES) + "/run/";

// Every line of `output` that is a JSON object.
std::vector<json> linesOf(const std::string& output) {
    std::vector<json> out;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        json j = json::parse(output.substr(start, end - start), nullptr, false);
        if (j.is_object()) out.push_back(std::move(j));
        start = end + 1;
    }
    return out;
}

std::vector<json> withKey(const std::vector<json>& lines, const char* key) {
    std::vector<json> out;
    for (const json& j : lines)
        if (j.contains(key)) out.push_back(j[key]);
    return out;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class GuildofficeRun : public ::testing::Test {
protected:
    // One demo data directory for the suite; each test works on a copy of its own.
    static void SetUpTestSuite() {
        s_demo = new testfs::TempDir;
        setup::SetupOptions o;
        o.dir = s_demo->file("data");
        o.installDir = GO_INSTALL_DIR;
        o.demo = true;
        o.today = {2026, 12, 22};
        auto made = setup::setupDataDirectory(FileSystem::real(), o);
        ASSERT_TRUE(made.isOk()) << made.status().message();
    }
    static void TearDownTestSuite() {
        delete s_demo;
        s_demo = nullptr;
    }
    void SetUp() override {
        std::filesystem::copy(s_demo->file("data"), m_temp.file("data"),
                              std::filesystem::copy_options::recursive);
    }

    std::string dataDir() const { return m_temp.file("data"); }

    // Runs the fixture script `name` on the copy, from the test's folder, on 2026-12-22.
    xbase::test::CommandResult run(const std::string& name,
                                   const std::string& password = setup::kDemoPassword) {
        return xbase::test::runCommand("cd '" + m_temp.path() + "' && GUILDOFFICE_PASSWORD='" +
                                       password + "' '" GO_RUN_TOOL "' data --today 2026-12-22 '" +
                                       kFixtures + name + "'");
    }

    // The member table's rows in membership-number order, as the table tool dumps them.
    std::vector<json> members() const {
        const auto dumped = xbase::test::runCommand("'" GO_DBF_TOOL "' dump '" + dataDir() +
                                                    "/c03.dbf' --tag indx");
        EXPECT_EQ(dumped.exitCode, 0) << dumped.output;
        return linesOf(dumped.output);
    }

    testfs::TempDir m_temp;
    static testfs::TempDir* s_demo;
};

testfs::TempDir* GuildofficeRun::s_demo = nullptr;

TEST_F(GuildofficeRun, AddsAMemberAfterARefusedSaveAndACorrection) {
    const std::vector<json> before = members();
    const auto r = run("member_add.jsonl");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<json> lines = linesOf(r.output);

    const std::vector<json> messages = withKey(lines, "message");
    ASSERT_EQ(messages.size(), 3u) << r.output;
    EXPECT_EQ(messages[0], (json{{"text", "姓名空白,請重新輸入!"},
                                 {"caption", "注意"},
                                 {"icon", "exclamation"},
                                 {"buttons", "ok"}}));
    EXPECT_EQ(messages[1]["text"], "[ wang.example.com ]錯誤郵寄地址錯誤，請重新輸入");
    // The refused e-mail kept the focus, so that 儲存 was not clicked.
    EXPECT_EQ(withKey(lines, "refused"),
              (std::vector<json>{{{"action", "press 儲存"}, {"focus", "email"}}}));
    // The state after the refused save: still adding, the focus on 姓名.
    EXPECT_EQ(lines[4], (json{{"screen", "member1"}, {"state", "append"}, {"focus", "name"}}));

    const std::vector<json> after = members();
    ASSERT_EQ(after.size(), before.size() + 1);
    const json& added = after.back();
    EXPECT_EQ(added["name"], "王小明      ");
    EXPECT_EQ(added["inday"], "115/12/01");
    EXPECT_EQ(added["email"].get<std::string>().substr(0, 16), "wang@example.com");
    // Through the telephone mask: the bracket kept, the letter and the line break dropped.
    EXPECT_EQ(added["htel"], "(02)2345-6789       ");
    EXPECT_EQ(std::stoi(added["indx"].get<std::string>()),
              std::stoi(before.back()["indx"].get<std::string>()) + 1);
    // 列印 built the member result set of the member shown, dumped as the table tool dumps.
    const std::vector<json> printed = linesOf(readFile(m_temp.file("temptst.jsonl")));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0]["name"], "王小明      ");
    const auto dumped =
        xbase::test::runCommand("'" GO_DBF_TOOL "' dump '" + dataDir() + "/c03.dbf'");
    EXPECT_EQ(readFile(m_temp.file("c03.jsonl")), dumped.output);
    // Closed at the end: nothing left editing.
    EXPECT_TRUE(withKey(lines, "left_editing").empty());
    EXPECT_EQ(lines.back(), (json{{"screen", nullptr}, {"state", nullptr}, {"focus", nullptr}}));
}

TEST_F(GuildofficeRun, WithdrawsAMemberAndLeavesTheLastEditUnsaved) {
    const std::vector<json> before = members();
    const auto r = run("member_withdrawal.jsonl");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<json> lines = linesOf(r.output);
    EXPECT_TRUE(withKey(lines, "message").empty()) << r.output;

    const std::vector<json> after = members();
    ASSERT_EQ(after.size(), before.size() + 1);
    const json& withdrawn = after.back();
    EXPECT_EQ(withdrawn["name"], "李大同      ");
    EXPECT_EQ(withdrawn["del_flag"], true);
    EXPECT_EQ(withdrawn["del_reason"], "遷居外縣市  ");
    EXPECT_EQ(withdrawn["del_date"], "115/12/22");
    // The second modification was still open at the end: left without saving, and said so.
    EXPECT_EQ(withKey(lines, "left_editing"),
              (std::vector<json>{{{"screen", "member1"}, {"state", "modify"}}}));
}

TEST_F(GuildofficeRun, DrivesTheHotKeyAndCategoryScreensAndAMenuProgram) {
    const auto r = run("tool_screens.jsonl");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The text typed last was written when closing took the focus out of its field.
    const auto catalogue =
        xbase::test::runCommand("'" GO_DBF_TOOL "' dump '" + dataDir() + "/citem1.dbf'");
    const json first = linesOf(catalogue.output).front();
    EXPECT_EQ(first["money1"], 1500);
    EXPECT_EQ(first["detail2"].get<std::string>().substr(0, 6), "郵票");

    const std::vector<json> messages = withKey(linesOf(r.output), "message");
    ASSERT_EQ(messages.size(), 3u) << r.output;
    EXPECT_EQ(messages[0]["text"], "業別代號或名稱空白,請重新輸入");
    EXPECT_EQ(messages[1]["text"], "您確定要刪除此筆記錄?");
    // A menu program without a screen, opened by its menu caption.
    EXPECT_EQ(messages[2]["text"], "資料重整完畢!");
    // 99 was saved; Up chose the row above it, which the yes deleted.
    const auto categories =
        xbase::test::runCommand("'" GO_DBF_TOOL "' dump '" + dataDir() + "/bsep.dbf' --tag bsep");
    std::vector<json> rows = linesOf(categories.output);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.back()["bsep_no"], "99");
    EXPECT_EQ(rows.back()["bsep"], "測試業              ");
    const auto all =
        xbase::test::runCommand("'" GO_DBF_TOOL "' dump '" + dataDir() + "/bsep.dbf' --all");
    const std::vector<json> stored = linesOf(all.output);
    EXPECT_EQ(std::count_if(stored.begin(), stored.end(),
                            [](const json& j) { return j["_deleted"] == true; }),
              1);
}

struct FailureCase {
    const char* script;
    const char* named;  // what stderr says, with the line
};

class GuildofficeRunFailure : public GuildofficeRun,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(GuildofficeRunFailure, ExitsNonZeroNamingTheLine) {
    const auto r = run(GetParam().script);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find(GetParam().named), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Run, GuildofficeRunFailure,
    ::testing::Values(FailureCase{"unknown_screen.jsonl",
                                  "line 2: unknown screen or program nosuch"},
                      FailureCase{"unknown_field.jsonl", "line 3: unknown field nickname"},
                      FailureCase{"unknown_button.jsonl", "line 2: unknown button 飛行"},
                      FailureCase{"disabled_button.jsonl", "line 3: button 儲存 is disabled"},
                      FailureCase{"unanswered_question.jsonl",
                                  "line 6: a question with no answer queued: "
                                  "您確定要[永久]刪除此筆記錄?"}),
    [](const auto& info) {
        std::string n = info.param.script;
        return n.substr(0, n.find('.'));
    });

TEST_F(GuildofficeRun, RefusesADataDirectoryAnotherCopyHolds) {
    Result<xbase::DirectoryLock> held = xbase::DirectoryLock::acquire(dataDir());
    GO_ASSERT_OK(held);
    const auto r = run("open_only.jsonl");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("本系統已在此資料目錄執行中"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("held by another running copy"), std::string::npos) << r.output;
}

TEST_F(GuildofficeRun, RefusesAWrongPasswordAfterOneAttempt) {
    const auto r = run("open_only.jsonl", "4321");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("＊ ＊ 密碼錯誤！ ＊ ＊"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("\"screen\""), std::string::npos) << r.output;
}

}  // namespace
}  // namespace go
