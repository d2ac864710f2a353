#pragma once
// The data directory a benchmark runs on: $GUILDOFFICE_BENCH_DATA when set (a directory made by
// guildoffice-setup --demo), otherwise a demo data directory made afresh in the run's own
// scratch folder under the given name, with `members` members and ledgers in proportion; and
// such a directory with a member table of any size.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/scaled_tables.h"
#include "bench/support/scratch_dir.h"
#include "setup/data_directory_setup.h"

namespace go::bench {

inline std::string demoDataDir(const char* name, int members = setup::SetupOptions{}.members) {
    if (const char* dir = std::getenv("GUILDOFFICE_BENCH_DATA")) return dir;
    const std::string dir = scratchPath(name);
    setup::SetupOptions o;
    o.dir = dir;
    o.installDir = std::string(GO_SOURCE_DIR) + "/install";
    o.demo = true;
    o.today = {2026, 12, 21};
    o.members = members;
    auto made = setup::setupDataDirectory(FileSystem::real(), o);
    if (!made) std::fprintf(stderr, "%s\n", made.status().message().c_str());
    return dir;
}

// A demo data directory as demoDataDir makes it, whose member table c03 is replaced by a scaled
// one of `members` rows (scaled_tables.h).
inline std::string scaledMemberDataDir(const char* name, size_t members) {
    std::string dir = demoDataDir(name);
    for (const char* ext : {".dbf", ".cdx", ".fpt"}) std::filesystem::remove(dir + "/c03" + ext);
    xbase::Engine engine(FileSystem::real(), xbase::EngineOptions{false});
    Status made = writeScaledTable(engine, dir, "c03", members);
    if (!made) std::fprintf(stderr, "%s\n", made.message().c_str());
    return dir;
}

}  // namespace go::bench
