/*
 * Reads and appends variable-length texts kept in numbered blocks, in a big-endian and a
 * little-endian layout. One template does the decoding for both an in-memory image and an open
 * file; the two differ only in the fetch callable they hand it. Opening a file parses its header,
 * then settles the next-free number against the file size, and appends depend on that result. An
 * append writes the data and moves the number in memory only, so publishHeader must follow a batch
 * of appends to store it on disk.
 */
#include "platform/xbase/memo_file.h"

#include <algorithm>

namespace go::xbase {
namespace {

constexpr uint32_t kDbtBlockSize = 512;

// The caller must make sure that at + 4 bytes exist. Each char goes through uint8_t first, because
// a signed char of 0x80 or more would otherwise spread its sign bit over the higher bytes. Bytes
// 00 00 02 00 give 512.
uint32_t be32(std::string_view b, size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3]));
}
// Same preconditions as be32, lowest byte first: 00 02 00 00 gives 512.
uint32_t le32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}
void putBe32(std::string& b, size_t at, uint32_t v) {
    b[at] = static_cast<char>(v >> 24);
    b[at + 1] = static_cast<char>(v >> 16);
    b[at + 2] = static_cast<char>(v >> 8);
    b[at + 3] = static_cast<char>(v);
}
void putLe32(std::string& b, size_t at, uint32_t v) {
    b[at] = static_cast<char>(v);
    b[at + 1] = static_cast<char>(v >> 8);
    b[at + 2] = static_cast<char>(v >> 16);
    b[at + 3] = static_cast<char>(v >> 24);
}

// Reads a memo through `fetch(offset, n)` which returns at most n bytes at offset.
template <typename Fetch>
Result<std::string> readMemo(Fetch fetch, uint64_t fileSize, const MemoHeader& h, MemoKind kind,
                             uint32_t block, const std::string& fileName) {
    if (block == 0) return std::string();
    // Widened before multiplying, since block 100000000 with 64-byte blocks starts at 6400000000,
    // beyond 32 bits.
    const uint64_t offset = static_cast<uint64_t>(block) * h.blockSize;
    const std::string where = fileName + ": memo block " + std::to_string(block);
    const uint64_t headerSize = kind == MemoKind::Fpt ? kFptHeaderSize : kDbtBlockSize;
    // With 64-byte blocks, blocks 1 to 7 of an .fpt are refused here: block 7 starts at 448, below
    // 512.
    if (offset < headerSize) return corrupt(where + " lies inside the memo file's header");
    if (offset >= fileSize) return corrupt(where + " lies outside the file");
    if (kind == MemoKind::Fpt) {
        if (offset + 8 > fileSize) return corrupt(where + " is cut off");
        auto head = fetch(offset, 8);
        if (!head) return head.status();
        if (head->size() < 8) return corrupt(where + " is cut off");
        const uint32_t type = be32(*head, 0);
        if (type > 2)
            return corrupt(where + ": block type " + std::to_string(type) +
                           " is none of picture, text, object");
        const uint32_t length = be32(*head, 4);
        // The check at the top of this branch guarantees offset + 8 <= fileSize, so the
        // subtraction cannot wrap. Testing before the fetch also keeps a corrupt length from
        // asking for a huge buffer.
        if (length > fileSize - offset - 8)
            return corrupt(where + ": length " + std::to_string(length) + " runs past the end");
        auto data = fetch(offset + 8, length);
        if (!data) return data.status();
        if (data->size() < length) return corrupt(where + " is cut off");
        return std::move(*data);
    }
    // .dbt
    auto head = fetch(offset, 8);
    if (!head) return head.status();
    // Fewer than 8 bytes here is no error: a short memo at the end of the file falls through to
    // the scan for the end mark.
    if (head->size() >= 8 && static_cast<uint8_t>((*head)[0]) == 0xFF &&
        static_cast<uint8_t>((*head)[1]) == 0xFF && (*head)[2] == 0x08 && (*head)[3] == 0) {
        const uint32_t length = le32(*head, 4);
        // The stored length counts its own 8 bytes, so 13 means 5 bytes of text. Values below 8
        // must be caught first, or length - 8 would wrap to a huge unsigned number.
        if (length < 8 || length - 8 > fileSize - offset - 8)
            return corrupt(where + ": length runs past the end");
        return fetch(offset + 8, length - 8);
    }
    // Without a stored length, the text is gathered in pieces of up to 512 bytes until the first
    // end mark, which is left out. A memo with no mark runs to the end of the file.
    std::string text;
    uint64_t at = offset;
    while (at < fileSize) {
        auto chunk =
            fetch(at, static_cast<size_t>(std::min<uint64_t>(kDbtBlockSize, fileSize - at)));
        if (!chunk) return chunk.status();
        // An empty read would leave the position where it is and loop forever, for instance if the
        // file has shrunk below fileSize.
        if (chunk->empty()) break;
        auto end = chunk->find(kEofMark);
        if (end != std::string::npos) {
            text.append(*chunk, 0, end);
            return text;
        }
        text += *chunk;
        at += chunk->size();
    }
    return text;
}

}  // namespace

Result<MemoHeader> parseMemoHeader(std::string_view bytes, MemoKind kind,
                                   const std::string& fileName) {
    MemoHeader h;
    if (kind == MemoKind::Dbt) {
        if (bytes.size() < 4) return corrupt(fileName + ": memo file too short for its header");
        h.blockSize = kDbtBlockSize;
        h.nextFree = le32(bytes, 0);
        return h;
    }
    if (bytes.size() < 8) return corrupt(fileName + ": memo file too short for its header");
    h.nextFree = be32(bytes, 0);
    h.blockSize = be32(bytes, 4);
    // Zero must be refused before the divisions below and in settleNextFree.
    if (h.blockSize == 0 || h.blockSize > 65536)
        return corrupt(fileName + ": memo block size " + std::to_string(h.blockSize) +
                       " is not valid");
    // First block wholly past the header, rounded up: 8 for 64-byte blocks, 1 for 1000-byte
    // blocks.
    const uint32_t first = (kFptHeaderSize + h.blockSize - 1) / h.blockSize;
    if (h.nextFree < first)
        return corrupt(fileName + ": next free memo block " + std::to_string(h.nextFree) +
                       " lies inside the header");
    return h;
}

Status settleNextFree(MemoHeader& header, uint64_t fileSize, const std::string& fileName) {
    // Rounds a partly filled last block up, so 600 bytes in 64-byte blocks count as 10. On success
    // nextFree equals this count, and an append therefore starts at or after the end of the file.
    // On failure the header is left unchanged.
    const uint64_t held = (fileSize + header.blockSize - 1) / header.blockSize;
    if (header.nextFree > held)
        return corrupt(fileName + ": next free memo block " + std::to_string(header.nextFree) +
                       " lies past the end of the file (" + std::to_string(held) + " blocks)");
    header.nextFree = static_cast<uint32_t>(held);
    return Status::ok();
}

Result<std::string> readMemoAt(std::string_view fileBytes, const MemoHeader& header, MemoKind kind,
                               uint32_t block, const std::string& fileName) {
    auto fetch = [&](uint64_t offset, size_t n) -> Result<std::string> {
        // substr throws when its start lies past the end, so that case returns empty; a count that
        // is too long is simply clipped.
        if (offset >= fileBytes.size()) return std::string();
        return std::string(fileBytes.substr(static_cast<size_t>(offset), n));
    };
    return readMemo(fetch, fileBytes.size(), header, kind, block, fileName);
}

std::string emptyMemoFile(MemoKind kind, uint32_t blockSize) {
    std::string b(kind == MemoKind::Dbt ? kDbtBlockSize : kFptHeaderSize, '\0');
    if (kind == MemoKind::Dbt) {
        // The header fills block 0, so the first memo goes to block 1. The blockSize argument
        // plays no part for this kind.
        putLe32(b, 0, 1);
        return b;
    }
    putBe32(b, 0, (kFptHeaderSize + blockSize - 1) / blockSize);
    b[6] = static_cast<char>(blockSize >> 8);
    b[7] = static_cast<char>(blockSize & 0xFF);
    return b;
}

std::string memoBlockBytes(MemoKind kind, uint32_t blockSize, std::string_view text, bool pad) {
    std::string b;
    if (kind == MemoKind::Dbt) {
        // The reader stops at the first of the two marks.
        b.assign(text);
        b += kEofMark;
        b += kEofMark;
    } else {
        b.assign(8, '\0');
        putBe32(b, 0, 1);
        putBe32(b, 4, static_cast<uint32_t>(text.size()));
        b.append(text);
    }
    // The remainder test keeps a memo that already fills its blocks from gaining an extra one. In
    // 64-byte blocks, an .fpt text of 100 bytes makes 108 and gets 20 zeros, 128 in all.
    if (pad && b.size() % blockSize) b.append(blockSize - b.size() % blockSize, '\0');
    return b;
}

Result<std::unique_ptr<MemoFile>> MemoFile::open(FileSystem& fs, const std::string& path,
                                                 MemoKind kind, bool writable) {
    auto file = fs.open(path, writable ? OpenMode::ReadWrite : OpenMode::Read);
    if (!file) return file.status();
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<MemoFile> m(new MemoFile);
    m->m_fs = &fs;
    m->m_path = path;
    m->m_kind = kind;
    m->m_file = std::move(*file);
    auto size = m->m_file->size();
    if (!size) return size.status();
    m->m_size = *size;
    std::string head(8, '\0');
    auto got = m->m_file->readAt(0, head.data(), head.size());
    if (!got) return got.status();
    // Cut to what was really read, so that parseMemoHeader sees a short file as short and not as
    // zeros.
    head.resize(*got);
    auto header = parseMemoHeader(head, kind, fileNameOf(path));
    if (!header) return header.status();
    m->m_header = *header;
    // Reading is safe whatever the header says; appending is not when its number lies past the
    // end, so only that is refused.
    m->m_extent = settleNextFree(m->m_header, m->m_size, fileNameOf(path));
    return m;
}

Result<std::string> MemoFile::read(uint32_t block) const {
    auto fetch = [&](uint64_t offset, size_t n) -> Result<std::string> {
        std::string buf(n, '\0');
        auto got = m_file->readAt(offset, buf.data(), n);
        if (!got) return got.status();
        buf.resize(*got);
        return buf;
    };
    // m_size grows with each append, so memos added through this object can be read back before
    // the header is published.
    return readMemo(fetch, m_size, m_header, m_kind, block, fileNameOf(m_path));
}

Result<uint32_t> MemoFile::append(std::string_view text) {
    // Comes before the m_extent test, so an empty text succeeds even where appending is refused,
    // and nothing is written.
    if (text.empty()) return uint32_t{0};
    if (!m_extent) return m_extent;
    const uint64_t offset = static_cast<uint64_t>(m_header.nextFree) * m_header.blockSize;
    // The file may end before the next-free block (the last memo is not padded).
    if (m_size < offset) {
        // For a 600-byte file whose next free block is 10, the offset is 640 and 40 zeros are
        // written. m_size moves on at once, so a retry after a failed memo write does not fill the
        // gap again.
        std::string gap(static_cast<size_t>(offset - m_size), '\0');
        GO_TRY(m_file->writeAt(m_size, gap.data(), gap.size()));
        m_size = offset;
    }
    const std::string bytes = memoBlockBytes(m_kind, m_header.blockSize, text, false);
    GO_TRY(m_file->writeAt(offset, bytes.data(), bytes.size()));
    m_size = std::max<uint64_t>(m_size, offset + bytes.size());
    // The memo is written unpadded but takes whole blocks: 108 bytes in 64-byte blocks move
    // nextFree by 2.
    const uint64_t blocks = (bytes.size() + m_header.blockSize - 1) / m_header.blockSize;
    if (m_header.nextFree + blocks > 0xFFFFFFFFull) return ioError(m_path + ": memo file is full");
    const uint32_t first = m_header.nextFree;
    m_header.nextFree += static_cast<uint32_t>(blocks);
    return first;
}

Status MemoFile::publishHeader(bool sync) {
    // The memos must reach the disk before the number that covers them. A number that lags is
    // raised by settleNextFree at the next open, while one past the end of the file blocks further
    // appends.
    if (sync) GO_TRY(m_file->sync());
    std::string b(4, '\0');
    if (m_kind == MemoKind::Dbt)
        putLe32(b, 0, m_header.nextFree);
    else
        putBe32(b, 0, m_header.nextFree);
    // Only the first 4 bytes are replaced; the block size behind them stays as it was.
    GO_TRY(m_file->writeAt(0, b.data(), b.size()));
    if (sync) GO_TRY(m_file->sync());
    return Status::ok();
}

}  // namespace go::xbase
