// A restore is killed at every changing file call it makes (a write cut in half, a rename that
// never happened) and at random ones besides. After each kill the program is started again
// through its start-up path: it must get past the start-up checks, and the data directory must
// then hold one complete set, the old or the new, whose tables open and check clean.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "shell/lock_file.h"
#include "shell/startup.h"
#include "tests/support/fault_file_system.h"
#include "tests/utilities/backup_fixture.h"

namespace go::utilities::test {
namespace {

using testing_support::FaultFileSystem;

TEST(BackupCrash, RestoreKilledAnywhereLeavesOneCompleteSetAfterTheNextStart) {
    BackupFixture f;
    const auto [oldSet, newSet] = f.backUpThenChange();
    // The restore a child runs; the changing calls it made when it ran through.
    auto restoreWith = [&f](FaultFileSystem& fs, const std::string& dataDir) -> uint64_t {
        xbase::Engine engine(fs, xbase::EngineOptions{true});
        const auto messages =
            f.operateWith(engine, dataDir, f.backupFolder(), &BackupScreen::restore);
        return messages.size() == 2 && messages[1].text == "資料回存完成 !!!" ? fs.calls() : 0;
    };

    uint64_t calls = 0;
    {
        testing_support::TempDir dry;
        copyFiles(f.data.path(), dry.path());
        FaultFileSystem fs;
        calls = restoreWith(fs, dry.path());
        ASSERT_GT(calls, 20u);
    }
    std::vector<uint64_t> killAt;
    for (uint64_t n = 1; n <= calls; ++n) killAt.push_back(n);
    std::mt19937 rng(2011);
    while (killAt.size() < 160) killAt.push_back(1 + rng() % calls);

    int kills = 0, rolledBack = 0;
    for (uint64_t n : killAt) {
        if (HasFailure()) break;
        const std::string when = "killed at call " + std::to_string(n);
        testing_support::TempDir run;
        copyFiles(f.data.path(), run.path());
        ASSERT_TRUE(testing_support::killedAtFileCall(n, [&](FaultFileSystem& fs) {
            (void)restoreWith(fs, run.path());
        })) << when;
        ++kills;

        shell::LockFile lock(FileSystem::real(), run.path());
        ui::ScriptedDialogs d;
        ASSERT_EQ(shell::checkStartup(FileSystem::real(), run.path(), lock, d),
                  shell::StartupOutcome::ShowLogin)
            << when;
        const auto now = setFiles(run.path());
        const bool isOld = now == oldSet, isNew = now == newSet;
        EXPECT_TRUE(isOld || isNew) << when;
        // Told when the start rolled a restore back; quiet when there was nothing to do.
        if (!d.messages().empty()) {
            ++rolledBack;
            EXPECT_TRUE(isOld) << when;
            EXPECT_EQ(d.messages()[0].caption, "資料回存作業") << when;
        }
        expectTablesCheckClean(run.path(), when);
        xbase::Engine engine(FileSystem::real(), xbase::EngineOptions{false});
        xbase::Workspace ws(engine);
        for (const SetTable& t : setTables("03"))
            EXPECT_TRUE(ws.use(run.path(), t.name).isOk()) << when << ": " << t.name;
    }
    EXPECT_GE(kills, 100);
    EXPECT_GT(rolledBack, 0);
    RecordProperty("kills", kills);
    RecordProperty("rolled_back", rolledBack);
}

}  // namespace
}  // namespace go::utilities::test
