/*
 * Turns the command line of guildoffice-setup into a SetupCommand or an error status. One pass
 * from left to right fills the options and stops at the first bad argument; rules that need the
 * whole command line are checked after it. The usage text takes its defaults and limits from the
 * program's constants, so a changed constant shows up there too.
 */
#include "setup/setup_arguments.h"

#include <cstdio>

namespace go::setup {
namespace {

// A whole number of at most nine digits; -1 for anything else.
int wholeNumber(const std::string& text) {
    // Nine digits reach at most 999999999, which fits a 32-bit int; ten could overflow it. Signs
    // are refused as non-digits, which leaves -1 free to mean failure.
    if (text.empty() || text.size() > 9) return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        // "120" builds up as 1, 12, 120.
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string setupUsage() {
    // Made only to read the default number of members for the text below.
    const DemoOptions usual;
    return "usage: guildoffice-setup DIR [--demo] [--today YYYY-MM-DD] [--kind KK] [--name NAME]\n"
           "                         [--members N] [--password P]\n"
           "  Makes a new data directory DIR (it must not exist or be empty).\n"
           "  --password P        the login password (required without --demo)\n"
           "  --kind KK           the kind of association 03, the first of the catalogue:\n"
           "                      01 to 04 (default " +
           std::string(kFirstAssociationKind) +
           ")\n"
           "  --name NAME         its name (default: the kind's association of Taipei, " +
           defaultAssociationName(kFirstAssociationKind) +
           " for 01)\n"
           "  --demo              fill association 03 with demo data (password " +
           kDemoPassword +
           " unless given)\n"
           "  --members N         the demo's members, 1 to " +
           std::to_string(kMaxDemoMembers) + " (default " + std::to_string(usual.members) +
           "), with ledgers in proportion\n"
           "  --today YYYY-MM-DD  the demo's today: no date after it (default: the computer's)\n";
}

Result<SetupCommand> parseSetupArguments(const std::vector<std::string>& args,
                                         const CalendarDate& today) {
    SetupCommand command;
    SetupOptions& o = command.options;
    // Holds unless --today replaces it. An option given twice keeps its last value.
    o.today = today;
    // Notes that a demo option was seen. It is judged after the loop, so --members 50 may stand
    // before --demo.
    bool demoOnly = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--password" || arg == "--today" || arg == "--kind" ||
                                arg == "--name" || arg == "--members";
        // Tested before a branch advances i, so each args[++i] below stays in range. The value is
        // taken whatever it looks like: "--name --demo" makes "--demo" the name.
        if (takesValue && i + 1 >= args.size()) return invalid(arg + " needs a value");
        if (arg == "-h" || arg == "--help") {
            command.help = true;
        } else if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--password") {
            o.password = args[++i];
        } else if (arg == "--kind") {
            o.kind = args[++i];
        } else if (arg == "--name") {
            o.associationName = args[++i];
        } else if (arg == "--today") {
            const std::optional<CalendarDate> day = parseIsoDate(args[++i]);
            // i was already advanced on the line above, so args[i] is the rejected value and not
            // the option.
            if (!day) return invalid("--today takes a day as YYYY-MM-DD, not " + args[i]);
            o.today = *day;
            demoOnly = true;
        } else if (arg == "--members") {
            o.members = wholeNumber(args[++i]);
            // Only the form of the number is judged here; 0 passes this test.
            if (o.members < 0) return invalid("--members takes a whole number, not " + args[i]);
            // A leading dash means an option, so a folder whose name begins with one has to be
            // written as a path, such as "./-data".
            demoOnly = true;
        } else if (arg.starts_with("-")) {
            return invalid("unknown option " + arg);
        } else if (!o.dir.empty()) {
            return invalid("one data directory only: " + o.dir + " and " + arg);
        } else {
            o.dir = arg;
        }
    }
    // Comes before the checks on the whole, so --help works without a directory. A bad argument
    // met in the loop still wins over it.
    if (command.help) return command;
    if (o.dir.empty()) return invalid("no data directory given");
    if (demoOnly && !o.demo)
        return invalid("--today and --members shape the demo: give --demo too");
    // Runs last, when every argument has been stored, because it judges the options together.
    GO_TRY(checkSetupOptions(o));
    return command;
}

}  // namespace go::setup
