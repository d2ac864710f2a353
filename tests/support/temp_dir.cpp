/*
 * Ties a temporary folder's life to an object: made in the constructor, removed in the destructor.
 */
#include "tests/support/temp_dir.h"

#include <filesystem>

#include "platform/base/process.h"

namespace go::testing_support {

TempDir::TempDir() {
    m_path = makeTemporaryFolder("guildoffice-test-");
}

TempDir::~TempDir() {
    // With an error code, a failed removal is passed over instead of throwing from the destructor.
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

}  // namespace go::testing_support
