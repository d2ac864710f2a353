/*
 * Checks how the lock on a directory is taken and how a refusal is worded. LockSeam stands between
 * DirectoryLock::acquire and the real file system: its openLocked notes the path, then hands back
 * a preset refusal or goes on to the real one, so both outcomes run without a second process.
 * After success the lock file must hold this process's id; after a refusal the message must fit
 * both the status and what the lock file says.
 */
#include "platform/xbase/directory_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "tests/support/status_assert.h"
#include "tests/support/temp_dir.h"

namespace go::xbase {
namespace {

// The real file system, except that the lock is refused with a chosen status when one is set.
// Records the paths the lock was asked for.
class LockSeam final : public FileSystem {
public:
    std::optional<Status> refusal;
    std::vector<std::string> lockedPaths;

    Result<std::unique_ptr<File>> openLocked(const std::string& path) override {
        // Noted before the refusal is looked at, so a refused attempt is recorded too.
        lockedPaths.push_back(path);
        if (refusal) return *refusal;
        return real().openLocked(path);
    }
    Result<std::unique_ptr<File>> open(const std::string& path, OpenMode mode) override {
        return real().open(path, mode);
    }
    Status rename(const std::string& from, const std::string& to) override {
        return real().rename(from, to);
    }
    Status remove(const std::string& path) override { return real().remove(path); }
    bool exists(const std::string& path) override { return real().exists(path); }
    bool isDirectory(const std::string& path) override { return real().isDirectory(path); }
    Status makeDirectory(const std::string& path) override { return real().makeDirectory(path); }
    Result<std::vector<std::string>> list(const std::string& dir) override {
        return real().list(dir);
    }
    Status syncDirectory(const std::string& dir) override { return real().syncDirectory(dir); }
};

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the lock is asked for.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(DirectoryLockSeam, TheLockIsTakenThroughTheFileSystemAndNamesItsHolder) {
    testing_support::TempDir dir;
    LockSeam fs;
    auto lock = DirectoryLock::acquire(fs, dir.path());
    GO_ASSERT_OK(lock);
    // Comparing the whole list also shows that the lock was asked for exactly once.
    EXPECT_EQ(fs.lockedPaths, (std::vector<std::string>{dir.file(kLockFileName)}));
    // Read while `lock` is still in scope: another process must be able to learn the holder while
    // the lock is held.
    auto holder = readWholeFile(FileSystem::real(), dir.file(kLockFileName));
    GO_ASSERT_OK(holder);
    EXPECT_EQ(*holder, std::to_string(::getpid()) + "\n");
}

TEST(DirectoryLockSeam, ARefusedLockIsReportedWithTheHolderTheFileNames) {
    struct Case {
        const char* what;
        Status refusal;
        const char* fileBytes;  // nullptr: no lock file
        StatusCode code;
        const char* inMessage;
        bool namesProcess;
    } cases[] = {
        {"held by a running copy", locked("held"), "4242\n", StatusCode::Locked,
         "another running copy (process 4242)", true},
        {"held, the file names no one", locked("held"), nullptr, StatusCode::Locked,
         "another running copy", false},
        {"the lock file cannot be made", ioError("cannot make the lock file"), nullptr,
         StatusCode::IoError, "cannot make the lock file", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case, or the 4242 left by the first would be found by the
        // second.
        testing_support::TempDir dir;
        if (c.fileBytes) writeFile(dir.file(kLockFileName), c.fileBytes);
        LockSeam fs;
        fs.refusal = c.refusal;
        auto lock = DirectoryLock::acquire(fs, dir.path());
        ASSERT_FALSE(lock.isOk());
        EXPECT_EQ(lock.status().code(), c.code);
        EXPECT_NE(lock.status().message().find(c.inMessage), std::string::npos)
            << lock.status().message();
        // Checked both ways: with no lock file to read, the message must not name a process.
        EXPECT_EQ(lock.status().message().find("(process") != std::string::npos, c.namesProcess);
    }
}

}  // namespace
}  // namespace go::xbase
