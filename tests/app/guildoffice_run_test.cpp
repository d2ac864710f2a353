// guildoffice-run as a user runs it: a script of JSON lines over a demo data directory, what it
// printed, its exit code, and the rows it left in the files as guildoffice-dbf dump reads them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/xbase/directory_lock.h"
#include "setup/data_directory_setup.h"
#include "tests/support/files.h"
#include "tests/support/json_lines.h"
#include "tests/support/pdf_text.h"
#include "tests/support/run_command.h"
#include "tests/support/status_assert.h"
#include "tests/support/temp_dir.h"

namespace go {
namespace {

using nlohmann::json;
using testing_support::quoted;
using testing_support::readFile;
using testing_support::runCommand;
using testing_support::TempDir;

const std::string kFixtures = std::string(GO_SOURCE_DIR) + "/tests/fixtures/run/";

// The lines of `output` that are JSON objects (standard error's lines are not).
std::vector<json> linesOf(const std::string& output) {
    std::vector<json> out;
    for (json& j : testing_support::jsonLines(output))
        if (j.is_object()) out.push_back(std::move(j));
    return out;
}

std::vector<json> withKey(const std::vector<json>& lines, const char* key) {
    std::vector<json> out;
    for (const json& j : lines)
        if (j.contains(key)) out.push_back(j[key]);
    return out;
}

// The rows of a table as the table tool dumps them, with its further arguments.
std::vector<json> dumped(const std::string& table, const std::string& arguments = "") {
    const auto r = runCommand(quoted(GO_DBF_TOOL) + " dump " + quoted(table) + arguments);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return linesOf(r.output);
}

class GuildofficeRun : public ::testing::Test {
protected:
    // One demo data directory for the suite; each test works on a copy of its own.
    static void SetUpTestSuite() {
        s_demo = new TempDir;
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
    testing_support::CommandResult run(const std::string& name,
                                       const std::string& password = setup::kDemoPassword) {
        return runCommand(
            "cd " + quoted(m_temp.path()) + " && GUILDOFFICE_PASSWORD=" + quoted(password) + " " +
            quoted(GO_RUN_TOOL) + " data --today 2026-12-22 " + quoted(kFixtures + name));
    }

    // Runs `script` (JSON lines) written into the test's folder, as run() runs a fixture.
    testing_support::CommandResult runScript(const std::string& script) {
        const std::string path = m_temp.file("script.jsonl");
        EXPECT_TRUE(testing_support::writeFile(path, script));
        return runCommand("cd " + quoted(m_temp.path()) +
                          " && GUILDOFFICE_PASSWORD=" + quoted(setup::kDemoPassword) + " " +
                          quoted(GO_RUN_TOOL) + " data --today 2026-12-22 " + quoted(path));
    }

    // The member table's rows in membership-number order.
    std::vector<json> members() const { return dumped(dataDir() + "/c03.dbf", " --tag indx"); }

    TempDir m_temp;
    static TempDir* s_demo;
};

TempDir* GuildofficeRun::s_demo = nullptr;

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
    const auto table = runCommand(quoted(GO_DBF_TOOL) + " dump " + quoted(dataDir() + "/c03.dbf"));
    EXPECT_EQ(readFile(m_temp.file("c03.jsonl")), table.output);
    // Closed at the end: nothing left editing.
    EXPECT_TRUE(withKey(lines, "left_editing").empty());
    EXPECT_EQ(lines.back(), (json{{"screen", nullptr}, {"state", nullptr}, {"focus", nullptr}}));
}

TEST_F(GuildofficeRun, TypesThroughTheSchoolKeyThePhraseListAndTheCategoryPickList) {
    const auto r = run("member_entry_aids.jsonl");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> focus;
    for (const json& j : linesOf(r.output))
        if (j.contains("focus")) focus.push_back(j["focus"].get<std::string>());
    // F2 moves on to the certificate; F5 opens the phrase list, a pick returns to the field; the
    // category pick list moves on to the practice address, Tab to the next field.
    EXPECT_EQ(focus,
              (std::vector<std::string>{"新增", "inday", "name", "gridna", "addr", "sentence",
                                        "addr", "bsep", "baddr", "otel", "新增"}));
    const json added = members().back();
    EXPECT_EQ(added["name"], "陳美玲      ");
    EXPECT_EQ(added["grad"], "嘉南藥理科技大學");
    EXPECT_EQ(added["addr"].get<std::string>().substr(0, 27), "送台北市政府衛生局");
    EXPECT_EQ(added["bsep"], "開業健保            ");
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
    const json first = dumped(dataDir() + "/citem1.dbf").front();
    EXPECT_EQ(first["money1"], 1500);
    EXPECT_EQ(first["detail2"].get<std::string>().substr(0, 6), "郵票");

    const std::vector<json> messages = withKey(linesOf(r.output), "message");
    ASSERT_EQ(messages.size(), 3u) << r.output;
    EXPECT_EQ(messages[0]["text"], "業別代號或名稱空白,請重新輸入");
    EXPECT_EQ(messages[1]["text"], "您確定要刪除此筆記錄?");
    // A menu program without a screen, opened by its menu caption.
    EXPECT_EQ(messages[2]["text"], "資料重整完畢!");
    // 99 was saved; Up chose the row above it, which the yes deleted.
    const std::vector<json> rows = dumped(dataDir() + "/bsep.dbf", " --tag bsep");
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.back()["bsep_no"], "99");
    EXPECT_EQ(rows.back()["bsep"], "測試業              ");
    const std::vector<json> stored = dumped(dataDir() + "/bsep.dbf", " --all");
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

TEST_F(GuildofficeRun, PrintsTheBrowseAndChangeReportsIntoPdfFiles) {
    size_t current = 0;
    for (const json& m : members()) current += m["del_flag"] == false ? 1 : 0;
    const std::vector<json> log = dumped(dataDir() + "/c03bak.dbf");
    ASSERT_FALSE(log.empty());
    const std::string indx = log[0]["indx"];
    const auto r = runScript(
        "{\"open\": \"mbrow1\"}\n{\"print\": \"sign.pdf\"}\n{\"press\": \"簽到簿\"}\n"
        "{\"type\": \"報表抬頭\", \"text\": \"會員大會簽到簿\"}\n{\"press\": \"確定\"}\n"
        "{\"print\": \"labels.pdf\"}\n{\"press\": \"標籤/信封\"}\n{\"press\": \"1\"}\n"
        "{\"close\": \"mbrow1\"}\n{\"open\": \"msear2\"}\n{\"type\": \"number\", \"text\": \"" +
        indx + "\"}\n{\"press\": \"確定\"}\n{\"print\": \"bak.pdf\"}\n{\"press\": \"關閉\"}\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(withKey(linesOf(r.output), "message").empty()) << r.output;
    // Twenty lines a page; a sheet holds the labels its layout puts on it.
    const json sheet = json::parse(readFile(dataDir() + "/mprn_5800.lbl.json"))["label"];
    const size_t perSheet = sheet["columns"].get<size_t>() * sheet["rows"].get<size_t>();
    const std::vector<std::string> sign = testing_support::pdfPageTexts(m_temp.file("sign.pdf"));
    EXPECT_EQ(sign.size(), (current + 19) / 20);
    ASSERT_FALSE(sign.empty());
    EXPECT_NE(sign[0].find("會員大會簽到簿"), std::string::npos);
    EXPECT_NE(sign[0].find("列印日期：115/12/22"), std::string::npos);  // the run's --today
    EXPECT_EQ(testing_support::pdfPageTexts(m_temp.file("labels.pdf")).size(),
              (current + perSheet - 1) / perSheet);
    const std::vector<std::string> bak = testing_support::pdfPageTexts(m_temp.file("bak.pdf"));
    ASSERT_FALSE(bak.empty());
    std::string cdate = log[0]["cdate"];
    EXPECT_NE(bak[0].find(cdate.substr(cdate.find_first_not_of(' '))), std::string::npos);
    EXPECT_NE(bak[0].find(indx), std::string::npos);
}

// The text of page `page` of a PDF file, as pdftotext reads it.
std::string pdfPage(const std::string& pdf, int page) {
    const std::string n = std::to_string(page);
    const auto r = runCommand("pdftotext -layout -f " + n + " -l " + n + " " + quoted(pdf) + " -");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.output;
}

int pdfPages(const std::string& pdf) {
    const auto r = runCommand("pdfinfo " + quoted(pdf));
    std::smatch m;
    const std::regex pages("Pages:\\s+(\\d+)");
    return std::regex_search(r.output, m, pages) ? std::stoi(m[1]) : 0;
}

// Every match of group 1 of `pattern` in `text`, in order.
std::vector<std::string> matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> out;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        out.push_back((*it)[1]);
    return out;
}

bool inDecember(const json& row) {
    const std::string date = row["date"].get<std::string>();
    return date >= "115/12/01" && date <= "115/12/22";
}

TEST_F(GuildofficeRun, VoucherPagesInThePdfAreThePagesStampedInTheLedgers) {
    const auto r = run("vouchers_to_pdf.jsonl");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<json> lines = linesOf(r.output);
    // December is not printed yet: no question until the income voucher is asked for again.
    const std::vector<json> messages = withKey(lines, "message");
    ASSERT_EQ(messages.size(), 1u) << r.output;
    EXPECT_NE(messages[0]["text"].get<std::string>().find("部分資料已列印過"), std::string::npos);
    EXPECT_TRUE(withKey(lines, "unused_prints").empty()) << r.output;

    // Income: the receipt numbers on each page are the receipts stamped with the page it shows.
    std::map<int, std::multiset<std::string>> stamped;
    for (const json& row : dumped(dataDir() + "/i03.dbf")) {
        if (!inDecember(row)) continue;
        EXPECT_TRUE(row["rptflag"].get<bool>()) << row.dump();
        stamped[row["rptpage"].get<int>()].insert(row["ino"].get<std::string>());
    }
    const std::string income = m_temp.file("income.pdf");
    ASSERT_EQ(pdfPages(income), static_cast<int>(stamped.size()));
    for (int k = 1; k <= pdfPages(income); ++k) {
        const std::string text = pdfPage(income, k);
        const std::vector<std::string> shown = matches(text, "第\\s+(\\d+)\\s+頁");
        ASSERT_EQ(shown.size(), 1u) << text;
        const std::vector<std::string> receipts = matches(text, "(\\d{10})");
        EXPECT_EQ(std::multiset<std::string>(receipts.begin(), receipts.end()),
                  stamped[std::stoi(shown[0])])
            << "page " << k;
    }
    EXPECT_EQ(stamped.begin()->second.size(), 24u);

    // Outlay: the dates of the rows on each page, and the voucher numbers of the sheets.
    std::map<int, std::multiset<std::string>> outlayPages;
    std::set<std::string> numbers;
    for (const json& row : dumped(dataDir() + "/o03.dbf")) {
        if (!inDecember(row)) continue;
        outlayPages[row["rptpage"].get<int>()].insert(row["date"].get<std::string>());
        numbers.insert(std::to_string(row["nrptpage"].get<long long>()));
    }
    const std::string outlay = m_temp.file("outlay.pdf");
    ASSERT_EQ(pdfPages(outlay), static_cast<int>(outlayPages.size()));
    for (int k = 1; k <= pdfPages(outlay); ++k) {
        const std::string text = pdfPage(outlay, k);
        const std::vector<std::string> shown = matches(text, "第\\s+(\\d+)\\s+頁");
        ASSERT_EQ(shown.size(), 1u) << text;
        const std::vector<std::string> dates = matches(text, "\\n\\s*(115/12/\\d\\d)\\s");
        EXPECT_EQ(std::multiset<std::string>(dates.begin(), dates.end()),
                  outlayPages[std::stoi(shown[0])])
            << "page " << k;
    }
    const std::string voucher = m_temp.file("voucher.pdf");
    std::set<std::string> printedNumbers;
    for (int k = 1; k <= pdfPages(voucher); ++k) {
        for (const std::string& n : matches(pdfPage(voucher, k), "傳票編號：\\s*(\\d+)"))
            EXPECT_TRUE(printedNumbers.insert(n).second) << n;
    }
    EXPECT_EQ(printedNumbers, numbers);
    EXPECT_EQ(numbers.count("0"), 0u);
}

// The pages of a classified report's PDF: for each page, the page number it shows and the dates of
// the rows printed on it.
std::multiset<std::pair<int, std::multiset<std::string>>> pagesShown(const std::string& pdf) {
    std::multiset<std::pair<int, std::multiset<std::string>>> out;
    for (int k = 1; k <= pdfPages(pdf); ++k) {
        const std::string text = pdfPage(pdf, k);
        const std::vector<std::string> shown = matches(text, "第 (\\d+) 頁");
        EXPECT_EQ(shown.size(), 1u) << text;
        if (shown.size() != 1) continue;
        const std::vector<std::string> dates = matches(text, "\\n\\s*(115/1\\d/\\d\\d)\\s");
        out.insert({std::stoi(shown[0]), {dates.begin(), dates.end()}});
    }
    return out;
}

bool inFourthQuarter(const json& row) {
    const std::string date = row["date"].get<std::string>();
    return date >= "115/10/01" && date <= "115/12/22";
}

TEST_F(GuildofficeRun, ClassifiedPagesInThePdfAreThePagesStampedInTheLedgers) {
    const std::vector<json> incomeBefore = dumped(dataDir() + "/i03.dbf");
    const std::vector<json> outlayBefore = dumped(dataDir() + "/o03.dbf");
    const auto r = run("classified_to_pdf.jsonl");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<json> lines = linesOf(r.output);
    EXPECT_TRUE(withKey(lines, "message").empty()) << r.output;
    EXPECT_TRUE(withKey(lines, "unused_prints").empty()) << r.output;

    // Income by kind (pressed first without a PDF queued, as a preview closed unprinted, then
    // into the PDF): each kind's pages as printed are the pages its rows are stamped with, and
    // rows outside the range keep their pages.
    const char* kinds[] = {"1", "2", "3", "4", "7", "11", "12", "13"};
    std::map<std::pair<std::string, int>, std::multiset<std::string>> stamped;
    const std::vector<json> income = dumped(dataDir() + "/i03.dbf");
    ASSERT_EQ(income.size(), incomeBefore.size());
    for (size_t i = 0; i < income.size(); ++i) {
        const json& row = income[i];
        for (const char* k : kinds) {
            const std::string page = std::string("kpage") + k;
            if (!inFourthQuarter(row)) {
                EXPECT_EQ(row[page], incomeBefore[i][page]) << row.dump();
                continue;
            }
            if (row[std::string("in") + k].get<double>() == 0) continue;
            EXPECT_GT(row[page].get<int>(), 0) << row.dump();
            stamped[{k, row[page].get<int>()}].insert(row["date"].get<std::string>());
        }
    }
    std::multiset<std::pair<int, std::multiset<std::string>>> expected;
    for (const auto& [kindPage, dates] : stamped) expected.insert({kindPage.second, dates});
    EXPECT_EQ(pagesShown(m_temp.file("kinds.pdf")), expected);

    // Outlay by subject: the same per subject.
    std::map<std::pair<std::string, int>, std::multiset<std::string>> bySubject;
    const std::vector<json> outlay = dumped(dataDir() + "/o03.dbf");
    ASSERT_EQ(outlay.size(), outlayBefore.size());
    for (size_t i = 0; i < outlay.size(); ++i) {
        const json& row = outlay[i];
        if (!inFourthQuarter(row)) {
            EXPECT_EQ(row["kindpage"], outlayBefore[i]["kindpage"]) << row.dump();
            continue;
        }
        bySubject[{row["subject"].get<std::string>(), row["kindpage"].get<int>()}].insert(
            row["date"].get<std::string>());
    }
    expected.clear();
    for (const auto& [subjectPage, dates] : bySubject) expected.insert({subjectPage.second, dates});
    EXPECT_EQ(pagesShown(m_temp.file("subjects.pdf")), expected);

    // The journal and the statement print too.
    EXPECT_GT(pdfPages(m_temp.file("journal.pdf")), 0);
    const std::string statement = pdfPage(m_temp.file("statement.pdf"), 1);
    EXPECT_NE(statement.find("115 年 11 月"), std::string::npos) << statement;
    EXPECT_NE(statement.find("收支結餘"), std::string::npos) << statement;
}

TEST_F(GuildofficeRun, RefusesADataDirectoryAnotherCopyHolds) {
    Result<xbase::DirectoryLock> held =
        xbase::DirectoryLock::acquire(FileSystem::real(), dataDir());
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
