#pragma once
// A demo data directory whose member table c03 is replaced by one of any number of rows
// (scaled_tables.h), made once per run under the given name. Header only, beside demo_data_dir.h;
// the benchmarks that use it link go_bench_support.

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/support/demo_data_dir.h"
#include "bench/support/scaled_tables.h"

namespace go::bench {

inline std::string scaledMemberDataDir(const char* name, size_t members) {
    std::string dir = demoDataDir(name);
    for (const char* ext : {".dbf", ".cdx", ".fpt"}) std::filesystem::remove(dir + "/c03" + ext);
    xbase::Engine engine(FileSystem::real(), xbase::EngineOptions{false});
    Status made = writeScaledTable(engine, dir, "c03", members);
    if (!made) std::fprintf(stderr, "%s\n", made.message().c_str());
    return dir;
}

}  // namespace go::bench
