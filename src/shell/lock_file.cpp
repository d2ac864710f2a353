#include "shell/lock_file.h"

#include "platform/base/file_system.h"

namespace go::shell {

LockFile::LockFile(const std::string& dataDir)
    : m_path(joinPath(dataDir, "guildoffice.lock")),
      m_lock(std::make_unique<QLockFile>(QString::fromStdString(m_path))) {
    m_lock->setStaleLockTime(0);  // only a lock whose process is gone is stale
}

Status LockFile::acquire() {
    if (m_lock->isLocked() || m_lock->tryLock(0)) return Status::ok();
    if (m_lock->error() == QLockFile::LockFailedError)
        return locked(m_path + ": held by another copy");
    return ioError(m_path + ": cannot be created");
}

}  // namespace go::shell
