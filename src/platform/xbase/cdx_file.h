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

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"

namespace go::xbase {

struct CdxTagInfo {
    std::string name;     // upper case, at most 10 characters
    std::string keyExpr;  // as stored (case kept)
    std::string forExpr;  // empty when none
    uint16_t keyLength = 0;
    uint8_t options = 0x60;  // 0x01 unique, 0x02 null byte, 0x08 FOR, 0x20 compact, 0x40 compound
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

// The fill byte a tag's keys were written with. The file does not record a tag's key type, so the
// caller that knows it (from the compiled key expression) says it; without one, every tag is read
// with the fill of its info, 0x20.
using CdxFillFn = std::function<char(const CdxTagInfo&)>;

// As readCdxTagInfos, and every tag's keys. Each tree is walked level by level from its root; the
// sibling links of every level must agree with the order of the children, every page may be used
// once, and node counts, bit widths and key bytes must fit their node, else Corrupt.
Result<std::vector<CdxTag>> readCdx(std::string_view fileBytes, const std::string& fileName,
                                    const CdxFillFn& fillOf = {});

// A tag's tree as the file lays it out: its levels from the root down (the offsets of each
// level's nodes in order), the count of each node (entries in a leaf, children in an interior
// node) in the same shape, and each leaf's entries packed (key, then record number
// little-endian).
struct CdxTreePages {
    CdxTagInfo info;
    std::vector<std::vector<uint32_t>> levels;
    std::vector<std::vector<uint32_t>> counts;
    std::vector<std::string> leaves;
};
struct CdxPages {
    std::vector<CdxTreePages> tags;  // in directory order
    std::vector<uint32_t> headers;   // each tag's header offset, the same order
    std::vector<uint32_t> unused;    // pages past the file header that no tree uses
};
// As readCdx, keeping where every page lies, so that the trees can be changed page by page.
Result<CdxPages> readCdxPages(std::string_view fileBytes, const std::string& fileName,
                              const CdxFillFn& fillOf = {});

// Checks what writeCdx expects: key length 1..240, every key exactly keyLength bytes, entries
// ascending by (key bytes, recno). Invalid names the tag and the first fault.
Status checkCdxTags(const std::vector<CdxTag>& tags);

// Builds a whole file in one pass. Each tag's entries must be sorted ascending by (key bytes,
// recno) and every key must be info.keyLength bytes (1..240); tags are written in name order in
// the directory. The key and FOR expressions together must fit the 510-byte expression pool.
// Options are written as info.options with the compact and compound bits set and the FOR bit set
// exactly when forExpr is not empty. Input outside these rules (see checkCdxTags) never crashes:
// keys are cut or padded to the key length, which is clamped to 1..240, and expressions are cut.
std::string writeCdx(const std::vector<CdxTag>& tags);

class OrderTree;
// One tag of a file laid out from its tree (see order_tree.h). `header` is filled in with the
// offset of the tag's header.
struct CdxTagTree {
    const CdxTagInfo* info = nullptr;
    OrderTree* tree = nullptr;
    uint32_t header = 0;
};
// Lays every tree out afresh as a whole new file (the tags' directory in name order, then per
// tag its header, leaves and interior levels) and returns the file.
std::string layOutCdx(std::vector<CdxTagTree>& tags);
// The 1024 bytes of a tag's header for a tree whose root is at `root`.
std::string cdxTagHeader(const CdxTagInfo& info, uint32_t root);

}  // namespace go::xbase
