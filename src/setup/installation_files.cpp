/*
 * Finds the installation files' folder at run time, from the environment or from the executable's
 * place.
 */
#include "setup/installation_files.h"

#include <cstdlib>

#include "platform/base/file_system.h"
#include "platform/base/process.h"

namespace go::setup {

std::string installationFilesDir() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("GUILDOFFICE_INSTALL_DIR"); env && *env) return env;
    return joinPath(executableDirectory(), GO_INSTALLATION_FILES_FROM_PROGRAMS);
}

}  // namespace go::setup
