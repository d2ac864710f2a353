// What stops an upgrade before it changes anything: No to its question, a table held by a
// screen, a one-time conversion already done, a table it must not transfer by position; and the
// backup it offers, of exactly the files it changes.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/xbase/workspace.h"
#include "tests/support/status_assert.h"
#include "tests/upgrades/upgrade_fixture.h"
#include "tests/utilities/backup_fixture.h"
#include "utilities/restore_journal.h"

namespace go::upgrades::test {
namespace {

using Stage = UpgradeOutcome::Stage;
using utilities::test::snapshot;

// Runs upgrade programs against old tables under conditions that must stop them, and checks that
// the data directory stays byte for byte the same. Each test snapshots the files, queues the
// answers a user would give, runs the program and compares its outcome stage, its messages and a
// second snapshot. The refusal cases are a table of parameters whose preparation step shares the
// engine with the run that follows. Two further tests cover the backup: the files it holds, and a
// failed backup ending the upgrade.
struct Refusal {
    const char* name;
    const char* id;
    std::vector<std::string> write;
    // Run before the program, with what it must keep open during the run.
    std::function<void(OldTables&, xbase::Engine&, std::vector<std::unique_ptr<xbase::Workspace>>&)>
        prepare;
    Stage stage;
    const char* says;  // part of the last message
};

// Runs `id` through to its end first.
auto ranBefore(const char* id) {
    // The inner ASSERT returns from this lambda only, so after a failed first run the test body
    // still goes on, with the failure recorded.
    return [id](OldTables& f, xbase::Engine& engine, auto&) {
        ui::ScriptedDialogs d;
        answerYesNoBackup(d);
        ASSERT_EQ(f.run(id, engine, d).stage, Stage::Done);
    };
}

// Keeps `table` open as a screen would.
auto heldByScreen(const char* table) {
    // The workspace is handed to `keep`, which the test body owns, so the table stays open after
    // this lambda returns and throughout the program's run.
    return [table](OldTables& f, xbase::Engine& engine, auto& keep) {
        keep.push_back(std::make_unique<xbase::Workspace>(engine));
        ASSERT_TRUE(keep.back()->use(f.data.path(), table).isOk());
    };
}

// For cases where the tables written by the fixture are already enough to be refused.
void nothing(OldTables&, xbase::Engine&, std::vector<std::unique_ptr<xbase::Workspace>>&) {}

// The case by its name in test output.
void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class Refusals : public ::testing::TestWithParam<Refusal> {};

// The preparation comes before the first snapshot because it may itself change files, as a
// complete earlier run does; only what the refused run does is compared.
TEST_P(Refusals, LeaveEveryFileAsItWas) {
    const Refusal& c = GetParam();
    OldTables f(c.write);
    xbase::Engine engine(FileSystem::real(), xbase::EngineOptions{false});
    // Declared after the engine so that it is destroyed first: the workspaces in it were made on
    // that engine.
    std::vector<std::unique_ptr<xbase::Workspace>> keep;
    c.prepare(f, engine, keep);
    const auto before = snapshot(f.data.path());
    ui::ScriptedDialogs dialogs;
    answerYesNoBackup(dialogs);
    const UpgradeOutcome outcome = f.run(c.id, engine, dialogs);
    EXPECT_EQ(outcome.stage, c.stage) << outcome.status.message();
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2u);  // the question, then why not: no backup offer
    EXPECT_NE(messages[1].text.find(c.says), std::string::npos) << messages[1].text;
    EXPECT_NE(messages[1].icon, ui::Icon::None);
    const auto after = snapshot(f.data.path());
    // Comparing the whole maps also catches a file that was deleted. The loop below walks only the
    // files present afterwards and is there to name the one that was added or changed.
    EXPECT_TRUE(after == before);
    for (const auto& [name, bytes] : after)
        EXPECT_TRUE(before.count(name) && before.at(name) == bytes) << name;
}

// The two stages separate the causes: Refused when the tables' contents or layout rule the upgrade
// out, Held when a workspace has a table open. In RegisterOpenInAScreen only do03 is held, yet
// di03 must stay unchanged too, so one held table stops the whole program. The case names become
// part of the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Upgrades, Refusals,
    ::testing::Values(
        Refusal{"SubjectsAlreadyNew",
                "subject_modi",
                {"subject"},
                ranBefore("subject_modi"),
                Stage::Refused,
                "已是新的格式"},
        Refusal{"MembersAlreadyConverted",
                "trandbf",
                {"m3"},
                ranBefore("trandbf"),
                Stage::Refused,
                "c03 已有資料"},
        Refusal{"MembersEnteredSince",
                "trandbf",
                {"m3", "c03"},
                nothing,
                Stage::Refused,
                "c03 已有資料"},
        Refusal{"NoOldMembers", "trandbf", {"subject"}, nothing, Stage::Refused, "m3.dbf"},
        Refusal{"OutgoingFieldsInAnotherOrder",
                "trandbf1",
                {"di03"},
                [](OldTables& f, xbase::Engine&, auto&) {
                    // An incoming register under the outgoing register's name.
                    for (const char* ext : {".dbf", ".cdx", ".fpt"}) {
                        // All three extensions are removed, so that no index or memo file of the
                        // old do03 is left beside the renamed table. Removing a missing file is
                        // not an error here, but renaming one would throw, hence the check before
                        // the rename.
                        std::filesystem::remove(f.data.file(std::string("do03") + ext));
                        if (std::filesystem::exists(f.data.file(std::string("di03") + ext)))
                            std::filesystem::rename(f.data.file(std::string("di03") + ext),
                                                    f.data.file(std::string("do03") + ext));
                    }
                },
                Stage::Refused,
                "依位置轉入會放錯欄位"},
        Refusal{"MembersOpenInAScreen",
                "c03_modi",
                {"c03"},
                heldByScreen("c03"),
                Stage::Held,
                "c03 正在使用中"},
        Refusal{"RegisterOpenInAScreen",
                "dio_modi",
                {"di03", "do03"},
                heldByScreen("do03"),
                Stage::Held,
                "do03 正在使用中"},
        Refusal{"OldMembersOpenInAScreen",
                "trandbf",
                {"m3"},
                heldByScreen("m3"),
                Stage::Held,
                "m3 正在使用中"}),
    [](const auto& info) { return std::string(info.param.name); });

// The journal and staged file belong to an unfinished swap, so the program has to stop with Failed
// and leave both for the start-up to deal with.
TEST(UpgradeRefusal, ASwapLeftForTheNextStartIsNotTouched) {
    OldTables f({"c03"});
    // What a swap that could not put the old files back leaves: its journal and staged files.
    std::filesystem::create_directory(utilities::stagingFolder(f.data.path()));
    ASSERT_TRUE(testing_support::writeFile(utilities::journalPath(f.data.path()),
                                           "guildoffice restore 1\n"));
    ASSERT_TRUE(
        testing_support::writeFile(utilities::stagingFolder(f.data.path()) + "/c03.dbf", "staged"));
    const auto before = snapshot(f.data.path());
    xbase::Engine engine(FileSystem::real(), xbase::EngineOptions{false});
    ui::ScriptedDialogs dialogs;
    answerYesNoBackup(dialogs);
    EXPECT_EQ(f.run("c03_modi", engine, dialogs).stage, Stage::Failed);
    EXPECT_EQ(dialogs.messages().back().icon, ui::Icon::Stop);
    EXPECT_TRUE(snapshot(f.data.path()) == before);
    // The snapshot leaves out folders and what is in them, so the staged file is read separately.
    EXPECT_EQ(testing_support::readFile(utilities::stagingFolder(f.data.path()) + "/c03.dbf"),
              "staged");
}

// Goes through the program list itself, so a program added there is covered without a change here.
// One answer is queued and exactly one message is expected, which rules out a backup offer after
// No.
TEST(UpgradeQuestions, NoChangesNothingAndAsksNothingMore) {
    for (const UpgradeProgram& p : upgradePrograms()) {
        SCOPED_TRACE(p.id);
        OldTables f(p.tables);
        xbase::Engine engine(FileSystem::real(), xbase::EngineOptions{false});
        const auto before = snapshot(f.data.path());
        ui::ScriptedDialogs dialogs;
        dialogs.answerNext(ui::Answer::No);
        EXPECT_EQ(f.run(p.id, engine, dialogs).stage, Stage::Declined);
        EXPECT_EQ(dialogs.messages().size(), 1u);
        EXPECT_TRUE(snapshot(f.data.path()) == before);
    }
}

TEST(UpgradeBackup, HoldsExactlyTheFilesTheProgramChanges) {
    struct {
        const char* id;
        std::vector<std::string> write;
        std::vector<std::string> files;  // what the backup folder must hold
    } const cases[] = {
        {"dio_modi", {"di03", "do03"}, {"di03.dbf", "do03.dbf"}},
        {"c03_modi", {"c03"}, {"c03.dbf", "c03.fpt"}},
        // The old member table is only read; the setup's empty c03 and f03 are replaced.
        {"trandbf", {"m3"}, {"c03.cdx", "c03.dbf", "c03.fpt", "f03.dbf"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        OldTables f(c.write);
        xbase::Engine engine(FileSystem::real(), xbase::EngineOptions{false});
        const auto before = snapshot(f.data.path());
        ui::ScriptedDialogs dialogs;
        // The first Yes accepts the upgrade, the second accepts the backup offer, and the folder
        // pick then says where it goes. The events checked below follow that order: question,
        // offer, pick.
        dialogs.answerNext(ui::Answer::Yes);
        dialogs.answerNext(ui::Answer::Yes);
        dialogs.pickNext(f.home.path());
        ASSERT_EQ(f.run(c.id, engine, dialogs).stage, Stage::Done);
        const auto events = dialogs.events();
        ASSERT_GE(events.size(), 3u);
        EXPECT_TRUE(events[1].message.offersBackup);
        EXPECT_EQ(events[2].kind, ui::ScriptedDialogs::Kind::PickFolder);
        // The backup goes into a subfolder named by day, two digits each for year, month and day:
        // 261222 is day 22 of month 12 in year 26.
        const auto saved = snapshot(f.home.path() + "/261222");
        std::vector<std::string> names;
        for (const auto& [name, bytes] : saved) {
            names.push_back(name);
            EXPECT_EQ(bytes, before.at(name)) << name;
        }
        // The names come out of a map and so are in ascending order; the lists in `cases` must be
        // written in that order too, as c03.cdx, c03.dbf, c03.fpt, f03.dbf.
        EXPECT_EQ(names, c.files);
    }
}

TEST(UpgradeBackup, AFailedBackupChangesNothing) {
    OldTables f({"i03"});
    xbase::Engine engine(FileSystem::real(), xbase::EngineOptions{false});
    const auto before = snapshot(f.data.path());
    ui::ScriptedDialogs dialogs;
    dialogs.answerNext(ui::Answer::Yes);
    dialogs.answerNext(ui::Answer::Yes);
    // The parent folders do not exist either, so the backup has nowhere to go.
    dialogs.pickNext(f.home.path() + "/no/such/folder");
    EXPECT_EQ(f.run("in_modi", engine, dialogs).stage, Stage::BackupFailed);
    const auto messages = dialogs.messages();
    // The question, the backup offer and the failure; picking a folder is an event but not a
    // message.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2].icon, ui::Icon::Stop);
    EXPECT_NE(messages[2].text.find("未做任何更新"), std::string::npos);
    EXPECT_TRUE(snapshot(f.data.path()) == before);
}

}  // namespace
}  // namespace go::upgrades::test
