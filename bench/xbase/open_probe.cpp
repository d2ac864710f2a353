// Opens the member table of the benchmark in the folder given, with its orders, as a screen does
// (set to the name tag, at the top), then scans its address column once; prints the milliseconds
// of the open and of the scan and the peak of the process's anonymous memory in bytes.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/support/anon_peak.h"
#include "bench_rows.h"
#include "platform/xbase/engine.h"
#include "platform/xbase/workspace.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    using Clock = std::chrono::steady_clock;
    go::bench::AnonPeak sampling;
    const auto start = Clock::now();
    go::xbase::Engine engine(go::FileSystem::real());
    go::xbase::Workspace ws(engine);
    auto h = ws.use(argv[1], "member");
    if (!h || !(*h)->setOrder("name").isOk() || !(*h)->goTop().isOk()) return 1;
    const auto opened = Clock::now();
    auto rows = (*h)->rowsContaining("addr", go::bench::rareAddressPart());
    if (!rows || rows->empty()) return 1;
    const auto scanned = Clock::now();
    const size_t peak = sampling.stop();
    auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::printf("%.3f %.3f %zu\n", ms(opened - start), ms(scanned - opened), peak);
    return 0;
}
