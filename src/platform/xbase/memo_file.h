#pragma once
// Memo files: the block memo file (.fpt) of the 0x30 and 0xF5 tables, and, for reading and
// appending only, the older .dbt of 0x83 tables.
//
// .fpt (integers big-endian):
//   header 512 bytes: 0 next free block (uint32), 4 zero, 6 block size (uint16), rest zero
//   memo at block * blockSize: 0 block type (1 text, 2 object, 0 picture), 4 data length,
//        8 data; it takes ceil((8 + length) / blockSize) blocks
// .dbt: 512-byte blocks, header 0 next free block (uint32 little-endian); a memo is its text
//   ended by 0x1A (dBASE III) or starts FF FF 08 00 + length (uint32 LE, header included).
// Block 0 in a record means "no memo". Nothing is ever rewritten in place: a changed memo is
// appended and the record points at the new blocks; the old ones are dead until the table is
// packed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/file_system.h"
#include "platform/base/status.h"
#include "platform/xbase/dbf_format.h"

namespace go::xbase {

inline constexpr uint32_t kFptBlockSize = 64;
inline constexpr uint32_t kFptHeaderSize = 512;

struct MemoHeader {
    uint32_t nextFree = 0;
    uint32_t blockSize = kFptBlockSize;
};

// Parses the header of a memo file of `kind` from its first bytes. Corrupt names `fileName`.
Result<MemoHeader> parseMemoHeader(std::string_view bytes, MemoKind kind,
                                   const std::string& fileName);

// Sets the header's next-free number against a file of `fileSize` bytes: memos past a lagging
// number are kept (the number is raised to the end of the file); a number past the end of the
// file is Corrupt, since a memo written there would leave a gap of unknown blocks.
Status settleNextFree(MemoHeader& header, uint64_t fileSize, const std::string& fileName);

// Reads the memo at `block` out of a whole memo file held in memory (block 0 gives "").
// Corrupt when the block lies inside the header or outside the file, its type is not text,
// picture or object, or its length runs past the end.
Result<std::string> readMemoAt(std::string_view fileBytes, const MemoHeader& header, MemoKind kind,
                               uint32_t block, const std::string& fileName);

// The header bytes of a new, empty memo file of `kind`.
std::string emptyMemoFile(MemoKind kind, uint32_t blockSize = kFptBlockSize);
// The bytes of one memo as stored from its first block (text type), padded to whole blocks
// when `pad` is set.
std::string memoBlockBytes(MemoKind kind, uint32_t blockSize, std::string_view text, bool pad);

class MemoFile {
public:
    // Opens an existing memo file; `writable` asks for read-write access.
    static Result<std::unique_ptr<MemoFile>> open(FileSystem& fs, const std::string& path,
                                                  MemoKind kind, bool writable);

    const std::string& path() const { return m_path; }
    MemoKind kind() const { return m_kind; }
    const MemoHeader& header() const { return m_header; }

    // The memo at `block` ("" for block 0).
    Result<std::string> read(uint32_t block) const;
    // Writes `text` after the last memo and returns its first block. Corrupt when the header's
    // next-free number lies past the end of the file (see settleNextFree). The header's next-free
    // number is only raised in memory; publishHeader() makes the new memos reachable, after
    // they are on disk. An empty text is stored as block 0.
    Result<uint32_t> append(std::string_view text);
    // Writes the next-free number into the header (and syncs first when `sync`).
    Status publishHeader(bool sync);

private:
    MemoFile() = default;
    FileSystem* m_fs = nullptr;
    std::string m_path;
    MemoKind m_kind = MemoKind::Fpt;
    std::unique_ptr<File> m_file;
    MemoHeader m_header;
    uint64_t m_size = 0;
    Status m_extent;  // why no memo may be appended, or Ok
};

}  // namespace go::xbase
