// Every upgrade with the n-th changing file call failing, for every n until it runs through:
// afterwards the tables it changes are all in their old files or all in their new ones (byte for
// byte those of a run without faults), they pass the table check, and the user was told. The old
// and the new files are read by the table tool and by python3's dbf module as well.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text/big5_text.h"
#include "platform/xbase/table_check.h"
#include "tests/support/fault_file_system.h"
#include "tests/upgrades/upgrade_fixture.h"
#include "tests/utilities/backup_fixture.h"
#include "utilities/restore_journal.h"

namespace go::upgrades::test {
namespace {

using Stage = UpgradeOutcome::Stage;
using testing_support::FaultFileSystem;
using utilities::test::copyFiles;
using utilities::test::snapshot;

void expectReadable(const UpgradeProgram& p, const std::string& dir, const std::string& when) {
    for (const std::string& t : p.tables) {
        const std::string dbf = dir + "/" + t + ".dbf";
        if (!std::filesystem::exists(dbf)) continue;
        const auto r = testing_support::runCommand(std::string(GO_DBF_TOOL) + " check " +
                                                   testing_support::quoted(dbf));
        EXPECT_EQ(r.exitCode, 0) << when << ": " << r.output;
        const ReadTable read = readWithPython(dbf);
        EXPECT_TRUE(read.ok) << when << ": " << read.output;
    }
}

class FaultLoop : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(FaultLoop, TablesAreAllOldOrAllNewWhicheverCallFails) {
    const ProgramCase& c = GetParam();
    const UpgradeProgram& program = *findUpgrade(c.id);
    OldTables f(c.write);
    const auto oldSet = tableFilesOf(program.tables, f.data.path());

    testing_support::TempDir reference;
    copyFiles(f.data.path(), reference.path());
    {
        xbase::Engine engine(FileSystem::real(), xbase::EngineOptions{false});
        ui::ScriptedDialogs d;
        answerYesNoBackup(d);
        ASSERT_EQ(f.run(c.id, engine, d, reference.path()).stage, Stage::Done);
    }
    const auto newSet = tableFilesOf(program.tables, reference.path());
    ASSERT_FALSE(newSet == oldSet);
    expectReadable(program, f.data.path(), "old files");
    expectReadable(program, reference.path(), "new files");

    int faults = 0;
    bool ranThrough = false;
    for (uint64_t n = 1; !ranThrough && n < 2000 && !HasFailure(); ++n) {
        const std::string when = "fault at call " + std::to_string(n);
        testing_support::TempDir run;
        copyFiles(f.data.path(), run.path());
        FaultFileSystem fs;
        fs.arm(n, FaultFileSystem::Fault::Fail);
        UpgradeOutcome outcome;
        ui::ScriptedDialogs dialogs;
        {
            xbase::Engine engine(fs, xbase::EngineOptions{false});
            answerYesNoBackup(dialogs);
            outcome = f.run(c.id, engine, dialogs, run.path());
        }
        ranThrough = !fs.fired();
        faults += fs.fired() ? 1 : 0;
        const auto messages = dialogs.messages();
        ASSERT_GE(messages.size(), 2u) << when;
        if (outcome.stage == Stage::LeftForRestart) {
            Result<bool> recovered =
                utilities::recoverInterruptedRestore(FileSystem::real(), run.path());
            ASSERT_TRUE(recovered.isOk()) << when << ": " << recovered.status().message();
        }
        const bool done = outcome.stage == Stage::Done;
        if (done) {
            EXPECT_TRUE(tableFilesOf(program.tables, run.path()) == newSet)
                << when << ": not the new files";
        } else {
            EXPECT_TRUE(tableFilesOf(program.tables, run.path()) == oldSet)
                << when << ": not the old files";
            EXPECT_EQ(messages.back().icon, ui::Icon::Stop) << when;
            EXPECT_EQ(messages.back().text.rfind("更新失敗", 0), 0u) << when;
        }
        for (const std::string& t : program.tables) {
            const std::string dbf = run.file(t + ".dbf");
            if (!std::filesystem::exists(dbf)) continue;
            for (const auto& fault : xbase::checkTable(FileSystem::real(), dbf).faults)
                ADD_FAILURE() << when << ": " << fault;
        }
        // A set-aside file stays only when the swap was done and the user was told so.
        bool setAside = false;
        for (const auto& [name, bytes] : snapshot(run.path())) setAside |= name.ends_with(".upg");
        if (setAside) {
            EXPECT_TRUE(done) << when;
            bool told = false;
            for (const auto& m : messages) told |= m.text.find("未能刪除") != std::string::npos;
            EXPECT_TRUE(told) << when;
        }
        EXPECT_FALSE(std::filesystem::exists(utilities::journalPath(run.path()))) << when;
    }
    EXPECT_TRUE(ranThrough);
    EXPECT_GT(faults, 0);
    RecordProperty("faults", faults);
}

INSTANTIATE_TEST_SUITE_P(Upgrades, FaultLoop, ::testing::ValuesIn(everyProgram()),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace go::upgrades::test
