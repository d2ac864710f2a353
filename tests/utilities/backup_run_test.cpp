// The backup screen through guildoffice-run: a scripted backup and restore with the folders
// queued by the script, and a run started on a data directory whose restore was cut short.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/data_directory.h"
#include "tests/support/files.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"
#include "utilities/restore_journal.h"

namespace go::utilities::test {
namespace {

using testing_support::quoted;
using testing_support::readFile;
using testing_support::writeFile;

// Drives the backup screen through the command-line runner, with a script file standing in for the
// user. The date and time are fixed on the command line, which makes the names of backup folders
// and set-aside files predictable. One test takes a backup and restores it; the other lays out by
// hand the state of a half-done restore and checks that the next run undoes it before anything
// else.
testing_support::CommandResult run(const std::string& dataDir, const std::string& script,
                                   const std::string& scriptPath) {
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(writeFile(scriptPath, script));
    return testing_support::runCommand("GUILDOFFICE_PASSWORD=1234 " + quoted(GO_RUN_TOOL) + " " +
                                       quoted(dataDir) + " --today 2026-12-22 --time 10:07 " +
                                       quoted(scriptPath));
}

TEST(BackupRun, ScriptedBackupAndRestoreWithQueuedFolders) {
    testing_support::DataDirectory data;
    ASSERT_TRUE(data.ok()) << data.message();
    testing_support::TempDir out;
    const std::string folder = out.path() + "/261222";
    // Each folder and answer is queued before the button press that uses it. The backup is given
    // the parent folder and makes 261222 inside it; the restore is given that dated folder itself.
    const std::string script = "{\"open\": \"backup\"}\n{\"choose\": \"" + out.path() +
                               "\"}\n{\"answer\": \"yes\"}\n{\"press\": \"資料備份作業\"}\n"
                               "{\"close\": \"\"}\n{\"open\": \"backup\"}\n{\"choose\": \"" +
                               folder +
                               "\"}\n{\"answer\": \"yes\"}\n{\"press\": \"資料回存作業\"}\n";
    const auto r = run(data.path(), script, out.file("script.jsonl"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("資料儲存完成 !!!"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("資料回存完成 !!!"), std::string::npos) << r.output;
    EXPECT_EQ(readFile(folder + "/c03.dbf"), readFile(data.file("c03.dbf")));
    // The restore keeps the replaced member table under a name built from the clock: 12 and 22
    // from the date, 07 from the minutes of 10:07. Nothing was changed between backup and restore,
    // so the restored and the set-aside table are equal.
    EXPECT_EQ(readFile(data.file("c122207.bak")), readFile(data.file("c03.dbf")));
}

TEST(BackupRun, ARunOnADirectoryWithAnInterruptedRestorePutsTheOldSetBackFirst) {
    testing_support::DataDirectory data;
    ASSERT_TRUE(data.ok()) << data.message();
    // Read before the renames below, as the content that must be back in place at the end.
    const std::string memberIndex = readFile(data.file("c03.cdx"));
    // Cut short after the member table and its index were set aside and before anything came in.
    const std::string staging = stagingFolder(data.path());
    std::filesystem::create_directory(staging);
    ASSERT_TRUE(writeFile(staging + "/c03.dbf", "staged"));
    ASSERT_TRUE(writeFile(staging + "/c03.cdx", "staged"));
    RestorePlan plan;
    // Each aside pairs a file's usual name with the name it is kept under; the two renames below
    // carry out exactly these pairs and none of the moves.
    plan.asides = {{"c03.dbf", "c122207.bak"}, {"c03.cdx", "c122207.cdx.bak"}};
    plan.moves = {{"c03.dbf", "c03.dbf"}, {"c03.cdx", "c03.cdx"}};
    ASSERT_TRUE(writeFile(journalPath(data.path()), encodeJournal(plan)));
    std::filesystem::rename(data.file("c03.dbf"), data.file("c122207.bak"));
    std::filesystem::rename(data.file("c03.cdx"), data.file("c122207.cdx.bak"));

    testing_support::TempDir out;
    const auto r = run(data.path(), "{\"open\": \"member1\"}\n", out.file("script.jsonl"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("資料回存作業"), std::string::npos) << r.output;
    // The original bytes, not "staged": the old index was renamed back and the staged one was not
    // brought in.
    EXPECT_EQ(readFile(data.file("c03.cdx")), memberIndex);
    EXPECT_FALSE(std::filesystem::exists(data.file("c122207.bak")));
    EXPECT_FALSE(std::filesystem::exists(journalPath(data.path())));
    // The staging folder itself stays; only its contents are cleared.
    EXPECT_TRUE(std::filesystem::is_empty(staging));
}

}  // namespace
}  // namespace go::utilities::test
