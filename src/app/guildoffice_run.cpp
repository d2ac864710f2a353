// guildoffice-run DATADIR [--password P] [--today YYYY-MM-DD] [--time HH:MM] SCRIPT: drives the
// screens of the program without a window, from a script of JSON lines, and prints what the
// screens showed as JSON lines. The password may come from GUILDOFFICE_PASSWORD instead of the
// command line, so that it need not show in the process list; a mail password prompt is answered
// from GUILDOFFICE_MAIL_PASSWORD.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "data/roc_date.h"
#include "platform/base/file_system.h"
#include "platform/report_writer/report_writer.h"
#include "shell/headless_run.h"

namespace {

int usage(const std::string& why) {
    std::cerr << "guildoffice-run: " << why << "\n"
              << "usage: guildoffice-run DATADIR [--password P] [--today YYYY-MM-DD] "
                 "[--time HH:MM] SCRIPT\n";
    return 2;
}

std::optional<std::string> environment(const char* name) {
    const char* v = std::getenv(name);
    return v == nullptr ? std::nullopt : std::optional<std::string>(v);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> positional;
    std::optional<std::string> password, today, time;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::optional<std::string>* option = a == "--password" ? &password
                                             : a == "--today"  ? &today
                                             : a == "--time"   ? &time
                                                               : nullptr;
        if (option == nullptr) {
            if (a.rfind("--", 0) == 0) return usage("unknown option " + a);
            positional.push_back(a);
        } else if (i + 1 < args.size()) {
            *option = args[++i];
        } else {
            return usage(a + " needs a value");
        }
    }
    if (positional.size() != 2) return usage("DATADIR and SCRIPT are needed");
    if (!password) password = environment("GUILDOFFICE_PASSWORD");
    if (!password) return usage("no password: give --password or set GUILDOFFICE_PASSWORD");

    const go::data::Clock& system = go::data::Clock::system();
    go::data::CalendarDate date = system.today();
    go::data::TimeOfDay clockTime = system.timeOfDay();
    if (today) {
        std::optional<go::data::CalendarDate> d = go::data::parseIsoDate(*today);
        if (!d) return usage("--today wants YYYY-MM-DD, not " + *today);
        date = *d;
    }
    if (time) {
        std::optional<go::data::TimeOfDay> t = go::data::parseClockTime(*time);
        if (!t) return usage("--time wants HH:MM, not " + *time);
        clockTime = *t;
    }
    const go::data::FixedClock fixed(date, clockTime);
    const go::data::Clock& clock =
        today || time ? static_cast<const go::data::Clock&>(fixed) : system;

    go::Result<std::string> script = go::readWholeFile(go::FileSystem::real(), positional[1]);
    if (!script) return usage("cannot read " + positional[1] + ": " + script.status().message());
    go::shell::HeadlessRunOptions options;
    options.dataDir = positional[0];
    options.password = *password;
    options.script = std::move(*script);
    options.scriptName = positional[1];
    options.mailPassword = environment("GUILDOFFICE_MAIL_PASSWORD");
    go::report::PdfFileWriter pdf;
    options.pdfWriter = &pdf;
    return go::shell::runHeadless(options, clock, std::cout, std::cerr);
}
