#pragma once
// The data-directory lock of a running copy: guildoffice.lock in the data directory, held for the
// whole run through QLockFile (a lock left by a crashed copy is taken over).

#include <QLockFile>
#include <memory>
#include <string>

#include "shell/startup.h"

namespace go::shell {

class LockFile final : public DirectoryLock {
public:
    explicit LockFile(const std::string& dataDir);
    Status acquire() override;

private:
    std::string m_path;
    std::unique_ptr<QLockFile> m_lock;
};

}  // namespace go::shell
