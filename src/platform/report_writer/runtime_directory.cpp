/*
 * Ties a temporary folder and XDG_RUNTIME_DIR to one object's lifetime: the constructor makes the
 * folder and exports its path, the destructor deletes it with its contents.
 */
#include "platform/report_writer/runtime_directory.h"

#include <stdlib.h>

#include <filesystem>

namespace go::report {

PrivateRuntimeDirectory::PrivateRuntimeDirectory() {
    const char* set = std::getenv("XDG_RUNTIME_DIR");
    if (set != nullptr && *set != '\0') return;
    std::string pattern = std::filesystem::temp_directory_path().string() + "/go-report-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) return;
    m_dir = pattern;
    setenv("XDG_RUNTIME_DIR", m_dir.c_str(), 1);
}

PrivateRuntimeDirectory::~PrivateRuntimeDirectory() {
    std::error_code ignored;
    if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ignored);
}

}  // namespace go::report
