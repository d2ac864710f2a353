// guildoffice-setup DIR [--demo] [--today YYYY-MM-DD] [--kind KK] [--name NAME] [--members N]
// [--password P]: makes a new data directory.

#include <cstdio>
#include <string>
#include <vector>

#include "data/roc_date.h"
#include "platform/base/file_system.h"
#include "platform/report_writer/font_lookup.h"
#include "setup/data_directory_setup.h"
#include "setup/installation_files.h"
#include "setup/setup_arguments.h"

namespace {

// True when a face the screens or the reports use is installed.
bool hasTraditionalChineseFont() {
    // One family out of the three is enough: the search stops at the first for which a font file
    // is found.
    for (const char* family : {"Noto Sans CJK TC", "AR PL UMing TW", "AR PL UKai TW"}) {
        if (!go::report::findFontFile(family).empty()) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // The exit code tells the cases apart: 2 for refused arguments, 1 for a setup that failed, 0
    // for help or a finished directory.
    const go::Result<go::setup::SetupCommand> command = go::setup::parseSetupArguments(
        std::vector<std::string>(argv + 1, argv + argc), go::data::Clock::system().today());
    if (!command) {
        std::fprintf(stderr, "guildoffice-setup: %s\n%s", command.status().message().c_str(),
                     go::setup::setupUsage().c_str());
        return 2;
    }
    // Help that was asked for goes to standard output and ends before anything is created; the
    // same usage text after a refused argument goes to standard error.
    if (command->help) {
        std::printf("%s", go::setup::setupUsage().c_str());
        return 0;
    }
    // The parsed command is const, so its options are copied to fill in the folder of the
    // installation files.
    go::setup::SetupOptions options = command->options;
    options.installDir = go::setup::installationFilesDir();

    const go::Result<go::setup::SetupResult> result =
        go::setup::setupDataDirectory(go::FileSystem::real(), options);
    if (!result) {
        std::fprintf(stderr, "guildoffice-setup: %s\n", result.status().message().c_str());
        return 1;
    }
    std::printf("Data directory %s: %zu tables, %zu other files", options.dir.c_str(),
                result->tables.size(), result->files.size());
    // A password given by the user is not echoed, only "as given"; the built-in one is printed
    // because the user has no other way here to learn it.
    if (options.demo)
        std::printf(", %zu demo rows (password %s)", result->demoRows,
                    options.password ? "as given" : go::setup::kDemoPassword);
    std::printf(".\n");
    // A missing font is only a warning: the directory is already made, so the exit code stays 0.
    if (!hasTraditionalChineseFont()) {
        std::fprintf(stderr,
                     "guildoffice-setup: warning: no Traditional Chinese font is installed; the "
                     "program's texts will not show. Install one with: apt-get install "
                     "fonts-noto-cjk fonts-arphic-uming\n");
    }
    return 0;
}
