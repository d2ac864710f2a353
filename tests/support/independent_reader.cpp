/*
 * Hands the Perl dump script to the shell, quoting only the script's path.
 */
#include "tests/support/independent_reader.h"

namespace go::testing_support {

CommandResult perlXbaseDump(const std::string& arguments) {
    return runCommand("perl " + quoted(GO_XBASE_DUMP) + " " + arguments);
}

}  // namespace go::testing_support
