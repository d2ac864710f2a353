#pragma once
// Internal to the .cdx codec: page size, header offsets, node offsets and the byte helpers the
// reader and the writer share. The layout itself is described in cdx_file.h.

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

}  // namespace go::xbase::cdx
