// guildoffice-run over the registers: an attachment whose name holds blanks and shell characters
// is copied and handed to the desktop as that very file; a name leading outside the folder is
// refused; a search ends in the browse, 結束瀏覽 moves the register; guildoffice-maint runs
// di_index.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "setup/data_directory_setup.h"
#include "tests/support/files.h"
#include "tests/support/json_lines.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace go {
namespace {

using nlohmann::json;
using testing_support::quoted;
using testing_support::runCommand;

// Parses the output as JSON lines and collects the values stored under one key, in printed order.
// Lines that are not objects or lack the key are skipped, so a test can follow one kind of event
// and ignore the rest of the output.
std::vector<json> withKey(const std::string& output, const char* key) {
    std::vector<json> out;
    for (json& j : testing_support::jsonLines(output))
        if (j.is_object() && j.contains(key)) out.push_back(j[key]);
    return out;
}

class CorrespondenceRun : public ::testing::Test {
protected:
    // A fatal assertion here keeps googletest from running the test body, so no test starts on a
    // half-made data directory. The date set here is the one run() passes as --today.
    void SetUp() override {
        setup::SetupOptions o;
        o.dir = m_temp.file("data");
        o.installDir = GO_INSTALL_DIR;
        o.demo = true;
        o.today = {2012, 3, 5};
        auto made = setup::setupDataDirectory(FileSystem::real(), o);
        ASSERT_TRUE(made.isOk()) << made.status().message();
    }
    // Writes the script into the temporary directory and runs the tool on the demo data with it.
    // The write is checked with EXPECT because a googletest ASSERT cannot be used in a function
    // that returns a value.
    testing_support::CommandResult run(const std::string& script) {
        const std::string path = m_temp.file("script.jsonl");
        EXPECT_TRUE(testing_support::writeFile(path, script));
        return runCommand(quoted(GO_RUN_TOOL) + " " + quoted(m_temp.file("data")) + " --password " +
                          setup::kDemoPassword + " --today 2012-03-05 " + quoted(path));
    }
    // Holds the data directory, the script and the files a test picks or dumps. Googletest builds
    // a new fixture for each test, so the tests share no files.
    testing_support::TempDir m_temp;
};

TEST_F(CorrespondenceRun, AnAttachmentWithShellCharactersIsOpenedAsThatVeryFile) {
    // The blank, the semicolon, the $( ) and the ampersand all mean something to a shell. If the
    // name reached one unquoted, the command inside it could run and leave a file called pwned.
    const std::string base = "letter one;$(touch pwned)&.pdf";
    const std::string picked = m_temp.file(base);
    ASSERT_TRUE(testing_support::writeFile(picked, "scanned"));
    // The JSON library builds this line so that whatever needs escaping in the path is escaped.
    const json choose = {{"choose", picked}};
    // The order matters: 新增 starts a row, 衛生局 fills the sender that saving requires, and the file
    // choice stands ahead of the press that asks for it. The attachment is opened after the save.
    const auto r = run("{\"open\": \"docu_in\"}\n{\"press\": \"新增\"}\n{\"press\": \"衛生局\"}\n" +
                       choose.dump() + "\n{\"press\": \"插入附件 2\"}\n{\"press\": \"儲存\"}\n" +
                       "{\"press\": \"開啟附件 2\"}\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<json> opened = withKey(r.output, "opened");
    // Must be fatal, since opened[0] is read next.
    ASSERT_EQ(opened.size(), 1u) << r.output;
    const std::string path = opened[0].get<std::string>();
    // The canonical form resolves symbolic links in the temporary path; without it the comparison
    // below could fail on two spellings of one folder.
    const std::string folder =
        std::filesystem::canonical(m_temp.file("data") + "/doc_in_append").string();
    // The copy is named by date, four characters, attachment number and original name. The four
    // characters are taken from the path itself, so their value is not checked: folder.size() + 8
    // skips "/120305_", which is one slash, six digits and one underscore.
    EXPECT_EQ(path,
              folder + "/120305_" + std::string(path.substr(folder.size() + 8, 4)) + "_2_" + base);
    EXPECT_EQ(testing_support::readFile(path), "scanned");
    EXPECT_FALSE(std::filesystem::exists(m_temp.file("pwned")));
}

// The name is typed and then the field is left, which is when the refusal appears. No "opened"
// event may follow.
TEST_F(CorrespondenceRun, ANameLeadingOutsideTheFolderIsRefused) {
    const auto r =
        run("{\"open\": \"docu_out\"}\n{\"press\": \"新增\"}\n"
            "{\"type\": \"app_na1\", \"text\": \"../pswd.mem\"}\n{\"leave\": \"app_na1\"}\n");
    EXPECT_NE(r.output.find("附件名稱只能是 doc_out_append 資料夾內的檔名"), std::string::npos)
        << r.output;
    EXPECT_TRUE(withKey(r.output, "opened").empty());
}

// Confirming the search with nothing filled in must give at least two hits, because the script
// picks the second one before it ends the browse.
TEST_F(CorrespondenceRun, ASearchOpensTheBrowseAndEndingItMovesTheRegister) {
    const auto r =
        run("{\"open\": \"docu_out\"}\n{\"press\": \"查詢\"}\n{\"press\": \"確定\"}\n"
            "{\"dump\": \"temptst\", \"to\": \"" +
            m_temp.file("hits.jsonl") + "\"}\n{\"pick\": 2, \"in\": \"temptst\"}\n" +
            "{\"press\": \"結束瀏覽\"}\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<json> states = withKey(r.output, "state");
    // Guards states[2] below. The third state is the open browse, and the last one shows the
    // register back in its normal mode after 結束瀏覽.
    ASSERT_GE(states.size(), 4u) << r.output;
    EXPECT_EQ(states[2], "list");
    EXPECT_EQ(states.back(), "browse");
    EXPECT_FALSE(testing_support::readFile(m_temp.file("hits.jsonl")).empty());
}

// The command changes into the data directory first, because the tool is given no directory
// argument. With --yes the question is still printed but needs no typed answer, and the run ends
// with exit code 0 although no table was there to renumber.
TEST_F(CorrespondenceRun, MaintenanceRunsDiIndex) {
    const auto r = runCommand("cd " + quoted(m_temp.file("data")) + " && " + quoted(GO_MAINT_TOOL) +
                              " --password " + setup::kDemoPassword + " --yes di_index");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("您確定要重新編棑收文編號?"), std::string::npos) << r.output;
    // The demo has association 03 only: the missing di01 ends the run at once.
    EXPECT_NE(r.output.find("di01.dbf"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace go
