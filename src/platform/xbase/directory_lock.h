#pragma once
// The lock that keeps a second running copy of the program off a data directory: an advisory
// lock on the file "guildoffice.lck" in the directory, held as long as the object lives. The
// operating system drops the lock when the process ends, however it ends, so a crash never
// leaves the directory locked. The file holds the process id of the holder, for messages.

#include <string>

#include "platform/base/status.h"

namespace go::xbase {

inline constexpr const char* kLockFileName = "guildoffice.lck";

class DirectoryLock {
public:
    // Takes the lock of `dir`. Locked when another running program (or another DirectoryLock in
    // this one) holds it; IoError when the lock file cannot be made.
    static Result<DirectoryLock> acquire(const std::string& dir);

    DirectoryLock(DirectoryLock&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    DirectoryLock& operator=(DirectoryLock&& other) noexcept;
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    ~DirectoryLock();

private:
    explicit DirectoryLock(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

}  // namespace go::xbase
