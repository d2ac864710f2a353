/*
 * Takes the directory lock once; acquiring again while it is held simply succeeds.
 */
#include "shell/lock_file.h"

namespace go::shell {

Status LockFile::acquire() {
    if (m_lock) return Status::ok();
    auto lock = xbase::DirectoryLock::acquire(m_fs, m_dir);
    if (!lock) return lock.status();
    m_lock.emplace(std::move(*lock));
    return Status::ok();
}

}  // namespace go::shell
