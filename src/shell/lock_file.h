#pragma once
// The data-directory lock of a running copy, held for the whole run: the table engine's directory
// lock (an advisory lock on guildoffice.lck that the system drops when the process ends, however
// it ends).

#include <optional>
#include <string>

#include "platform/base/file_system.h"
#include "platform/xbase/directory_lock.h"
#include "shell/startup.h"

namespace go::shell {

class LockFile final : public RunningCopyLock {
public:
    LockFile(FileSystem& fs, std::string dataDir) : m_fs(fs), m_dir(std::move(dataDir)) {}
    Status acquire() override;

private:
    FileSystem& m_fs;
    std::string m_dir;
    std::optional<xbase::DirectoryLock> m_lock;
};

}  // namespace go::shell
