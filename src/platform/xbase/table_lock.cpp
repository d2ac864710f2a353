/*
 * Takes and gives back the locks through which programs share one table. An open takes the open
 * slot and then, unless it is read only, the writer slot, and fails at once if either is held. The
 * commit slot is waited for instead, and is held for the life of a CommitLock.
 */
#include "platform/xbase/table_lock.h"

#include "platform/xbase/table.h"

namespace go::xbase {

Status lockForUse(File& dbf, Use use, const std::string& name) {
    const LockMode open = use == Use::Exclusive ? LockMode::Exclusive : LockMode::Shared;
    Status s = dbf.lock(kOpenSlot, open, LockWait::No);
    if (!s) {
        if (s.code() != StatusCode::Locked) return s;
        return locked(use == Use::Exclusive
                          ? name + ": cannot be used exclusively while another program has it open"
                          : name +
                                ": is in exclusive use by another program (pack, reindex or a "
                                "change of structure)");
    }
    if (use == Use::ReadOnly) return Status::ok();
    // An exclusive use takes this slot too, after the open slot.
    s = dbf.lock(kWriterSlot, LockMode::Exclusive, LockWait::No);
    if (!s && s.code() == StatusCode::Locked)
        return locked(name +
                      ": is open for writing in another program; open it read only or "
                      "close it there first");
    return s;
}

// Keeps a reference to the file, so `dbf` must outlive this object.
CommitLock::CommitLock(File& dbf, LockMode mode, const std::string& name) : m_file(dbf) {
    m_status = dbf.lock(kCommitSlot, mode, LockWait::Yes);
    if (!m_status) m_status = Status(m_status.code(), name + ": " + m_status.message());
}

CommitLock::~CommitLock() {
    // Closing the file would drop the lock too; a failed unlock leaves it only until then.
    if (m_status.isOk()) (void)m_file.unlock(kCommitSlot);
}

}  // namespace go::xbase
