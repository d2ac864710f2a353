// The clean-ups as the programs run them on a copy of the demo data: guildoffice-run for the two
// menu screens, guildoffice-maint --yes for the maintenance entries. Each run's rows are compared
// with guildoffice-dbf dump before and after: exactly the expected rows change, in exactly the
// expected fields, every value round-trips through code page 950 and fits its field, and
// guildoffice-dbf check passes.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "platform/xbase/workspace.h"
#include "setup/data_directory_setup.h"
#include "tests/support/files.h"
#include "tests/support/json_lines.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace go::address_tools::test {
namespace {

using nlohmann::json;
using testing_support::quoted;
using testing_support::runCommand;

// Field widths in code page 950 bytes. expectMembers looks widths up with at(), which throws for
// an unlisted name, so a field that a test expects to change needs an entry here.
const std::map<std::string, size_t> kWidths = {
    {"addr", 50}, {"idaddr", 50}, {"baddr", 50}, {"grad", 16}};

// Dumped text keeps the blanks that pad it to the field's width, so names are trimmed before they
// are compared.
std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Every occurrence of `from` in `s` replaced: on decoded text, so on whole characters.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a replacement that contains the old text is
    // not replaced again. `from` must not be empty, or the loop would not end.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// Gives each test its own demo data directory and runs the command-line tools on it as separate
// processes. A test dumps a table, runs one entry or script, dumps again and passes both dumps to
// expectMembers.
class AddressToolsRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The date and the number of members are fixed rather than taken from the clock. A failed
        // ASSERT here keeps the test body from running.
        setup::SetupOptions o;
        o.dir = m_temp.file("data");
        o.installDir = GO_SOURCE_DIR "/install";
        o.demo = true;
        o.today = {2025, 6, 30};
        o.members = 400;
        auto made = setup::setupDataDirectory(FileSystem::real(), o);
        ASSERT_TRUE(made.isOk()) << made.status().message();
    }

    std::string dir() const { return m_temp.file("data"); }

    // The live rows of a table, as guildoffice-dbf dumps them.
    std::vector<json> dump(const std::string& table) {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
        // failure the caller still gets whatever lines could be parsed.
        const auto r = runCommand(quoted(GO_DBF_TOOL) + " dump " + quoted(dir() + "/" + table));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return testing_support::jsonLines(r.output);
    }

    void expectChecks(const std::string& table) {
        const auto r = runCommand(quoted(GO_DBF_TOOL) + " check " + quoted(dir() + "/" + table));
        EXPECT_EQ(r.exitCode, 0) << r.output;
    }

    testing_support::CommandResult maint(const std::string& entry) {
        // The tool is started inside the data directory, as no directory is passed to it. `entry`
        // is not quoted, so it can carry options in front of the entry's name.
        return runCommand("cd " + quoted(dir()) + " && " + quoted(GO_MAINT_TOOL) +
                          " --password 1234 --yes " + entry);
    }

    testing_support::CommandResult script(const std::string& lines) {
        // Each call writes over the same script file, so a script counts only for the run that
        // follows.
        const std::string path = m_temp.file("script.jsonl");
        EXPECT_TRUE(testing_support::writeFile(path, lines));
        return runCommand(quoted(GO_RUN_TOOL) + " " + quoted(dir()) + " --password 1234 " +
                          quoted(path));
    }

    // Compares the member rows after a run with the rows before it: `expect` gives each field's
    // value after the run from the row before it; every other field must stay. The number of
    // rows that changed.
    size_t expectMembers(
        const std::vector<json>& before, const std::vector<json>& after,
        const std::function<std::map<std::string, std::string>(const json&)>& expect) {
        // Rows are paired by their position in the dumps. A differing count is reported, and the
        // loop then stops at the shorter dump.
        EXPECT_EQ(before.size(), after.size());
        size_t changed = 0;
        for (size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
            // Called exactly once for each row, in dump order. The tranaddr test counts its rows
            // by this.
            const std::map<std::string, std::string> wanted = expect(before[i]);
            bool rowChanged = false;
            for (const auto& [key, value] : before[i].items()) {
                auto w = wanted.find(key);
                if (w == wanted.end()) {
                    // A field that `expect` does not name must be the same down to its padding.
                    EXPECT_EQ(after[i][key], value) << "row " << i << " field " << key;
                    continue;
                }
                const std::string now = after[i][key].get<std::string>();
                // Trailing blanks are left out, because the expected values are not padded; the
                // size check below covers the padding.
                EXPECT_EQ(rtrim(now), rtrim(w->second)) << "row " << i << " field " << key;
                bool lossless = true;
                // The length is counted in code page 950, not UTF-8. 臺北醫學大學 is 12 bytes there, so
                // with four blanks it fills the 16 of grad.
                const std::string bytes = text::encodeFromUtf8(now, &lossless);
                EXPECT_TRUE(lossless && text::roundTrips(bytes)) << now;
                EXPECT_EQ(bytes.size(), kWidths.at(key)) << now;
                // A row counts once, even when its addr and idaddr both changed, because the total
                // is compared with the number of rows the program reports.
                rowChanged = rowChanged || now != value.get<std::string>();
            }
            if (rowChanged) ++changed;
        }
        expectChecks("c03.dbf");
        return changed;
    }

    // Opens the screen by its menu caption, types both texts, says Yes to the question and No
    // to the backup, and presses 確定.
    testing_support::CommandResult replaceScreen(const char* menu, const char* oldLabel,
                                                 const char* oldText, const char* newLabel,
                                                 const char* newText) {
        // Each step becomes one JSON object on a line of its own. Both answers stand before the
        // press, because the questions come up while 確定 is being handled.
        const json lines[] = {{{"open", menu}},
                              {{"type", oldLabel}, {"text", oldText}},
                              {{"type", newLabel}, {"text", newText}},
                              {{"answer", "yes"}},
                              {{"answer", "no"}},
                              {{"press", "確定"}}};
        std::string text;
        for (const json& line : lines) text += line.dump() + "\n";
        return script(text);
    }

    testing_support::TempDir m_temp;
};

// The blank before the number belongs to the text searched for, so a count of 3 does not match a
// report of 13.
bool saysChanged(const std::string& output, size_t changed) {
    return output.find("共更新 " + std::to_string(changed) + " 筆資料") != std::string::npos;
}

TEST_F(AddressToolsRun, AddressScreenReplacesInTheThreeAddressFields) {
    const std::vector<json> before = dump("c03.dbf");
    const auto r = replaceScreen("地址更新作業", "原名稱：", "台北縣", "新名稱：", "新北市");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const size_t changed = expectMembers(before, dump("c03.dbf"), [](const json& row) {
        std::map<std::string, std::string> out;
        // A row without the old name gets its own text as the expected value, so it is checked for
        // staying unchanged as well.
        for (const char* f : {"addr", "idaddr", "baddr"})
            out[f] = replaced(row[f].get<std::string>(), "台北縣", "新北市");
        return out;
    });
    // Without this the test would also pass on demo data that never holds the old name.
    EXPECT_GT(changed, 0u);
    EXPECT_TRUE(saysChanged(r.output, changed)) << r.output;
}

TEST_F(AddressToolsRun, SchoolScreenRenamesOnlyTheWholeName) {
    const std::vector<json> before = dump("c03.dbf");
    const auto r = replaceScreen("畢業學校更新作業", "原學校名稱：", "台北醫學院", "新學校名稱：",
                                 "臺北醫學大學");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const size_t changed = expectMembers(before, dump("c03.dbf"), [](const json& row) {
        const std::string grad = rtrim(row["grad"].get<std::string>());
        // The whole trimmed field has to equal the old name; a longer name that merely contains it
        // is expected to stay.
        return std::map<std::string, std::string>{
            {"grad", grad == "台北醫學院" ? "臺北醫學大學" : grad}};
    });
    EXPECT_GT(changed, 0u);
    EXPECT_TRUE(saysChanged(r.output, changed)) << r.output;
}

TEST_F(AddressToolsRun, FixedSchoolRenamesAndModifyPrg) {
    // The order matters, because one rename can feed the next: 嘉南藥理學院 becomes 嘉南科技大學, which the
    // second pair turns into 嘉南藥理科技大學.
    const std::vector<std::pair<std::string, std::string>> renames = {
        {"嘉南藥理學院", "嘉南科技大學"}, {"嘉南科技大學", "嘉南藥理科技大學"},
        {"大仁藥專", "大仁技術學院"},     {"台北醫學院", "台北醫學大學"},
        {"臺北醫學院", "台北醫學大學"},   {"台北大學", "台北醫學大學"}};
    std::vector<json> before = dump("c03.dbf");
    // The table's bytes are kept from before the run, so the backup can be compared with the file
    // and not just with its rows.
    const std::string table = testing_support::readFile(dir() + "/c03.dbf");
    // The backup offered first is taken: it holds the table as it was.
    std::filesystem::create_directory(m_temp.file("backups"));
    auto r = maint("--backup-to " + quoted(m_temp.file("backups")) + " tran_school");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> folders;
    for (const auto& e : std::filesystem::directory_iterator(m_temp.file("backups")))
        folders.push_back(e.path().string());
    // The run makes one folder whose name the test does not know beforehand, so it is found by
    // listing the directory.
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(testing_support::readFile(folders[0] + "/c03.dbf"), table);
    std::vector<json> after = dump("c03.dbf");
    EXPECT_GT(expectMembers(before, after,
                            [&](const json& row) {
                                std::string grad = rtrim(row["grad"].get<std::string>());
                                // Each pair is compared with the name as the pairs before it left
                                // it.
                                for (const auto& [from, to] : renames)
                                    if (grad == from) grad = to;
                                return std::map<std::string, std::string>{{"grad", grad}};
                            }),
              0u);
    // Runs on the result of tran_school, so `after` is now the state before. A member that began
    // with 大仁藥專 has 大仁技術學院 by now and ends with 大仁科技大學.
    r = maint("modify_prg");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const size_t changed = expectMembers(after, dump("c03.dbf"), [](const json& row) {
        const std::string grad = rtrim(row["grad"].get<std::string>());
        return std::map<std::string, std::string>{
            {"grad", grad == "大仁技術學院" ? "大仁科技大學" : grad}};
    });
    EXPECT_GT(changed, 0u);
    EXPECT_TRUE(saysChanged(r.output, changed)) << r.output;
}

TEST_F(AddressToolsRun, CityBakSplitsEveryMailingAddress) {
    const std::vector<json> members = dump("c03.dbf");
    const auto r = maint("city_bak");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<json> city = dump("city.dbf");
    // The loop reads both dumps with one index, so unequal sizes must end the test here.
    ASSERT_EQ(city.size(), members.size());
    size_t unjoined = 0;
    for (size_t i = 0; i < city.size(); ++i) {
        const json& row = city[i];
        EXPECT_EQ(rtrim(row["record_no"].get<std::string>()), std::to_string(i + 1));
        EXPECT_EQ(row["name"], members[i]["name"]);
        // The address after its three code digits, without blanks.
        std::string tmp = rtrim(members[i]["addr"].get<std::string>()).substr(3);
        // Blanks inside the address go too: 中山路 3段 8巷 becomes 中山路3段8巷.
        tmp = replaced(tmp, " ", "");
        EXPECT_EQ(rtrim(row["tmp"].get<std::string>()), tmp);
        // t2 is the length in code page 950 bytes: 台北市 counts 6, though it takes 9 in UTF-8.
        EXPECT_EQ(row["t2"].get<double>(), text::encodeFromUtf8(tmp).size());
        std::string joined;
        for (const char* f : {"city", "area", "road"}) joined += rtrim(row[f].get<std::string>());
        // The parts are put together in address order, and a marker is added only to a part that
        // is filled: 8, 2 and 7 give 8巷2弄7號, while an empty lane adds nothing.
        const std::pair<const char*, const char*> marked[] = {
            {"lane", "巷"}, {"alley", "弄"}, {"no", "號"}};
        for (const auto& [f, marker] : marked)
            if (!rtrim(row[f].get<std::string>()).empty())
                joined += rtrim(row[f].get<std::string>()) + marker;
        // The row does not keep which marker stood before the sub-number, so it is looked up in
        // the whole text: 12之3號 gives 之, and 12-1號 gives the dash.
        if (!rtrim(row["no1"].get<std::string>()).empty())
            joined += (tmp.find("之") != std::string::npos ? "之" : "-") +
                      rtrim(row["no1"].get<std::string>());
        joined += rtrim(row["floor"].get<std::string>());
        // Only the lengths are compared. Text that the split dropped, such as 後面 after a room
        // number, leaves the joined parts shorter.
        if (text::encodeFromUtf8(joined).size() != text::encodeFromUtf8(tmp).size()) ++unjoined;
    }
    size_t reviewed = 0;
    for (const json& line : testing_support::jsonLines(r.output))
        if (line.contains("review_row")) ++reviewed;
    // The number of rows listed for review must equal the number of addresses that do not join to
    // their full length.
    EXPECT_EQ(reviewed, unjoined);
    expectChecks("city.dbf");
}

// The old form of a code-first address, in turn with a five-digit code, a three-digit code and
// a blank and a three-digit code; empty for an address that is not code first.
std::string oldForm(const std::string& addr, size_t turn) {
    const std::string kept = text::rtrim(addr);
    // Three code bytes, six for the county and at least one more make 10. The longest old form
    // adds two bytes, so 48 is the most that still fits the field's 50.
    if (kept.size() < 10 || kept.size() > 48) return {};
    // The code must be three digits, the first of them not 0.
    for (size_t i = 0; i < 3; ++i)
        if (kept[i] < (i == 0 ? '1' : '0') || kept[i] > '9') return {};
    // Bytes 3, 5 and 7 must each be a lead byte, so that the cut after byte 8 falls between whole
    // characters.
    for (size_t i = 3; i < 9; i += 2)
        if (!text::isLeadByte(static_cast<unsigned char>(kept[i]))) return {};
    const std::string code = kept.substr(0, 3), county = kept.substr(3, 6), rest = kept.substr(9);
    // A digit or blank right after the county could not be told from the code's own: 100 before 12
    // would read as the five digits 10012.
    if (rest.empty() || rest[0] == ' ' || (rest[0] >= '0' && rest[0] <= '9')) return {};
    // 100台北市中正路1號 becomes 台北市10000中正路1號, 台北市100中正路1號 or 台北市 100 中正路1號, for a remainder of 0, 1 or
    // 2.
    switch (turn % 3) {
        case 0:
            return county + code + "00" + rest;
        case 1:
            return county + code + rest;
        default:
            return county + " " + code + " " + rest;
    }
}

TEST_F(AddressToolsRun, TranaddrMovesEveryOldFormCodeToTheFront) {
    const std::vector<json> original = dump("c03.dbf");
    size_t converted = 0;
    {
        // The engine and workspace live in a block of their own, so the table is closed before the
        // tools open it from other processes.
        xbase::Engine engine(FileSystem::real(), xbase::EngineOptions{false});
        xbase::Workspace ws(engine);
        Result<xbase::Handle*> h = ws.use(dir(), "c03");
        ASSERT_TRUE(h.isOk()) << h.status().message();
        // The record numbers are collected first and the rows changed afterwards, so nothing is
        // moved or written while the scan is running.
        std::vector<uint32_t> recnos;
        (*h)->scan([&](const xbase::RecordView&, uint32_t recno) {
            recnos.push_back(recno);
            return true;
        });
        for (uint32_t recno : recnos) {
            ASSERT_TRUE((*h)->gotoRecno(recno).isOk());
            // The record number picks the form, so neighbouring records get different ones.
            const std::string old = oldForm(*(*h)->text("addr"), recno);
            // Addresses that cannot take an old form stay as they are and are expected in the
            // review list below.
            if (old.empty()) continue;
            ASSERT_TRUE((*h)->putText("addr", old).isOk());
            ASSERT_TRUE((*h)->write().isOk());
            ++converted;
        }
    }
    const std::vector<json> before = dump("c03.dbf");
    const auto r = maint("tranaddr");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Every converted address is back as it was; the others are as they were.
    size_t i = 0;
    // The row passed in is ignored; the counter picks the matching original, which works because
    // expectMembers asks once for each row in order.
    const size_t changed = expectMembers(before, dump("c03.dbf"), [&](const json&) {
        return std::map<std::string, std::string>{{"addr", original[i++]["addr"]}};
    });
    // Each old form differs from its original, so every converted row has to change back and no
    // other row may change.
    EXPECT_EQ(changed, converted);
    EXPECT_GT(converted, 0u);
    size_t reviewed = 0;
    for (const json& line : testing_support::jsonLines(r.output))
        if (line.contains("review_row")) ++reviewed;
    // Rows without an old-form code are the ones to review, including addresses that already begin
    // with their code.
    EXPECT_EQ(reviewed, before.size() - converted);
}

}  // namespace
}  // namespace go::address_tools::test
