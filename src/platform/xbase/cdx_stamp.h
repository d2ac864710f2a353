#pragma once
// What an index of ours says of the table it was written for, so that an open can take the
// orders from the index instead of the rows. It sits in reserved bytes 32-71 of the .cdx file
// header, which other readers of the format ignore:
//
//   32  4  "GOst"
//   36  4  the table's record count
//   40  8  the .dbf's length
//   48  8  the .dbf's modification time (nanoseconds; 0 where the system gives none)
//   56  2  the commit number of the .dbf (its header bytes 12-13, raised by every commit)
//   58  6  zero
//   64  8  64-bit FNV-1a hash of bytes 32-63
//
// The stamp is written after the index holds the commit's keys, and only trusted when no journal
// or append mark says a commit was cut short; any write of the .dbf by another program changes
// its time or length, and every commit of ours its commit number, so a stamp that agrees with
// the .dbf names the rows the index was written from.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace go::xbase {

inline constexpr uint64_t kCdxStampOffset = 32;
inline constexpr size_t kCdxStampSize = 40;
// Where the .dbf keeps its commit number: reserved header bytes that other readers ignore.
inline constexpr uint64_t kCommitNumberOffset = 12;

struct TableFacts {
    uint32_t recordCount = 0;
    uint64_t length = 0;
    int64_t modified = 0;
    uint16_t commitNumber = 0;
    bool operator==(const TableFacts&) const = default;
};

inline uint64_t stampHash(const unsigned char* p, size_t n) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

inline std::string cdxStampBytes(const TableFacts& f) {
    unsigned char b[kCdxStampSize] = {};
    std::memcpy(b, "GOst", 4);
    auto put = [&](size_t at, uint64_t v, size_t n) {
        for (size_t i = 0; i < n; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    put(4, f.recordCount, 4);
    put(8, f.length, 8);
    put(16, static_cast<uint64_t>(f.modified), 8);
    put(24, f.commitNumber, 2);
    put(32, stampHash(b, 32), 8);
    return std::string(reinterpret_cast<const char*>(b), kCdxStampSize);
}

// True when `index` (the file, or at least its first page) carries a whole stamp of `facts`.
// A stamp that names no table, keeping the mark that the index is this program's.
inline std::string cdxBlankStampBytes() {
    std::string b(kCdxStampSize, '\0');
    b.replace(0, 4, "GOst");
    return b;
}

// Marks an index this program wrote, before any stamp: the stamp itself follows once the rows are
// known to be what the index holds.
inline void markCdxAsOurs(std::string& index) {
    if (index.size() >= kCdxStampOffset + 4) index.replace(kCdxStampOffset, 4, "GOst");
}
// True when `index` carries that mark (with a stamp or without).
inline bool cdxMarkedAsOurs(std::string_view index) {
    return index.size() >= kCdxStampOffset + 4 && index.substr(kCdxStampOffset, 4) == "GOst";
}

inline bool cdxStampNames(std::string_view index, const TableFacts& facts) {
    if (index.size() < kCdxStampOffset + kCdxStampSize) return false;
    return index.substr(kCdxStampOffset, kCdxStampSize) == cdxStampBytes(facts);
}

}  // namespace go::xbase
