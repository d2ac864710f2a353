// Backup and restore with the n-th changing file call failing, for every n until the operation
// runs through: afterwards the data directory holds one complete set, the old or the new, whose
// tables pass the table tool's check, and the user was told what happened.

#include <gtest/gtest.h>

#include "platform/xbase/table_check.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/run_command.h"
#include "tests/utilities/backup_fixture.h"
#include "utilities/backup_set.h"
#include "utilities/restore_journal.h"

namespace go::utilities::test {
namespace {

using testing_support::FaultFileSystem;

// Fails one changing file call per round, moving on by one call each time, until a round finishes
// with the fault never reached. Restore works on a fresh copy of the data directory in each round
// and must end with the complete old or new set; backup works on the fixture's own directory,
// which must never change. The success texts are indexed by operation, 0 for backup and 1 for
// restore, and decide which result a round is held to.
const char* const kSuccess[] = {"資料儲存完成 !!!", "資料回存完成 !!!"};

TEST(BackupFaultLoop, RestoreLeavesTheOldSetOrTheNewOneWhicheverCallFails) {
    BackupFixture f;
    const auto [oldSet, newSet] = f.backUpThenChange();
    // If the two sets had the same member table, the comparisons below could not tell an old set
    // from a new one.
    ASSERT_NE(oldSet.at("c03.dbf"), newSet.at("c03.dbf"));
    int faults = 0;
    bool ranThrough = false;
    // The limit keeps the loop from running forever if the fault fires in every round;
    // `ranThrough` then stays false and the check after the loop fails.
    for (uint64_t n = 1; !ranThrough && n < 400 && !HasFailure(); ++n) {
        testing_support::TempDir run;
        copyFiles(f.data.path(), run.path());
        FaultFileSystem fs;
        fs.arm(n, FaultFileSystem::Fault::Fail);
        xbase::Engine engine(fs, xbase::EngineOptions{false});
        const auto messages =
            f.operateWith(engine, run.path(), f.backupFolder(), &BackupScreen::restore);
        // A fault that did not fire means the operation made fewer than n changing calls, so every
        // call has had its turn.
        ranThrough = !fs.fired();
        faults += fs.fired() ? 1 : 0;
        const std::string when = "fault at call " + std::to_string(n);
        ASSERT_EQ(messages.size(), 2u) << when;
        const bool reportedDone = messages[1].text == kSuccess[1];
        EXPECT_TRUE(reportedDone || messages[1].icon == ui::Icon::Stop) << when;
        // A restore left for the next start is finished by the start-up's recovery.
        if (std::filesystem::exists(journalPath(run.path()))) {
            // A journal still on disk means the swap is unfinished, so success must not have been
            // reported.
            EXPECT_FALSE(reportedDone) << when;
            // Recovery uses the real file system, without the injected fault, and has to come
            // before the files are compared: until then the directory may be half swapped.
            Result<bool> recovered = recoverInterruptedRestore(FileSystem::real(), run.path());
            ASSERT_TRUE(recovered.isOk()) << when << ": " << recovered.status().message();
        }
        const auto now = setFiles(run.path());
        if (reportedDone)
            EXPECT_TRUE(now == newSet) << when << ": reported done without the new set";
        else
            EXPECT_TRUE(now == oldSet) << when << ": failed but the old set is not whole";
        expectTablesCheckClean(run.path(), when);
        if (!reportedDone) {
            // Nothing was set aside for good: no .bak file is left.
            for (const auto& [name, bytes] : snapshot(run.path()))
                EXPECT_EQ(name.find(".bak"), std::string::npos) << when << ": " << name;
        }
    }
    EXPECT_TRUE(ranThrough);
    // Guards against a loop that ends early and so proves little.
    EXPECT_GT(faults, 20);
    RecordProperty("faults", faults);
}

TEST(BackupFaultLoop, BackupReportsEveryFailureAndNeverTouchesTheDataDirectory) {
    BackupFixture f;
    const auto before = snapshot(f.data.path());
    bool ranThrough = false;
    for (uint64_t n = 1; !ranThrough && n < 400 && !HasFailure(); ++n) {
        // A new target for each round, so that files from a failed backup cannot pass for those of
        // a later one.
        testing_support::TempDir target;
        FaultFileSystem fs;
        fs.arm(n, FaultFileSystem::Fault::Fail);
        xbase::Engine engine(fs, xbase::EngineOptions{false});
        const auto messages =
            f.operateWith(engine, f.data.path(), target.path(), &BackupScreen::backup);
        ranThrough = !fs.fired();
        const std::string when = "fault at call " + std::to_string(n);
        ASSERT_EQ(messages.size(), 2u) << when;
        // Holds in both directions: success is reported exactly when no fault fired. Restore is
        // allowed more, as it may still report success after a fault if the new set is complete.
        EXPECT_EQ(messages[1].text == kSuccess[0], ranThrough) << when << ": " << messages[1].text;
        EXPECT_TRUE(snapshot(f.data.path()) == before) << when;
        if (ranThrough) {
            EXPECT_TRUE(setFiles(target.path() + "/110305") == setFiles(f.data.path()));
        }
    }
    EXPECT_TRUE(ranThrough);
}

// Checks each restored table with the separate table tool, run as its own process, after an
// ordinary backup and restore.
TEST(BackupFaultLoop, RestoredSetPassesTheTableTool) {
    BackupFixture f;
    f.backupInto(f.backups.path());
    ASSERT_EQ(f.restoreFrom(f.backupFolder()).back().text, kSuccess[1]);
    for (const SetTable& t : setTables("03")) {
        const auto r =
            testing_support::runCommand(std::string(GO_DBF_TOOL) + " check " +
                                        testing_support::quoted(f.data.file(t.name + ".dbf")));
        EXPECT_EQ(r.exitCode, 0) << t.name << ": " << r.output;
    }
}

}  // namespace
}  // namespace go::utilities::test
