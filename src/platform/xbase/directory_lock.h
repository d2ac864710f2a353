#pragma once
// The lock that keeps a second running copy of the program off a data directory: a lock on the
// file "guildoffice.lck" in the directory, taken through the file-system seam and held as long as
// the object lives. The operating system drops the lock when the process ends, however it ends, so
// a crash never leaves the directory locked. The file holds the process id of the holder, for
// messages.

#include <memory>
#include <string>

#include "platform/base/file_system.h"
#include "platform/base/status.h"

namespace go::xbase {

inline constexpr const char* kLockFileName = "guildoffice.lck";

class DirectoryLock {
public:
    // Takes the lock of `dir`. Locked when another running program (or another DirectoryLock in
    // this one) holds it, with the holder's process id in the message when the file names it;
    // IoError when the lock file cannot be made.
    static Result<DirectoryLock> acquire(FileSystem& fs, const std::string& dir);

private:
    explicit DirectoryLock(std::unique_ptr<File> file) : m_file(std::move(file)) {}
    std::unique_ptr<File> m_file;  // the lock lasts as long as this open file
};

}  // namespace go::xbase
