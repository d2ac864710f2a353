// The backup and restore screen on real folders: what a backup writes, what a restore sets aside
// and brings in, and the refusals that leave every byte of the data directory as it was.

#include "utilities/backup_screen.h"

#include <gtest/gtest.h>

#include "tests/utilities/backup_fixture.h"

namespace go::utilities::test {
namespace {

using testing_support::readFile;
using testing_support::writeFile;

// Thirteen files make up the set. Only c03 has a memo file, and f03 and c03bak have no index, so
// the list cannot be built by giving each table the same extensions. Its length is also the exact
// number of files expected in a backup folder.
const std::vector<std::string> kSet = {"c03.dbf",  "c03.cdx",  "c03.fpt",   "f03.dbf",  "i03.dbf",
                                       "i03.cdx",  "o03.dbf",  "o03.cdx",   "di03.dbf", "di03.cdx",
                                       "do03.dbf", "do03.cdx", "c03bak.dbf"};

// Equal bytes, or where they part (files are too long to print).
::testing::AssertionResult same(const std::string& a, const std::string& b) {
    if (a == b) return ::testing::AssertionSuccess();
    // Stops at the end of the shorter string, so when one is a prefix of the other the position is
    // the shorter length: "abc" against "abcd" gives 3.
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    return ::testing::AssertionFailure()
           << "sizes " << a.size() << " and " << b.size() << ", first difference at " << at;
}

// The names of the files that differ between two snapshots (added, removed or changed).
std::vector<std::string> changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : before) {
        auto it = after.find(name);
        if (it == after.end() || it->second != bytes) names.push_back(name);
    }
    // Names in both snapshots were compared above, so this pass adds only new files and no name is
    // listed twice.
    for (const auto& [name, bytes] : after)
        if (before.count(name) == 0) names.push_back(name);
    return names;
}

TEST(BackupScreen, BackupCopiesTheSetWithMemosByteForByteIntoTheDatedFolder) {
    BackupFixture f;
    const auto messages = f.backupInto(f.backups.path());
    // One question before the work and one report after it. A refusal also gives two messages, so
    // the tests tell the outcomes apart by the text or icon of the second.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0],
              (ui::Message{"您確定要備份資料至[ " + f.backups.path() + " ]嗎?", "資料備份作業",
                           ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No}));
    EXPECT_EQ(messages[1], (ui::Message{"資料儲存完成 !!!", "資料備份作業", ui::Icon::None,
                                        ui::Buttons::Ok, ui::Answer::Ok}));
    const auto data = snapshot(f.data.path());
    const auto copy = snapshot(f.backupFolder());
    for (const std::string& name : kSet) {
        ASSERT_EQ(data.count(name), 1u) << name;
        ASSERT_EQ(copy.count(name), 1u) << name;
        EXPECT_TRUE(same(copy.at(name), data.at(name))) << name;
    }
    // Only the set: neither the shared tables nor the settings files.
    EXPECT_EQ(copy.size(), kSet.size());
}

TEST(BackupScreen, PickerStartsInTheHomeFolderAndCancelOrNoChangesNothing) {
    BackupFixture f;
    // Cancelling the folder picker ends the run before the question, hence no messages; a folder
    // chosen and then answered with No leaves just the question. Both rounds share the fixture, so
    // a dated folder left by either fails the check.
    for (bool cancel : {true, false}) {
        ui::ScriptedDialogs d;
        if (cancel) {
            d.cancelNextPick();
        } else {
            d.pickNext(f.backups.path());
            d.answerNext(ui::Answer::No);
        }
        auto s = f.screen(d);
        ASSERT_TRUE(s);
        s->backup();
        ASSERT_FALSE(d.events().empty());
        EXPECT_EQ(d.events()[0].request.prompt, "請選擇磁碟目錄");
        EXPECT_EQ(d.events()[0].request.directory, f.home.path());
        EXPECT_EQ(d.messages().size(), cancel ? 0u : 1u);
        EXPECT_FALSE(std::filesystem::exists(f.backupFolder()));
        EXPECT_FALSE(s->closeRequested());
    }
}

TEST(BackupScreen, SecondBackupOfTheDayReplacesTheFirst) {
    BackupFixture f;
    f.backupInto(f.backups.path());
    // The clock is not moved, so both backups go to the same dated folder. The added member makes
    // the data differ from the first copy, and only an overwritten copy can match the data again.
    addMember(f.engine, f.data.path(), "0003", "later");
    f.backupInto(f.backups.path());
    EXPECT_TRUE(same(readFile(f.backupFolder() + "/c03.dbf"), readFile(f.data.file("c03.dbf"))));
    EXPECT_TRUE(same(readFile(f.backupFolder() + "/c03.fpt"), readFile(f.data.file("c03.fpt"))));
}

TEST(BackupScreen, MissingChangeLogIsMadeEmptySoTheBackupWorks) {
    BackupFixture f;
    // The table is made in the data directory and then copied, not skipped: a restore refuses a
    // set without c03bak.dbf, as the MissingChangeLog case below shows.
    f.data.removeTable("c03bak");
    const auto messages = f.backupInto(f.backups.path());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "資料儲存完成 !!!");
    EXPECT_TRUE(std::filesystem::exists(f.data.file("c03bak.dbf")));
    EXPECT_TRUE(
        same(readFile(f.backupFolder() + "/c03bak.dbf"), readFile(f.data.file("c03bak.dbf"))));
}

TEST(BackupScreen, BackupWhileAnotherScreenEditsCopiesOnlyCommittedRows) {
    BackupFixture f;
    xbase::Workspace member(f.engine);
    auto h = member.use(f.data.path(), "c03", "member");
    ASSERT_TRUE(h.isOk());
    // With row buffering the new name stays in the workspace and does not reach c03.dbf until the
    // row is committed. The backup must copy the file beside this open edit, neither failing on it
    // nor flushing it.
    GO_ASSERT_OK((*h)->setBuffering(xbase::Buffering::Row));
    GO_ASSERT_OK((*h)->goTop());
    GO_ASSERT_OK((*h)->putText("name", "unsaved"));
    const std::string committed = readFile(f.data.file("c03.dbf"));
    const auto messages = f.backupInto(f.backups.path());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "資料儲存完成 !!!");
    EXPECT_TRUE(same(readFile(f.backupFolder() + "/c03.dbf"), committed));
}

TEST(BackupScreen, BackupFolderInsideTheDataDirectoryIsRefused) {
    BackupFixture f;
    const auto before = snapshot(f.data.path());
    const auto messages = f.backupInto(f.data.path());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].icon, ui::Icon::Exclamation);
    EXPECT_FALSE(std::filesystem::exists(f.data.file("110305")));
    EXPECT_EQ(changed(before, snapshot(f.data.path())), std::vector<std::string>{});
}

TEST(BackupScreen, RestoreSetsTheOldTablesAsideAndBringsTheSetBack) {
    BackupFixture f;
    f.backupInto(f.backups.path());
    const auto backedUp = snapshot(f.backupFolder());
    // Makes the data newer than the backup; otherwise the restored files and those set aside could
    // not be told apart.
    addMember(f.engine, f.data.path(), "0003", "after the backup");
    const auto old = snapshot(f.data.path());
    // The set-aside names carry the day: 07 here, as in c030742.bak, where the tests that leave
    // the clock alone see 05, as in c030542.bak.
    f.clock.set({2011, 3, 7});
    const auto messages = f.restoreFrom(f.backupFolder());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0],
              (ui::Message{"您確定要回存資料嗎？\n\n原資料檔將被覆蓋！！！", "警告[ 資料回存作業 ]",
                           ui::Icon::Information, ui::Buttons::YesNo, ui::Answer::No}));
    EXPECT_EQ(messages[1], (ui::Message{"資料回存完成 !!!", "資料回存作業", ui::Icon::None,
                                        ui::Buttons::Ok, ui::Answer::Ok}));
    const auto now = snapshot(f.data.path());
    for (const auto& [name, bytes] : backedUp) EXPECT_TRUE(same(now.at(name), bytes)) << name;
    // For a table .bak replaces .dbf, while an index or memo keeps its own extension in front of
    // .bak. So c03.dbf and c03.cdx become c030742.bak and c030742.cdx.bak and cannot collide. Ten
    // of the thirteen files are checked.
    const std::map<std::string, std::string> asides = {
        {"c030742.bak", "c03.dbf"},     {"c030742.cdx.bak", "c03.cdx"},
        {"c030742.fpt.bak", "c03.fpt"}, {"f030742.bak", "f03.dbf"},
        {"i030742.bak", "i03.dbf"},     {"i030742.cdx.bak", "i03.cdx"},
        {"o030742.bak", "o03.dbf"},     {"di030742.cdx.bak", "di03.cdx"},
        {"do030742.bak", "do03.dbf"},   {"cbak030742.bak", "c03bak.dbf"}};
    for (const auto& [aside, original] : asides) {
        ASSERT_EQ(now.count(aside), 1u) << aside;
        EXPECT_TRUE(same(now.at(aside), old.at(original))) << aside;
    }
    // The restored member table opens with its memo texts.
    xbase::Engine fresh(FileSystem::real(), xbase::EngineOptions{false});
    xbase::Workspace ws(fresh);
    auto h = ws.use(f.data.path(), "c03");
    ASSERT_TRUE(h.isOk()) << h.status().message();
    EXPECT_EQ((*h)->count(), 2u);
    GO_ASSERT_OK((*h)->goBottom());
    // The row holds only a reference into c03.fpt, so the text reads back whole only if table and
    // memo file belong together.
    EXPECT_EQ(*(*h)->text("mem1"), std::string(300, 'm'));
}

TEST(BackupScreen, TwoRestoresInOneMinuteKeepBothSetAsideSets) {
    BackupFixture f;
    f.backupInto(f.backups.path());
    const std::string first = readFile(f.data.file("c03.dbf"));
    ASSERT_EQ(f.restoreFrom(f.backupFolder()).back().text, "資料回存完成 !!!");
    addMember(f.engine, f.data.path(), "0009", "between the restores");
    const std::string second = readFile(f.data.file("c03.dbf"));
    const std::string secondIndex = readFile(f.data.file("c03.cdx"));
    ASSERT_EQ(f.restoreFrom(f.backupFolder()).back().text, "資料回存完成 !!!");
    EXPECT_TRUE(same(readFile(f.data.file("c030542.bak")), first));
    // The clock has not moved, so the second set would get the same names and takes a suffix
    // instead. It stands directly before .bak, even after an inner extension: c030542.cdx_2.bak.
    EXPECT_TRUE(same(readFile(f.data.file("c030542_2.bak")), second));
    EXPECT_TRUE(same(readFile(f.data.file("c030542.cdx_2.bak")), secondIndex));
    EXPECT_TRUE(
        same(readFile(f.data.file("cbak030542_2.bak")), readFile(f.data.file("c03bak.dbf"))));
}

TEST(BackupScreen, RestoreTakesTheNextSuffixWhenAnyNameOfTheSetIsTaken) {
    BackupFixture f;
    f.backupInto(f.backups.path());
    // The set has no memo for do03, and this name is in capitals, yet it counts as taken: the
    // check ignores case and covers the memo name of this table too. The file itself must be left
    // alone.
    ASSERT_TRUE(writeFile(f.data.file("DO030542.FPT.BAK"), "someone's file"));
    ASSERT_EQ(f.restoreFrom(f.backupFolder()).back().text, "資料回存完成 !!!");
    EXPECT_TRUE(same(readFile(f.data.file("DO030542.FPT.BAK")), "someone's file"));
    EXPECT_TRUE(std::filesystem::exists(f.data.file("c030542_2.bak")));
    // This name was free, but one suffix serves the whole set, so the files of one restore stay
    // recognisable as a group.
    EXPECT_FALSE(std::filesystem::exists(f.data.file("c030542.bak")));
}

struct Refusal {
    const char* name;
    std::function<void(BackupFixture&)> damage;  // on the backup folder or the data directory
    bool sourceIsData;
};

class RestoreRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(RestoreRefusal, ChangesNoByteOfTheDataDirectory) {
    BackupFixture f;
    f.backupInto(f.backups.path());
    GetParam().damage(f);
    // Taken after the damage, so the comparison covers only what the restore does.
    const auto before = snapshot(f.data.path());
    const auto messages = f.restoreFrom(GetParam().sourceIsData ? f.data.path() : f.backupFolder());
    ASSERT_EQ(messages.size(), 2u);
    // The wording differs from case to case, so the icon decides: a completed restore reports with
    // Icon::None.
    EXPECT_NE(messages[1].icon, ui::Icon::None) << messages[1].text;
    EXPECT_EQ(messages[1].caption, "資料回存作業");
    EXPECT_EQ(changed(before, snapshot(f.data.path())), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(f.data.file("guildoffice_restore")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreRefusal,
    ::testing::Values(
        Refusal{"MissingIndex",
                [](BackupFixture& f) { std::filesystem::remove(f.backupFolder() + "/i03.cdx"); },
                false},
        Refusal{"MissingMemo",
                [](BackupFixture& f) { std::filesystem::remove(f.backupFolder() + "/c03.fpt"); },
                false},
        Refusal{"MissingChangeLog",
                [](BackupFixture& f) { std::filesystem::remove(f.backupFolder() + "/c03bak.dbf"); },
                false},
        Refusal{"DamagedTable",
                [](BackupFixture& f) {
                    const std::string p = f.backupFolder() + "/o03.dbf";
                    std::string b = readFile(p);
                    // The name and the opening part survive, so a check that the files exist
                    // passes; the table has to be read to notice the cut.
                    b.resize(b.size() / 2);
                    writeFile(p, b);
                },
                false},
        Refusal{"DamagedIndex",
                [](BackupFixture& f) {
                    const std::string p = f.backupFolder() + "/c03.cdx";
                    std::string b = readFile(p);
                    // The length and the first 1024 bytes stay right, so the damage shows only
                    // deeper in the index. Inverting guarantees that each later byte really
                    // changes.
                    for (size_t i = 1024; i < b.size(); ++i) b[i] = static_cast<char>(~b[i]);
                    writeFile(p, b);
                },
                false},
        Refusal{"SourceIsTheDataDirectory", [](BackupFixture&) {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackupScreen, RestoreWhileAScreenHoldsATableSaysWhichAndChangesNothing) {
    BackupFixture f;
    f.backupInto(f.backups.path());
    xbase::Workspace income(f.engine);
    // The workspace lives to the end of the test and keeps i03 open while the restore runs. The
    // refusal has to name that table.
    ASSERT_TRUE(income.use(f.data.path(), "i03", "income").isOk());
    const auto before = snapshot(f.data.path());
    const auto messages = f.restoreFrom(f.backupFolder());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[1].text.find("i03"), std::string::npos) << messages[1].text;
    EXPECT_EQ(changed(before, snapshot(f.data.path())), std::vector<std::string>{});
}

TEST(BackupScreen, RestoreIntoADataDirectoryThatLacksATableBringsItIn) {
    BackupFixture f;
    f.backupInto(f.backups.path());
    // Removed after the backup, which therefore still holds it. With no current do03 there is
    // nothing to set aside, so no do030542.bak appears and the restore still completes.
    f.data.removeTable("do03");
    ASSERT_EQ(f.restoreFrom(f.backupFolder()).back().text, "資料回存完成 !!!");
    EXPECT_TRUE(same(readFile(f.data.file("do03.dbf")), readFile(f.backupFolder() + "/do03.dbf")));
    EXPECT_FALSE(std::filesystem::exists(f.data.file("do030542.bak")));
}

}  // namespace
}  // namespace go::utilities::test
