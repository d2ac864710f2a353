#pragma once
// Where the installed programs find the files a new data directory receives (report layouts,
// picture, icon): beside their own executable, never at a path fixed when they were built, so an
// installation works wherever its prefix lies.

#include <string>

namespace go::setup {

// GUILDOFFICE_INSTALL_DIR when it is set; otherwise the folder that the build names
// relative to the folder of the running executable (../share/guildoffice from bin/). The build tree
// has the same shape, so the programs in it find the source tree's install/ folder the same way.
std::string installationFilesDir();

}  // namespace go::setup
