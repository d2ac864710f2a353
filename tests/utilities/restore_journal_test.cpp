// The restore journal: its text, and the recovery that a start runs when it finds one.

#include "utilities/restore_journal.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/files.h"
#include "tests/support/status_assert.h"
#include "tests/support/temp_dir.h"

namespace go::utilities::test {
namespace {

using testing_support::readFile;
using testing_support::writeFile;

TEST(RestoreJournal, TextReadsBackAsThePlan) {
    RestorePlan plan;
    // Capitals and a suffixed name have to come back exactly, since they are names of files on
    // disk.
    plan.asides = {{"c03.dbf", "c030742.bak"}, {"C03.CDX", "c030742.cdx_2.bak"}};
    plan.moves = {{"c03.dbf", "c03.dbf"}, {"c03.cdx", "C03.CDX"}};
    Result<RestorePlan> back = decodeJournal(encodeJournal(plan));
    ASSERT_TRUE(back.isOk()) << back.status().message();
    EXPECT_EQ(*back, plan);
}

TEST(RestoreJournal, DamagedTextIsCorrupt) {
    // In turn: no header, another number in the header, an aside line without its tabs and second
    // name, an unknown verb, and a move with an empty first name. Each must be rejected whole
    // instead of giving a partial plan.
    for (const char* text :
         {"", "guildoffice restore 2\n", "guildoffice restore 1\naside c03.dbf\n",
          "guildoffice restore 1\nswap\ta\tb\n", "guildoffice restore 1\nmove\t\tb\n"}) {
        Result<RestorePlan> plan = decodeJournal(text);
        ASSERT_FALSE(plan.isOk()) << text;
        EXPECT_EQ(plan.status().code(), StatusCode::Corrupt) << text;
    }
}

// A restore of two files cut short after `asidesDone` set-asides and `movesDone` moves.
struct CutShort {
    int asidesDone;
    int movesDone;
};

class RecoveryTest : public ::testing::TestWithParam<CutShort> {};

TEST_P(RecoveryTest, PutsEveryOriginalBackAndClearsTheStaging) {
    testing_support::TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("c03.dbf"), "old table"));
    ASSERT_TRUE(writeFile(dir.file("c03.cdx"), "old index"));
    const std::string staging = stagingFolder(dir.path());
    std::filesystem::create_directory(staging);
    ASSERT_TRUE(writeFile(staging + "/c03.dbf", "new table"));
    ASSERT_TRUE(writeFile(staging + "/c03.cdx", "new index"));
    ASSERT_TRUE(writeFile(staging + "/c03.fpt", "new memo"));
    RestorePlan plan;
    plan.asides = {{"c03.dbf", "c030742.bak"}, {"c03.cdx", "c030742.cdx.bak"}};
    // c03.fpt has a move but no set-aside, because there was no such file before. Recovery must
    // delete it if it was already moved in, not look for an old copy.
    plan.moves = {{"c03.dbf", "c03.dbf"}, {"c03.cdx", "c03.cdx"}, {"c03.fpt", "c03.fpt"}};
    // The journal lists the full plan whatever the two counts are, so recovery has to find out
    // from the files present which steps were done.
    ASSERT_TRUE(writeFile(journalPath(dir.path()), encodeJournal(plan)));
    for (int i = 0; i < GetParam().asidesDone; ++i)
        std::filesystem::rename(dir.file(plan.asides[i].current), dir.file(plan.asides[i].aside));
    for (int i = 0; i < GetParam().movesDone; ++i)
        std::filesystem::rename(staging + "/" + plan.moves[i].staged,
                                dir.file(plan.moves[i].target));

    Result<bool> recovered = recoverInterruptedRestore(FileSystem::real(), dir.path());
    ASSERT_TRUE(recovered.isOk()) << recovered.status().message();
    EXPECT_TRUE(*recovered);
    EXPECT_EQ(readFile(dir.file("c03.dbf")), "old table");
    EXPECT_EQ(readFile(dir.file("c03.cdx")), "old index");
    for (const char* gone :
         {"c03.fpt", "c030742.bak", "c030742.cdx.bak", "guildoffice_restore.jnl"})
        EXPECT_FALSE(std::filesystem::exists(dir.file(gone))) << gone;
    EXPECT_TRUE(std::filesystem::is_empty(staging));
    // Nothing left to do the second time.
    Result<bool> again = recoverInterruptedRestore(FileSystem::real(), dir.path());
    // The first run removed the journal, so this one finds no restore to undo and returns false.
    ASSERT_TRUE(again.isOk());
    EXPECT_FALSE(*again);
}

// Moves begin only after both set-asides, so no case has a move with fewer than two of them. With
// {2, 1} the new c03.dbf is in place while the index and memo are still staged. With {2, 3} each
// file has been moved, but the journal still exists, so the old files come back all the same.
INSTANTIATE_TEST_SUITE_P(Cases, RecoveryTest,
                         ::testing::Values(CutShort{0, 0}, CutShort{1, 0}, CutShort{2, 0},
                                           CutShort{2, 1}, CutShort{2, 2}, CutShort{2, 3}));

TEST(RestoreJournal, DamagedJournalStopsTheRecoveryAndChangesNothing) {
    testing_support::TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("c030742.bak"), "old table"));
    ASSERT_TRUE(writeFile(journalPath(dir.path()), "guildoffice restore 1\nbroken\n"));
    Result<bool> recovered = recoverInterruptedRestore(FileSystem::real(), dir.path());
    ASSERT_FALSE(recovered.isOk());
    EXPECT_EQ(readFile(dir.file("c030742.bak")), "old table");
    // The journal stays, since it is the sign that a restore was cut short and that c030742.bak
    // may be the only copy of the old table.
    EXPECT_TRUE(std::filesystem::exists(journalPath(dir.path())));
}

TEST(RestoreJournal, StagedCopiesWithoutAJournalAreRemoved) {
    testing_support::TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("c03.dbf"), "current"));
    std::filesystem::create_directory(stagingFolder(dir.path()));
    ASSERT_TRUE(writeFile(stagingFolder(dir.path()) + "/c03.dbf.tmp", "half"));
    // A half-written journal under its temporary name does not count as a journal: no file of the
    // data directory has been renamed yet. Recovery keeps c03.dbf, clears the leftovers and
    // returns false because nothing had to be put back.
    ASSERT_TRUE(writeFile(journalPath(dir.path()) + ".tmp", "guildoffice rest"));
    Result<bool> recovered = recoverInterruptedRestore(FileSystem::real(), dir.path());
    ASSERT_TRUE(recovered.isOk());
    EXPECT_FALSE(*recovered);
    EXPECT_EQ(readFile(dir.file("c03.dbf")), "current");
    EXPECT_TRUE(std::filesystem::is_empty(stagingFolder(dir.path())));
    EXPECT_FALSE(std::filesystem::exists(journalPath(dir.path()) + ".tmp"));
}

}  // namespace
}  // namespace go::utilities::test
