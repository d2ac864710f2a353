#pragma once
// The locks that keep processes apart on one table. They are open-file locks on single bytes of
// the .dbf far past any data a table can hold, so they never cover a row, and other programs that
// lock records see nothing of them. The engine's one Table object per file holds them for the
// whole process, so handles and screens of one program share a table as before.
//
//   slot          who holds it                               what it keeps out
//   open          every open: shared; pack, reindex and      an exclusive use while anyone has
//                 structure changes: exclusive               the table open, and the reverse
//   writer        a writable open, exclusive                 a second writing process
//   commit        commit() exclusive while it writes; a      a reader seeing half a commit
//                 read-only open shared while it reads

#include <cstdint>
#include <string>

#include "platform/base/file_system.h"
#include "platform/base/status.h"

namespace go::xbase {

enum class Use;

inline constexpr uint64_t kLockBase = uint64_t{1} << 62;
inline constexpr uint64_t kOpenSlot = kLockBase;
inline constexpr uint64_t kWriterSlot = kLockBase + 1;
inline constexpr uint64_t kCommitSlot = kLockBase + 2;

// Takes the locks an open of kind `use` holds for its lifetime, on `dbf` (the table's own open
// file). Locked, with a message naming `name` and what is in the way, when another process holds
// the table in a way that excludes this use.
Status lockForUse(File& dbf, Use use, const std::string& name);

// Takes the commit slot for as long as it lives: exclusive for a writer, shared for a reader;
// waits for a commit of another process to end. Check status() before going on.
class CommitLock {
public:
    CommitLock(File& dbf, LockMode mode, const std::string& name);
    ~CommitLock();
    CommitLock(const CommitLock&) = delete;
    CommitLock& operator=(const CommitLock&) = delete;
    const Status& status() const { return m_status; }

private:
    File& m_file;
    Status m_status;
};

}  // namespace go::xbase
