#pragma once
// Compact compound index files (.cdx): a tag directory and one B-tree per tag in 512-byte pages.
// Reading returns every tag's header facts and keys in index order; writing builds a complete new
// file from sorted keys, in the layout other xBase tools read.
//
// File layout (offsets in bytes, integers little-endian unless marked BE):
//   0     1024  file header = header of the tag directory (root, free list, key length 10,
//               options 0xE0, signature 0x01)
//   1024  512   tag directory leaf: tag names (upper case, blank padded to 10), "record number" =
//               offset of the tag's header
//   then, per tag, a 1024-byte tag header (root offset, key length, options, signature, order at
//   502, FOR and key expression offsets/lengths at 504-511, expression pool at 512) and its nodes:
//   interior nodes hold (full key, BE recno, BE child offset) per child; leaves hold bit-packed
//   (recno, duplicate count, trailing count) entries from the front and compressed key bytes
//   from the back.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"

namespace go::xbase {

struct CdxTagInfo {
    std::string name;       // upper case, at most 10 characters
    std::string keyExpr;    // as stored (case kept)
    std::string forExpr;    // empty when none
    uint16_t keyLength = 0;
    uint8_t options = 0x60; // 0x01 unique, 0x02 null byte, 0x08 FOR, 0x20 compact, 0x40 compound
    bool descending = false;
    std::string collation;  // empty = machine (byte) order
    char fill = ' ';        // 0x20 for character keys, 0x00 for every other type
};

struct CdxEntry {
    std::string key;  // exactly keyLength bytes
    uint32_t recno = 0;
};

struct CdxTag {
    CdxTagInfo info;
    std::vector<CdxEntry> entries;  // in stored order (ascending by key bytes, then recno)
};

// Reads the tag directory and every tag's header. Damaged or truncated files fail with Corrupt
// naming `fileName`; no input can make it crash, loop or allocate without bound.
Result<std::vector<CdxTagInfo>> readCdxTagInfos(std::string_view fileBytes,
                                                const std::string& fileName);
// As readCdxTagInfos, and every tag's keys by walking its leaves left to right.
Result<std::vector<CdxTag>> readCdx(std::string_view fileBytes, const std::string& fileName);

// Builds a whole file. Each tag's entries must be sorted ascending by (key bytes, recno) and every
// key must be info.keyLength bytes; tags are written in name order in the directory.
std::string writeCdx(const std::vector<CdxTag>& tags);

}  // namespace go::xbase
