#pragma once
// The command line of guildoffice-setup, DIR [--demo] [--today YYYY-MM-DD] [--kind KK]
// [--name NAME] [--members N] [--password P], read into setup options and checked, so that a
// mistyped argument is told before anything is written.

#include <string>
#include <vector>

#include "setup/data_directory_setup.h"

namespace go::setup {

struct SetupCommand {
    SetupOptions options;  // without the installation folder, which the program knows
    bool help = false;     // -h or --help: show the usage and make nothing
};

// The usage text, several lines ending in a line break.
std::string setupUsage();

// Reads the arguments (the program's name not among them); `today` is the demo's today unless
// --today gives another. Invalid, with a message that names the argument, for an unknown option,
// an option without its value, a second directory or none, a --today that is no day of the form
// YYYY-MM-DD, a --members that is not a whole number, --today or --members without --demo, and
// whatever checkSetupOptions refuses.
Result<SetupCommand> parseSetupArguments(const std::vector<std::string>& args,
                                         const CalendarDate& today);

}  // namespace go::setup
