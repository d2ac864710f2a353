/*
 * Runs a command through popen and gathers its output before asking for the exit code.
 */
#include "tests/support/run_command.h"

#include <sys/wait.h>

#include <cstdio>

namespace go::testing_support {

CommandResult runCommand(const std::string& command) {
    CommandResult r;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    // Waits for the child to end; a child killed by a signal has no exit code and gives -1.
    const int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string quoted(const std::string& argument) {
    std::string out = "'";
    // Nothing can escape a quote inside single quotes, so they are closed, the quote is added in
    // double quotes, and they are opened again.
    for (char c : argument) out += c == '\'' ? std::string("'\"'\"'") : std::string(1, c);
    return out + "'";
}

}  // namespace go::testing_support
