#pragma once
// Internal to the .cdx codec: page size, header offsets, node offsets and the byte helpers the
// reader and the writer share. The layout itself is described in cdx_file.h.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace go::xbase::cdx {

constexpr uint32_t kPage = 512;
constexpr uint32_t kHeaderSize = 1024;  // file header and every tag header: two pages
constexpr uint32_t kNone = 0xFFFFFFFF;  // no sibling
constexpr uint16_t kMaxKeyLength = 240;
constexpr uint16_t kDirectoryKeyLength = 10;

// Header fields.
constexpr uint32_t kHdrRoot = 0;
constexpr uint32_t kHdrFree = 4;
constexpr uint32_t kHdrKeyLength = 12;
constexpr uint32_t kHdrOptions = 14;
constexpr uint32_t kHdrSignature = 15;
constexpr uint32_t kHdrCollation = 494;
constexpr uint32_t kCollationSize = 8;
constexpr uint32_t kHdrDescending = 502;
constexpr uint32_t kHdrForOffset = 504;
constexpr uint32_t kHdrForLength = 506;
constexpr uint32_t kHdrKeyOffset = 508;
constexpr uint32_t kHdrKeyExprLength = 510;
constexpr uint32_t kHdrPool = 512;
constexpr uint32_t kPoolSize = 512;

constexpr uint8_t kOptUnique = 0x01;
constexpr uint8_t kOptFor = 0x08;
constexpr uint8_t kOptCompact = 0x20;
constexpr uint8_t kOptCompound = 0x40;
constexpr uint8_t kOptDirectory = 0x80;

// Node header (every node).
constexpr uint32_t kNodeAttr = 0;
constexpr uint32_t kNodeCount = 2;
constexpr uint32_t kNodeLeft = 4;
constexpr uint32_t kNodeRight = 8;
constexpr uint16_t kAttrRoot = 0x01;
constexpr uint16_t kAttrLeaf = 0x02;

// Interior nodes: entries of key_length + 8 bytes from offset 12, 500 bytes in all.
constexpr uint32_t kInteriorEntries = 12;
constexpr uint32_t kInteriorArea = 500;

// Leaf nodes.
constexpr uint32_t kLeafFree = 12;
constexpr uint32_t kLeafRecnoMask = 14;
constexpr uint32_t kLeafDupMask = 18;
constexpr uint32_t kLeafTrailMask = 19;
constexpr uint32_t kLeafRecnoBits = 20;
constexpr uint32_t kLeafDupBits = 21;
constexpr uint32_t kLeafTrailBits = 22;
constexpr uint32_t kLeafEntryBytes = 23;
constexpr uint32_t kLeafEntries = 24;
constexpr uint32_t kLeafArea = 488;

inline uint16_t get16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t get32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline uint32_t get32be(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}
inline void put16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
inline void put32(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}
inline void put32be(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

// Number of bits needed to write v (0 needs 0 bits).
inline uint8_t bitsFor(uint32_t v) {
    return static_cast<uint8_t>(std::bit_width(v));
}

// Interior entries that fit one node for a key length.
inline uint32_t interiorCapacity(uint32_t keyLength) {
    return kInteriorArea / (keyLength + 8);
}

// The word-at-a-time key comparisons below read the first key byte as the lowest bits.
static_assert(std::endian::native == std::endian::little);

inline uint64_t load64(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// Length of the common prefix of two keys of `length` bytes, at most `limit` bytes. Keys of 8
// bytes or more are compared a word at a time, the last word overlapping the one before.
inline uint32_t commonPrefix(const char* a, const char* b, uint32_t length, uint32_t limit) {
    uint32_t i = 0;
    if (length >= 8) {
        for (;; i += 8) {
            if (i + 8 > length) i = length - 8;
            uint64_t x = load64(a + i) ^ load64(b + i);
            if (x != 0) return std::min(limit, i + static_cast<uint32_t>(std::countr_zero(x) >> 3));
            if (i + 8 >= length || i + 8 >= limit) return limit;
        }
    }
    while (i < limit && a[i] == b[i]) ++i;
    return i;
}

// Number of fill bytes at the end of a key.
inline uint32_t trailingFill(const char* key, uint32_t length, char fill) {
    uint32_t n = 0;
    if (length >= 8) {
        const uint64_t pattern = 0x0101010101010101ull * static_cast<unsigned char>(fill);
        while (n + 8 <= length) {
            uint64_t x = load64(key + length - n - 8) ^ pattern;  // the key's last byte is the top
            if (x != 0) return n + static_cast<uint32_t>(std::countl_zero(x) >> 3);
            n += 8;
        }
    }
    while (n < length && key[length - 1 - n] == fill) ++n;
    return n;
}

// Smallest entry width whose record-number bits hold maxRecno.
inline uint32_t entryBytesFor(uint32_t maxRecno, uint32_t dupBits) {
    uint32_t bits = bitsFor(maxRecno) + 2 * dupBits;
    return std::max<uint32_t>(1, (bits + 7) / 8);
}

}  // namespace go::xbase::cdx
