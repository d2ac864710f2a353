/*
 * Builds synthetic rows from one pseudo-random generator that the fields draw on in turn, so a
 * draw added or moved changes the random values after it. The member number alone comes from the
 * row's index.
 */
#include "bench_rows.h"

#include <cstdio>
#include <random>

namespace go::bench {
namespace {

// Common Big5 characters (two bytes each).
const char* const kChars[] = {"\xA4\xFD", "\xA4\x70", "\xA9\xFA", "\xB3\x5C", "\xA5\x5C",
                              "\xAA\x4C", "\xB1\x69", "\xA7\x64", "\xB6\xC0", "\xA6\xBF",
                              "\xB3\xAF", "\xAB\x4C", "\xA4\xA4", "\xA5\xC1", "\xB0\xEA"};
const char* const kCities[] = {"\xA5\x78\xA5\x5F\xA5\xAB", "\xB7\x73\xA5\x5F\xA5\xAB",
                               "\xAE\xE7\xB6\xE9\xA5\xAB", "\xA5\x78\xA4\xA4\xA5\xAB"};

}  // namespace

std::string rareAddressPart() {
    return "\xA4\x40\xA4\x41\xB8\xF4";  // an unusual three-character street name
}

std::vector<BenchRow> benchRows(size_t count) {
    std::mt19937 rng(20260101);
    std::vector<BenchRow> rows;
    rows.reserve(count);
    char buf[64];
    for (size_t i = 0; i < count; ++i) {
        BenchRow r;
        // 7919 shares no factor with 1000000, so numbers are scattered yet unique within a million
        // rows: row 1 gets 007919, and row 127, at 1005713, wraps to 005713.
        std::snprintf(buf, sizeof buf, "%06zu", (i * 7919) % 1000000);
        r.indx = buf;
        const int len = 2 + static_cast<int>(rng() % 3);
        for (int k = 0; k < len; ++k) r.name += kChars[rng() % 15];
        std::snprintf(buf, sizeof buf, "%c%09u", 'A' + static_cast<int>(rng() % 26),
                      static_cast<unsigned>(rng() % 1000000000));
        r.id = buf;
        r.addr = kCities[rng() % 4];
        // None of these characters is in kChars or kCities, so only rows drawn here match a search
        // for it.
        if (rng() % 100 == 0) r.addr += rareAddressPart();
        for (int k = 0; k < 6; ++k) r.addr += kChars[rng() % 15];
        std::snprintf(buf, sizeof buf, "%u\xB8\xB9", static_cast<unsigned>(rng() % 300));
        r.addr += buf;
        std::snprintf(buf, sizeof buf, "(02)%04u-%04u", static_cast<unsigned>(rng() % 10000),
                      static_cast<unsigned>(rng() % 10000));
        r.tel = buf;
        // Days stop at 28 to exist in every month; years 30 to 99 are space-padded to three
        // places, keeping the date nine bytes.
        std::snprintf(buf, sizeof buf, "%3u/%02u/%02u", 30 + static_cast<unsigned>(rng() % 70),
                      1 + static_cast<unsigned>(rng() % 12), 1 + static_cast<unsigned>(rng() % 28));
        r.birday = buf;
        r.fee = static_cast<int>(rng() % 5000);
        rows.push_back(std::move(r));
    }
    return rows;
}

}  // namespace go::bench
