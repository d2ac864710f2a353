// The upgrades as the program runs them: 收據資料庫更新作業 from the menu through guildoffice-run,
// and a maintenance entry through guildoffice-maint with its backup offer taken.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/files.h"
#include "tests/upgrades/upgrade_fixture.h"

namespace go::upgrades::test {
namespace {

using testing_support::quoted;
using testing_support::runCommand;

// Runs two upgrades through the built command-line tools as separate processes, then reads the
// resulting tables back with Python rather than with the program's own engine. The tools' printed
// output shows which questions and results the user was given, and the tables show whether the
// conversion took place.
TEST(UpgradeRun, TheIncomeUpgradeRunsFromTheMenu) {
    OldTables f({"i03"});
    const std::string script = f.home.file("script.jsonl");
    // The answers are queued ahead of the line that opens the upgrade, since they must be waiting
    // when it asks: yes to the upgrade, no to the backup.
    ASSERT_TRUE(testing_support::writeFile(
        script,
        "{\"answer\": \"yes\"}\n{\"answer\": \"no\"}\n{\"open\": \"收據資料庫更新作業\"}\n"));
    const auto r = runCommand(quoted(GO_RUN_TOOL) + " " + quoted(f.data.path()) +
                              " --password 1234 --today 2026-12-22 " + quoted(script));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("您確定要更新收入資料庫?"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\"text\":\"更新完成\""), std::string::npos) << r.output;
    const ReadTable i03 = readWithPython(f.data.file("i03.dbf"));
    ASSERT_TRUE(i03.ok) << i03.output;
    ASSERT_EQ(i03.rows.size(), 5u);
    EXPECT_EQ(i03.rows[1].at("ino"), "0000000A12");
}

// The tool is started from inside the data directory, which it is not given as an argument.
TEST(UpgradeRun, TheMemberConversionRunsAsAMaintenanceEntryAfterABackup) {
    OldTables f({"m3"});
    const std::string backups = f.home.file("backups");
    std::filesystem::create_directory(backups);
    const auto r = runCommand("cd " + quoted(f.data.path()) + " && " + quoted(GO_MAINT_TOOL) +
                              " --password 1234 --yes --backup-to " + quoted(backups) + " trandbf");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("您確定要更新資料庫?"), std::string::npos) << r.output;
    const ReadTable c03 = readWithPython(f.data.file("c03.dbf"));
    ASSERT_TRUE(c03.ok) << c03.output;
    EXPECT_EQ(c03.rows.size(), 3u);
    // The backup holds the member and fee tables as they were: empty.
    int folders = 0;
    // No date is passed to the tool, so the dated folder's name depends on the day of the run; the
    // test walks whatever is there and counts it instead of building the name.
    for (const auto& dated : std::filesystem::directory_iterator(backups)) {
        ++folders;
        const ReadTable saved = readWithPython(dated.path().string() + "/c03.dbf");
        ASSERT_TRUE(saved.ok) << saved.output;
        EXPECT_TRUE(saved.rows.empty());
        EXPECT_TRUE(std::filesystem::exists(dated.path() / "f03.dbf"));
        // The conversion only reads m3, so the backup leaves it out.
        EXPECT_FALSE(std::filesystem::exists(dated.path() / "m3.dbf"));
    }
    EXPECT_EQ(folders, 1);
    // A second run is refused.
    const auto again = runCommand("cd " + quoted(f.data.path()) + " && " + quoted(GO_MAINT_TOOL) +
                                  " --password 1234 --yes trandbf");
    EXPECT_NE(again.output.find("c03 已有資料"), std::string::npos) << again.output;
    // Still three members: a second conversion that got through would have changed the count, for
    // example to six by appending them again.
    EXPECT_EQ(readWithPython(f.data.file("c03.dbf")).rows.size(), 3u);
}

}  // namespace
}  // namespace go::upgrades::test
