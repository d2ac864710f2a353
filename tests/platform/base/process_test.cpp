/*
 * Checks where the program finds itself on disk, how it makes temporary folders, and which path
 * texts count as absolute. The first two work on the real file system, while the path check is a
 * plain table of texts.
 */
#include "platform/base/process.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/file_system.h"

namespace go {
namespace {

TEST(Process, TheExecutableDirectoryIsTheFolderThisTestWasBuiltInto) {
    // canonical() resolves links and relative parts, so two spellings of one folder compare equal.
    EXPECT_EQ(std::filesystem::canonical(executableDirectory()),
              std::filesystem::canonical(GO_TEST_BINARY_DIR));
}

TEST(Process, TemporaryFoldersAreNewPrivateAndDistinct) {
    const std::string a = makeTemporaryFolder("go-process-test-");
    const std::string b = makeTemporaryFolder("go-process-test-");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    for (const std::string& dir : {a, b}) {
        EXPECT_TRUE(fileNameOf(dir).starts_with("go-process-test-")) << dir;
        EXPECT_TRUE(FileSystem::real().isDirectory(dir));
        const auto perms = std::filesystem::status(dir).permissions();
        // No permission bit may be set for group or others: mode 0700 passes, 0750 does not.
        EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none);
        // The folder stays until its caller removes it.
        std::filesystem::remove_all(dir);
    }
    // A folder that cannot be made gives an empty name.
    EXPECT_EQ(makeTemporaryFolder("no/such/folder/"), "");
}

TEST(Paths, AbsoluteNamesAreTheRootsAndDriveLetters) {
    // Both path styles count on whatever platform runs this, with either slash and either case of
    // drive letter.
    const struct {
        const char* path;
        bool absolute;
    } cases[] = {
        {"/home/office/圖檔.jpg", true},
        {"C:\\data\\a.jpg", true},
        {"d:/pictures/a.bmp", true},
        {"圖檔1.jpg", false},
        {"pictures/a.jpg", false},
        {"./a.jpg", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isAbsolutePath(c.path), c.absolute) << c.path;
}

}  // namespace
}  // namespace go
