// guildoffice-setup DIR [--demo] [--password P]: makes a new data directory.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/roc_date.h"
#include "platform/base/file_system.h"
#include "setup/data_directory_setup.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: guildoffice-setup DIR [--demo] [--password P]\n"
                 "  Makes a new data directory DIR (it must not exist or be empty).\n"
                 "  --password P  the login password (required without --demo)\n"
                 "  --demo        fill association 03 with demo data (password %s unless given)\n",
                 go::setup::kDemoPassword);
}

// The installation files: GUILDOFFICE_INSTALL_DIR, else the source tree's install folder.
std::string installDir() {
    if (const char* env = std::getenv("GUILDOFFICE_INSTALL_DIR"); env && *env) return env;
    return GO_INSTALL_DIR;
}

// True when fontconfig knows a font with Traditional Chinese coverage.
bool hasTraditionalChineseFont() {
    FILE* p = popen("fc-list :lang=zh-tw family 2>/dev/null", "r");
    if (!p) return false;
    char line[512];
    bool any = false;
    while (std::fgets(line, sizeof line, p)) {
        if (line[0] != '\n') any = true;
    }
    pclose(p);
    return any;
}

}  // namespace

int main(int argc, char** argv) {
    go::setup::SetupOptions options;
    options.installDir = installDir();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--password" && i + 1 < argc) {
            options.password = argv[++i];
        } else if (arg == "-h" || arg == "--help") {
            usage();
            return 0;
        } else if (!arg.empty() && arg[0] != '-' && options.dir.empty()) {
            options.dir = arg;
        } else {
            usage();
            return 2;
        }
    }
    if (options.dir.empty()) {
        usage();
        return 2;
    }
    options.today = go::data::Clock::system().today();

    const go::Result<go::setup::SetupResult> result =
        go::setup::setupDataDirectory(go::FileSystem::real(), options);
    if (!result) {
        std::fprintf(stderr, "guildoffice-setup: %s\n", result.status().message().c_str());
        return 1;
    }
    std::printf("Data directory %s: %zu tables, %zu other files", options.dir.c_str(),
                result->tables.size(), result->files.size());
    if (options.demo)
        std::printf(", %zu demo rows (password %s)", result->demoRows,
                    options.password ? "as given" : go::setup::kDemoPassword);
    std::printf(".\n");
    if (!hasTraditionalChineseFont()) {
        std::fprintf(stderr,
                     "guildoffice-setup: warning: no Traditional Chinese font is installed; the "
                     "program's texts will not show. Install one with: apt-get install "
                     "fonts-noto-cjk fonts-arphic-uming\n");
    }
    return 0;
}
