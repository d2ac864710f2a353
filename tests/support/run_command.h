#pragma once
// Runs a command line through the shell and gives what it printed (standard output and error
// together) and its exit code.

#include <string>

namespace go::testing_support {

struct CommandResult {
    int exitCode = -1;  // -1 when the command could not run or was killed
    std::string output;
};

CommandResult runCommand(const std::string& command);

// Shell quoting of one argument: 'it'"'"'s'.
std::string quoted(const std::string& argument);

}  // namespace go::testing_support
