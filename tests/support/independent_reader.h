#pragma once
// The readers of our files that no one here wrote: the Perl XBase modules through the script
// tests/tools/xbase-dump.pl, whose output is JSON, one object a line. A reader that is missing
// (the Perl module, Python's dbf) makes the command fail, and with it the test: it is not skipped.

#include <string>

#include "tests/support/json_lines.h"
#include "tests/support/run_command.h"

namespace go::testing_support {

// Runs the XBase reader script with `arguments` (already quoted for the shell).
CommandResult perlXbaseDump(const std::string& arguments);

// The command that runs Debian's own Python 3, where the dbf module is installed.
inline constexpr const char* kSystemPython = "/usr/bin/python3";

}  // namespace go::testing_support
