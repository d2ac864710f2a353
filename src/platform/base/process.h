#pragma once
// What the program asks the operating system about itself and its user, apart from files: where
// its executable lies, the user's home folder, its process id. Everything of that kind goes
// through here, so that another system needs a second version of this file only.

#include <string>

namespace go {

// The folder that holds the running executable (no trailing separator), or "" when the system
// cannot say.
std::string executableDirectory();

// The user's home folder, or "/" when the environment names none.
std::string homeFolder();

// This process's id, as text.
std::string processIdText();

// Makes a new folder of this user's only, with a unique name that begins with `prefix`, under the
// system's temporary folder; returns its path, or "" when it cannot be made.
std::string makeTemporaryFolder(const std::string& prefix);

}  // namespace go
