#pragma once
// A run without a desktop session (a cron job, a shell over ssh) has no XDG_RUNTIME_DIR, and Qt
// warns about it when it starts painting. This gives such a run a private one of its own for its
// lifetime, and removes it at the end; with the variable set it does nothing.

#include <string>

namespace go::report {

class PrivateRuntimeDirectory {
public:
    PrivateRuntimeDirectory();
    ~PrivateRuntimeDirectory();
    PrivateRuntimeDirectory(const PrivateRuntimeDirectory&) = delete;
    PrivateRuntimeDirectory& operator=(const PrivateRuntimeDirectory&) = delete;

private:
    std::string m_dir;  // empty when the variable was set already (or no folder could be made)
};

}  // namespace go::report
