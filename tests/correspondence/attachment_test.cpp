// Attachments: the copy into the register's folder under yymmdd_NNNN_k_base, never over another
// file, through a temporary file; the refusals of picked paths; opening only a regular file
// inside the folder, handed over as one path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "register_fixture.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

using namespace go;
using namespace go::correspondence;
using go::correspondence::testing::big5;
using go::testing_support::readFile;
using go::testing_support::writeFile;
using Fixture = go::correspondence::testing::Register;
namespace stdfs = std::filesystem;

namespace {

// A folder that does not exist gives an empty list, because the error code overload of the
// iterator does not throw. An empty result therefore means "no files", whether or not the folder
// was ever made.
std::vector<std::string> folderNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : stdfs::directory_iterator(folder, ec))
        names.push_back(e.path().filename());
    // Directory iteration has no defined order, so the names are sorted before tests compare them
    // with literal lists.
    std::sort(names.begin(), names.end());
    return names;
}

// The name held in attachment field `slot` of the current row, without its padding; "" means the
// slot is empty.
std::string stored(Fixture& r, int slot) {
    return text::trim(r.value(attachmentField(slot)));
}

}  // namespace

// The stored name is built from the row: 2012-03-05 gives 120305, number 12 is padded to 0012,
// slot 2 follows, then the picked base name with its blank kept.
TEST(Attachments, CopyIsNamedByDateNumberAndSlotAndKeepsTheBaseName) {
    Fixture r(Register::Incoming, {2012, 3, 5});
    testing_support::TempDir elsewhere;
    const std::string picked = elsewhere.file("letter one.pdf");
    ASSERT_TRUE(writeFile(picked, "%PDF scanned letter"));
    r.screen().append();
    ASSERT_TRUE(r.type("no", "12"));
    // The pick is queued first, since attach() asks for the file while it runs.
    r.dialogs.pickNext(picked);
    r.screen().attach(2);
    const std::string folder = r.dir.file("doc_in_append");
    EXPECT_EQ(stored(r, 2), "120305_0012_2_letter one.pdf");
    EXPECT_EQ(readFile(folder + "/120305_0012_2_letter one.pdf"), "%PDF scanned letter");
    EXPECT_EQ(r.dialogs.events().front().request.prompt, "請選擇附件檔名");
    r.screen().pickOption(4);
    EXPECT_EQ(r.screen().save(), forms::SaveOutcome::Saved);
    // Saving neither renames the file nor copies it again: the field and the folder are as
    // attach() left them.
    EXPECT_EQ(stored(r, 2), "120305_0012_2_letter one.pdf");
    EXPECT_EQ(folderNames(folder), std::vector<std::string>{"120305_0012_2_letter one.pdf"});
}

// Both rows have the same date, number, slot and base name, so both copies want
// 120305_0012_1_scan.pdf. The second gets a counter after the slot, 120305_0012_1_2_scan.pdf, and
// the first is not overwritten.
TEST(Attachments, TheSameNameTwiceKeepsBothFilesIntact) {
    Fixture r(Register::Outgoing, {2012, 3, 5});
    testing_support::TempDir a, b;
    ASSERT_TRUE(writeFile(a.file("scan.pdf"), "first letter"));
    ASSERT_TRUE(writeFile(b.file("scan.pdf"), "second letter, longer"));
    for (const std::string& picked : {a.file("scan.pdf"), b.file("scan.pdf")}) {
        r.screen().append();
        r.screen().edit("no", "0012");
        r.dialogs.pickNext(picked);
        r.screen().attach(1);
        r.screen().edit("name", big5("某機關"));
        r.screen().edit("no_idx", picked == a.file("scan.pdf") ? " " : "1");
        ASSERT_EQ(r.screen().save(), forms::SaveOutcome::Saved);
    }
    const std::string folder = r.dir.file("doc_out_append");
    // The numbered copy sorts first because '2' comes before 's'.
    ASSERT_EQ(folderNames(folder),
              (std::vector<std::string>{"120305_0012_1_2_scan.pdf", "120305_0012_1_scan.pdf"}));
    EXPECT_EQ(std::hash<std::string>{}(readFile(folder + "/120305_0012_1_scan.pdf")),
              std::hash<std::string>{}(std::string("first letter")));
    EXPECT_EQ(std::hash<std::string>{}(readFile(folder + "/120305_0012_1_2_scan.pdf")),
              std::hash<std::string>{}(std::string("second letter, longer")));
    // The second row is still the current one, so its field must hold the name with the counter,
    // not the name first wanted.
    EXPECT_EQ(stored(r, 1), "120305_0012_1_2_scan.pdf");
}

TEST(Attachments, PickedPathsThatAreNoFileOrHaveNoBig5NameOrAreTooLongAreRefused) {
    Fixture r(Register::Incoming, {2012, 3, 5});
    testing_support::TempDir elsewhere;
    ASSERT_TRUE(writeFile(elsewhere.file("ok.txt"), "x"));
    ASSERT_TRUE(writeFile(elsewhere.file("\xF0\x9F\x98\x80.txt"), "x"));  // an emoji
    ASSERT_TRUE(writeFile(elsewhere.file(std::string(70, 'n') + ".txt"), "x"));
    // In order: a folder, a file that does not exist, a name with a character Big5 lacks, and a
    // base name of 74 characters before any prefix is added.
    const std::string refused[] = {elsewhere.path(), elsewhere.file("missing.txt"),
                                   elsewhere.file("\xF0\x9F\x98\x80.txt"),
                                   elsewhere.file(std::string(70, 'n') + ".txt")};
    r.screen().append();
    for (const std::string& picked : refused) {
        // Cleared on each pass, so that the single message counted below belongs to this path.
        r.dialogs.clear();
        r.dialogs.pickNext(picked);
        r.screen().attach(3);
        ASSERT_EQ(r.dialogs.messages().size(), 1u) << picked;
        EXPECT_EQ(r.dialogs.messages()[0].caption, "注意");
        EXPECT_EQ(stored(r, 3), "") << picked;
    }
    EXPECT_TRUE(folderNames(r.dir.file("doc_in_append")).empty());
    r.dialogs.cancelNextPick();
    r.screen().attach(3);
    EXPECT_EQ(stored(r, 3), "");
}

// Fails the first file system call of the copy, then the second, and so on, until an attempt meets
// no fault. After each failure there must be one message, an empty slot and no temporary file left
// in the folder.
TEST(Attachments, AFailedCopyLeavesTheRowAndTheFolderUnchanged) {
    testing_support::FaultFileSystem fs;
    Fixture r(Register::Incoming, {2012, 3, 5}, fs);
    testing_support::TempDir elsewhere;
    ASSERT_TRUE(writeFile(elsewhere.file("a.pdf"), "bytes"));
    const std::string folder = r.dir.file("doc_in_append");
    ASSERT_TRUE(stdfs::create_directory(folder));
    // A file already there shows that cleaning up removes only what the copy made.
    ASSERT_TRUE(writeFile(folder + "/older.pdf", "older"));
    r.screen().append();
    int faults = 0;
    for (uint64_t n = 1; n < 20; ++n) {
        r.dialogs.clear();
        fs.arm(n, testing_support::FaultFileSystem::Fault::Fail);
        r.dialogs.pickNext(elsewhere.file("a.pdf"));
        r.screen().attach(1);
        // Disarmed before the checks, so that a fault not yet reached cannot strike a later call.
        fs.disarm();
        // A filled slot means the copy finished before its nth call, so every failing point has
        // been tried.
        if (!stored(r, 1).empty()) break;
        ++faults;
        ASSERT_EQ(r.dialogs.messages().size(), 1u) << "fault at call " << n;
        EXPECT_EQ(folderNames(folder), std::vector<std::string>{"older.pdf"}) << n;
    }
    EXPECT_GE(faults, 3);  // the temporary file's creation, write, sync or rename
    // Also fails if the loop ran out without a success. The name has no counter, so the failed
    // attempts left nothing occupying it.
    EXPECT_EQ(stored(r, 1), "120305_0001_1_a.pdf");
}

// attach() copies at once, before the row is saved, so cancel() has to remove the file again.
TEST(Attachments, ACancelledRowLeavesNoCopiedFileBehind) {
    Fixture r(Register::Incoming, {2012, 3, 5});
    testing_support::TempDir elsewhere;
    ASSERT_TRUE(writeFile(elsewhere.file("a.pdf"), "bytes"));
    r.screen().append();
    r.dialogs.pickNext(elsewhere.file("a.pdf"));
    r.screen().attach(4);
    ASSERT_EQ(folderNames(r.dir.file("doc_in_append")).size(), 1u);
    r.screen().cancel();
    EXPECT_TRUE(folderNames(r.dir.file("doc_in_append")).empty());
    EXPECT_TRUE(r.dialogs.messages().empty());
}

TEST(Attachments, ANameWithBlanksAndShellCharactersOpensThatVeryFile) {
    Fixture r(Register::Incoming, {2012, 3, 5});
    testing_support::TempDir elsewhere;
    // A shell would split or expand this name; it must reach the opener as one unchanged path.
    const std::string base = "a b;echo $(id) & 'x'.pdf";
    ASSERT_TRUE(writeFile(elsewhere.file(base), "the letter"));
    r.screen().append();
    r.dialogs.pickNext(elsewhere.file(base));
    r.screen().attach(1);
    r.screen().pickOption(4);
    ASSERT_EQ(r.screen().save(), forms::SaveOutcome::Saved);
    r.screen().openAttachment(1);
    ASSERT_EQ(r.opened.size(), 1u);
    // The opened path has its symbolic links resolved, so the expected folder is made canonical
    // too.
    const std::string expected =
        stdfs::canonical(r.dir.file("doc_in_append")).string() + "/120305_0001_1_" + base;
    EXPECT_EQ(r.opened[0], expected);
    EXPECT_EQ(readFile(r.opened[0]), "the letter");
    r.screen().openAttachment(2);  // empty: nothing
    EXPECT_EQ(r.opened.size(), 1u);
}

TEST(Attachments, NamesLeadingOutsideTheFolderAreRefusedAndNothingIsOpened) {
    Fixture r(Register::Incoming);
    const std::string folder = r.dir.file("doc_in_append");
    ASSERT_TRUE(stdfs::create_directory(folder));
    // The target is relative to the link's folder, so it leads to pswd.mem in the directory above.
    ASSERT_EQ(::symlink("../pswd.mem", (folder + "/link.mem").c_str()), 0);
    ASSERT_TRUE(stdfs::create_directory(folder + "/sub"));

    // Typed into the field: a name with a folder part does not leave the field.
    r.screen().append();
    EXPECT_FALSE(r.type("app_na1", "../pswd.mem"));
    EXPECT_EQ(r.screen().focus(), "app_na1");
    // A link's name has no folder part, so the field accepts it; the refusal comes only on
    // opening, below.
    EXPECT_TRUE(r.type("app_na1", "link.mem"));
    r.screen().cancel();

    // Held by rows however they got there: none is opened.
    for (const char* name : {"../pswd.mem", "link.mem", "sub", "..", "missing.pdf"}) {
        // Written straight into the table, past the field's check, so openAttachment() has to
        // refuse each name by itself.
        const uint32_t recno =
            r.addRow({{"date", "114/01/01"}, {"no", "0001"}, {"dept", "1"}, {"app_na1", name}});
        ASSERT_TRUE(r.screen().moveFromOutside(recno));
        r.dialogs.clear();
        r.screen().openAttachment(1);
        EXPECT_EQ(r.dialogs.messages().size(), 1u) << name;
    }
    EXPECT_TRUE(r.opened.empty());
}
