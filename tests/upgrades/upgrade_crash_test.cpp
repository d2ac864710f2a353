// Every upgrade killed at every changing file call it makes (a write cut in half, a rename that
// never happened). After each kill the program is started again through its start-up path: it
// is not refused, and the tables of the upgrade are then all old or all new, and
// check clean.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/text/big5_text.h"
#include "platform/xbase/table_check.h"
#include "shell/lock_file.h"
#include "shell/startup.h"
#include "tests/support/fault_file_system.h"
#include "tests/upgrades/upgrade_fixture.h"
#include "tests/utilities/backup_fixture.h"

namespace go::upgrades::test {
namespace {

using testing_support::FaultFileSystem;
using utilities::test::copyFiles;
using utilities::test::snapshot;

class UpgradeCrash : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(UpgradeCrash, AnUpgradeKilledAnywhereIsAllOldOrAllNewAfterTheNextStart) {
    const ProgramCase& c = GetParam();
    const std::vector<std::string> tables = findUpgrade(c.id)->tables;
    OldTables f(c.write);
    auto runIn = [&f, &c](FaultFileSystem& fs, const std::string& dir) {
        xbase::Engine engine(fs, xbase::EngineOptions{true});
        ui::ScriptedDialogs d;
        answerYesNoBackup(d);
        return f.run(c.id, engine, d, dir).stage == UpgradeOutcome::Stage::Done ? fs.calls() : 0;
    };
    const auto oldSet = tableFilesOf(tables, f.data.path());
    uint64_t calls = 0;
    testing_support::TempDir dry;
    copyFiles(f.data.path(), dry.path());
    {
        FaultFileSystem fs;
        calls = runIn(fs, dry.path());
    }
    ASSERT_GT(calls, 20u);
    const auto newSet = tableFilesOf(tables, dry.path());

    int kills = 0, rolledBack = 0;
    for (uint64_t n = 1; n <= calls && !HasFailure(); ++n) {
        const std::string when = "killed at call " + std::to_string(n);
        testing_support::TempDir run;
        copyFiles(f.data.path(), run.path());
        ASSERT_TRUE(testing_support::killedAtFileCall(n, [&](FaultFileSystem& fs) {
            (void)runIn(fs, run.path());
        })) << when;
        ++kills;

        shell::LockFile lock(FileSystem::real(), run.path());
        ui::ScriptedDialogs d;
        // The recovery runs before the check for C03.CDX, which an old member table without an
        // index file does not pass.
        const shell::StartupOutcome started =
            shell::checkStartup(FileSystem::real(), run.path(), lock, d);
        ASSERT_NE(started, shell::StartupOutcome::EndRefused) << when;
        const auto now = tableFilesOf(tables, run.path());
        const bool isOld = now == oldSet, isNew = now == newSet;
        EXPECT_TRUE(isOld || isNew) << when;
        if (!d.messages().empty()) {
            ++rolledBack;
            EXPECT_TRUE(isOld) << when;
            EXPECT_EQ(d.messages()[0].caption, "更新") << when;
        }
        for (const std::string& t : tables)
            for (const auto& fault :
                 xbase::checkTable(FileSystem::real(), run.file(t + ".dbf")).faults)
                ADD_FAILURE() << when << ": " << fault;
    }
    EXPECT_GT(rolledBack, 0);
    RecordProperty("kills", kills);
    RecordProperty("rolled_back", rolledBack);
}

INSTANTIATE_TEST_SUITE_P(Upgrades, UpgradeCrash, ::testing::ValuesIn(everyProgram()),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace go::upgrades::test
