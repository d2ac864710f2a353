// Damaged bytes: memo blocks, memo headers, table headers and journals that do not hold together
// are Corrupt naming the file and the place, or undo nothing; and the older memo file read and
// written as it stands.

#include <gtest/gtest.h>

#include "disk_fault_test.h"
#include "file_bytes.h"
#include "platform/xbase/cdx_journal.h"
#include "platform/xbase/dbf_format.h"
#include "platform/xbase/memo_file.h"
#include "tests/support/files.h"
#include "tests/support/status_assert.h"
#include "tests/support/temp_dir.h"

namespace go::xbase::test {
namespace {

using namespace ::go::testing_support;
using Fault = DiskFaultFileSystem::Fault;

// FNV-1a over the bytes: the journal's own check, for journals whole by their hash whose runs do
// not hold together.
std::string withHash(std::string body) {
    uint64_t h = 14695981039346656037ull;
    // The cast to uint8_t matters where char is signed: a byte such as 0xFF would otherwise
    // sign-extend and change the upper bits of the hash too.
    for (char c : body) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    for (int k = 0; k < 8; ++k) body += static_cast<char>(h >> (8 * k));
    return body;
}

// Journals damaged through withHash carry a matching hash, so they are refused for their runs and
// not for their checksum. The one cut short and the bare tag do not end in a whole hash.
TEST(JournalTest, AJournalWhoseRunsDoNotHoldTogetherUndoesNothing) {
    const std::string good = journalOfRuns(10, {{2, "old"}});
    const std::string body = good.substr(0, good.size() - 8);
    // Overwrites four bytes of the body, lowest byte first, and hashes it again; without the new
    // hash a refusal would prove only that the checksum works.
    auto patched = [&](size_t at, uint32_t v) {
        std::string b = body;
        for (int k = 0; k < 4; ++k)
            b[at + static_cast<size_t>(k)] = static_cast<char>(v >> (8 * k));
        return withHash(b);
    };
    std::string index = "0123456789";
    ASSERT_TRUE(rollBackCdxJournal(index, good));
    EXPECT_EQ(index, "01old56789");
    // The first journal's run starts at 8 and is 4 bytes long, so it would end at 12 in an index
    // of 10. Offset 12 of a journal holds the count of runs, and offset 24 the length of the first
    // run.
    struct Case {
        std::string journal;
        const char* why;
    } cases[] = {
        {journalOfRuns(10, {{8, "past"}}), "a run past the old length"},
        {patched(12, 2), "two runs counted, one there"},
        {patched(24, 100), "a run longer than the journal"},
        {withHash(body + "x"), "bytes after the last run"},
        {good.substr(0, good.size() - 1), "cut short"},
        {"GOjn", "too short for its header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(readJournal(c.journal).has_value());
        std::string untouched = "0123456789";
        EXPECT_FALSE(rollBackCdxJournal(untouched, c.journal));
        // The index must be as it was, byte for byte: a journal refused midway through its runs
        // would leave it half undone.
        EXPECT_EQ(untouched, "0123456789");
    }
}

// A memo file in memory: the header of `kind` and the memos, each from its first block.
struct MemoBytes {
    MemoKind kind;
    uint32_t blockSize;
    std::string bytes;

    // Pads the header to a whole block, because add takes the next block number from the size
    // divided by blockSize. The bytes must be a whole number of blocks whenever add is called.
    MemoBytes(MemoKind k, uint32_t size) : kind(k), blockSize(size), bytes(emptyMemoFile(k, size)) {
        if (bytes.size() % blockSize) bytes.append(blockSize - bytes.size() % blockSize, '\0');
    }
    // Returns the block where raw starts, then fills its last block with zeros so the next memo
    // starts on a boundary: in blocks of 64, 70 bytes take 128. The next free block in the header
    // is not moved on.
    uint32_t add(std::string_view raw) {
        const auto block = static_cast<uint32_t>(bytes.size() / blockSize);
        bytes += raw;
        if (bytes.size() % blockSize) bytes.append(blockSize - bytes.size() % blockSize, '\0');
        return block;
    }
    MemoHeader header() const { return *parseMemoHeader(bytes, kind, "c03.fpt"); }
};

TEST(MemoBytesTest, DamagedMemoBlocksAreCorruptNamingTheFileAndTheBlock) {
    MemoBytes fpt(MemoKind::Fpt, 64);
    const uint32_t hello = fpt.add(memoBlockBytes(MemoKind::Fpt, 64, "hello", false));
    // A memo block starts with its type at byte 0 and the text's length at byte 4, both big-endian
    // in this kind of file. Each damaged copy has one of them overwritten: type 3 here, then
    // length 1000 for a text of 4 bytes.
    std::string badType = memoBlockBytes(MemoKind::Fpt, 64, "typed", false);
    putBe32(badType, 0, 3);
    const uint32_t typed = fpt.add(badType);
    std::string tooLong = memoBlockBytes(MemoKind::Fpt, 64, "long", false);
    putBe32(tooLong, 4, 1000);
    const uint32_t longer = fpt.add(tooLong);
    // The last memo's header runs past the end of the file.
    std::string cut = fpt.bytes + std::string("\0\0\0\x01", 4);
    const auto cutBlock = static_cast<uint32_t>(fpt.bytes.size() / 64);

    EXPECT_EQ(*readMemoAt(fpt.bytes, fpt.header(), MemoKind::Fpt, hello, "c03.fpt"), "hello");
    // Block 0 stands for no memo and reads as empty text, not as an error.
    EXPECT_EQ(*readMemoAt(fpt.bytes, fpt.header(), MemoKind::Fpt, 0, "c03.fpt"), "");
    struct Case {
        // A view, not a copy: fpt.bytes and cut must not change once the cases are built. Block 3
        // starts at byte 192, still in the header; block 500 would start at byte 32000, far past
        // the end.
        std::string_view file;
        uint32_t block;
        const char* says;
    } cases[] = {
        {fpt.bytes, 3, "inside the memo file's header"},
        {fpt.bytes, 500, "outside the file"},
        {fpt.bytes, typed, "block type 3 is none of"},
        {fpt.bytes, longer, "length 1000 runs past the end"},
        {cut, cutBlock, "cut off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        auto read = readMemoAt(c.file, fpt.header(), MemoKind::Fpt, c.block, "c03.fpt");
        ASSERT_FALSE(read.isOk());
        EXPECT_EQ(read.status().code(), StatusCode::Corrupt);
        EXPECT_TRUE(mentions(read.status(), "c03.fpt: memo block " + std::to_string(c.block)))
            << read.status().message();
        EXPECT_TRUE(mentions(read.status(), c.says)) << read.status().message();
    }
}

TEST(MemoBytesTest, OlderMemoFilesReadToTheirEndMarkOrByTheirLength) {
    MemoBytes dbt(MemoKind::Dbt, 512);
    const uint32_t ended = dbt.add(memoBlockBytes(MemoKind::Dbt, 512, "ended", false));
    // A memo longer than a block, its end mark in the second block.
    const uint32_t twoBlocks = dbt.add(std::string(600, 'y') + "\x1A\x1A");
    // The other way to store a memo: 4 marker bytes, then a little-endian length that counts the 8
    // bytes of this head as well. 8 + 7 = 15 covers the head and "counted".
    std::string counted("\xFF\xFF\x08\x00", 4);
    counted += std::string(4, '\0');
    putLe32(counted, 4, 8 + 7);
    const uint32_t byLength = dbt.add(counted + "counted");
    std::string negative = counted;
    // A length of 4 is less than the head itself, which would leave a text of -4 bytes.
    putLe32(negative, 4, 4);
    const uint32_t tooShort = dbt.add(negative);
    std::string huge = counted;
    putLe32(huge, 4, 100000);
    const uint32_t tooLong = dbt.add(huge);
    // The last memo has no end mark: it runs to the end of the file.
    MemoBytes unended = dbt;
    const uint32_t open = unended.add("to the end");
    // add filled the 10 bytes up to 512; taking 502 off again leaves the text as the last thing in
    // the file, with no zeros after it.
    unended.bytes.resize(unended.bytes.size() - (512 - 10));

    const MemoHeader h = dbt.header();
    EXPECT_EQ(h.blockSize, 512u);
    EXPECT_EQ(*readMemoAt(dbt.bytes, h, MemoKind::Dbt, ended, "c03.dbt"), "ended");
    EXPECT_EQ(*readMemoAt(dbt.bytes, h, MemoKind::Dbt, twoBlocks, "c03.dbt"),
              std::string(600, 'y'));
    EXPECT_EQ(*readMemoAt(dbt.bytes, h, MemoKind::Dbt, byLength, "c03.dbt"), "counted");
    EXPECT_EQ(*readMemoAt(unended.bytes, h, MemoKind::Dbt, open, "c03.dbt"), "to the end");
    for (uint32_t block : {tooShort, tooLong}) {
        auto read = readMemoAt(dbt.bytes, h, MemoKind::Dbt, block, "c03.dbt");
        ASSERT_FALSE(read.isOk());
        EXPECT_EQ(read.status().code(), StatusCode::Corrupt);
        EXPECT_TRUE(mentions(read.status(), "c03.dbt: memo block " + std::to_string(block)))
            << read.status().message();
    }
    EXPECT_EQ(*readMemoAt(dbt.bytes, h, MemoKind::Dbt, 0, "c03.dbt"), "");
}

TEST(MemoBytesTest, MemoHeadersThatCannotBeTrustedAreCorrupt) {
    std::string fpt = emptyMemoFile(MemoKind::Fpt, 64);
    // 70000 needs more than 16 bits, so the message naming it shows that all four bytes from
    // offset 4 count; the low two alone would give 4464.
    auto withBlockSize = [&](uint32_t size) {
        std::string b = fpt;
        putBe32(b, 4, size);
        return b;
    };
    std::string insideHeader = fpt;
    // In blocks of 64, block 2 starts at byte 128, so a memo appended there would overwrite part
    // of the header.
    putBe32(insideHeader, 0, 2);
    // Seven bytes are one short of the end of the block size, at 4 to 7; three are one short of
    // the next free block number that opens the older kind.
    struct Case {
        std::string bytes;
        MemoKind kind;
        const char* says;
    } cases[] = {
        {fpt.substr(0, 7), MemoKind::Fpt, "memo file too short for its header"},
        {std::string(3, '\0'), MemoKind::Dbt, "memo file too short for its header"},
        {withBlockSize(0), MemoKind::Fpt, "memo block size 0 is not valid"},
        {withBlockSize(70000), MemoKind::Fpt, "memo block size 70000 is not valid"},
        {insideHeader, MemoKind::Fpt, "next free memo block 2 lies inside the header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        auto h = parseMemoHeader(c.bytes, c.kind, "c03.fpt");
        ASSERT_FALSE(h.isOk());
        EXPECT_EQ(h.status().code(), StatusCode::Corrupt);
        EXPECT_EQ(h.status().message(), std::string("c03.fpt: ") + c.says) << h.status().message();
    }
}

TEST(MemoFileTest, AnOlderMemoFileTakesMemosAndPublishesItsNextFreeBlock) {
    TempDir dir;
    const std::string path = dir.file("old.dbt");
    ASSERT_TRUE(writeFile(path, emptyMemoFile(MemoKind::Dbt)));
    uint32_t first = 0, second = 0;
    {
        auto memo = MemoFile::open(FileSystem::real(), path, MemoKind::Dbt, true);
        GO_ASSERT_OK(memo);
        EXPECT_EQ(*(*memo)->append(""), 0u);  // no text, no block
        first = *(*memo)->append("one");
        // 700 characters need two blocks of 512, numbers 2 and 3, so the next free block is 4.
        second = *(*memo)->append(std::string(700, 'z'));
        GO_ASSERT_OK((*memo)->publishHeader(true));
    }
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    const std::string bytes = readFile(path);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x04\0\0\0", 4));  // little-endian, after 2 blocks
    auto reread = MemoFile::open(FileSystem::real(), path, MemoKind::Dbt, false);
    GO_ASSERT_OK(reread);
    EXPECT_EQ((*reread)->header().nextFree, 4u);
    EXPECT_EQ(*(*reread)->read(first), "one");
    EXPECT_EQ(*(*reread)->read(second), std::string(700, 'z'));
}

TEST(MemoFileTest, AMemoFileWhoseReadsFailIsNotOpened) {
    TempDir dir;
    const std::string path = dir.file("c03.fpt");
    ASSERT_TRUE(writeFile(path, emptyMemoFile(MemoKind::Fpt)));
    DiskFaultFileSystem fs;
    // Arming again replaces the earlier fault. With no reads let through, the very first read
    // fails.
    for (Fault fault : {Fault::FailSize, Fault::FailRead}) {
        fs.arm(".fpt", fault);
        auto memo = MemoFile::open(fs, path, MemoKind::Fpt, true);
        ASSERT_FALSE(memo.isOk());
        EXPECT_EQ(memo.status().code(), StatusCode::IoError);
        EXPECT_TRUE(mentions(memo.status(), path)) << memo.status().message();
    }
    EXPECT_EQ(readFile(path), emptyMemoFile(MemoKind::Fpt));
}

// The c03 header laid out anew, for damaging one byte or field at a time.
std::string tableHeader(uint8_t type, std::vector<FieldDef> fields) {
    auto h = layoutDbfHeader(type, kCodePageBig5, std::move(fields), false);
    EXPECT_TRUE(h.isOk()) << h.status().message();
    return h ? buildDbfHeader(*h) : std::string();
}

// A header of 300 text fields of 255 bytes: more than a record can hold.
std::string manyFields() {
    // Filled in by hand, since validateFields refuses such a list. The fields take 300 x 255 =
    // 76500 bytes, more than 16 bits can hold, while the header length, 32 + 32 x 300 + 1 = 9633,
    // still fits.
    DbfHeader h;
    h.type = 0x03;
    for (int i = 0; i < 300; ++i) {
        h.fields.push_back({"F" + std::to_string(i), 'C', 255, 0, 0});
        h.offsets.push_back(0);
    }
    h.headerLength = static_cast<uint16_t>(32 + 32 * h.fields.size() + 1);
    h.recordLength = 1;
    return buildDbfHeader(h);
}

TEST(TableHeaderTest, DamagedHeadersAreCorruptNamingTheFileAndTheFault) {
    const std::vector<FieldDef> fields = {{"INDX", 'C', 4, 0, 0}, {"FEE", 'N', 7, 0, 0}};
    const std::string good = tableHeader(kTypeNewer, fields);
    // Without the backlink area the header ends where its descriptors do.
    const std::string plain = tableHeader(0x03, fields);
    ASSERT_TRUE(parseDbfHeader(good, "c03.dbf").isOk());
    ASSERT_TRUE(parseDbfHeader(plain, "c03.dbf").isOk());
    // One 0x00 after the descriptors' end, as some writers leave it, is a header too.
    std::string padded = plain + std::string(1, '\0');
    // plain is 97 bytes: 32, two descriptors of 32 and an end byte. The extra byte makes 98, and
    // the header length at offset 8 must say so; 98 fits in its low byte.
    padded[8] = static_cast<char>(padded.size());
    ASSERT_TRUE(parseDbfHeader(padded, "c03.dbf").isOk());
    // Replaces as many bytes as it is given, so the size and later offsets hold. A zero byte has
    // to come as a std::string of length 1, because a "\0" literal would make an empty view and
    // change nothing.
    auto with = [](std::string b, size_t at, std::string_view bytes) {
        b.replace(at, bytes.size(), bytes);
        return b;
    };
    auto le16 = [](uint16_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    const uint16_t headerLength = static_cast<uint16_t>(good.size());
    // Descriptors start at 32 and 64; in each, the name takes 11 bytes and the length is at 16,
    // with its high byte at 17. In plain, byte 96 is the end mark. The record is 1 + 4 + 7 = 12
    // bytes, so 13 is refused, and reading INDX as 0 + 256 wide would make it 264.
    struct Case {
        std::string bytes;
        const char* says;
    } cases[] = {
        {good.substr(0, 20), "file too short for a table header"},
        {with(good, 0, "\x07"), "type byte 0x07 is not a table"},
        {with(good, 8, le16(20)), "header length 20 is too short"},
        {good.substr(0, 100), "file ends inside the header"},
        {with(good, 10, le16(0)), "record length is zero"},
        {with(plain, 96, "X"), "the field descriptors do not end inside the header"},
        {with(good, 32 + 16, std::string(1, '\0')), "field INDX has length 0"},
        // No length, and a high byte that does not give the record length either.
        {with(with(good, 32 + 16, std::string(1, '\0')), 32 + 17, "\x01"),
         "field INDX has length 0"},
        {manyFields(), "fields longer than a record can be"},
        {with(good, 32, std::string(11, '\0')), "a field has no name"},
        {with(good, 32, "\x0D"), "the table has no fields"},
        {with(good, 8, le16(headerLength - 5)), "does not match its 2 fields"},
        {with(good, 10, le16(13)), "record length 13 does not match the fields (12)"},
        {with(good, 64, std::string("INDX\0\0\0\0\0\0\0", 11)), "field INDX appears twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        auto h = parseDbfHeader(c.bytes, "c03.dbf");
        ASSERT_FALSE(h.isOk());
        EXPECT_EQ(h.status().code(), StatusCode::Corrupt);
        EXPECT_TRUE(h.status().message().starts_with("c03.dbf: ")) << h.status().message();
        EXPECT_TRUE(mentions(h.status(), c.says)) << h.status().message();
    }
}

TEST(TableHeaderTest, TextFieldsWiderThanAByteKeepTheirLengthInTheDecimalsByte) {
    const std::string bytes = tableHeader(0x03, {{"WIDE", 'C', 300, 0, 0}, {"N", 'N', 3, 0, 0}});
    auto h = parseDbfHeader(bytes, "c03.dbf");
    GO_ASSERT_OK(h);
    // 300 is stored as 44 in the length byte and 1 in the decimals byte (44 + 256); the parser
    // must join them and report no decimals.
    EXPECT_EQ(h->fields[0].length, 300);
    EXPECT_EQ(h->fields[0].decimals, 0);
    // Fields start after the one-byte deletion flag, so the second is at 1 + 300 = 301 and the
    // record is 301 + 3 = 304 bytes.
    EXPECT_EQ(h->offsets[1], 301);
    EXPECT_EQ(h->recordLength, 304);
    EXPECT_EQ(h->memoKind(), MemoKind::None);
}

TEST(TableHeaderTest, FieldListsThatCannotBeCreatedAreRefusedNamingTheField) {
    const FieldDef ok{"INDX", 'C', 4, 0, 0};
    // Each field follows a valid INDX, so the refusal must name the second one, and indx in small
    // letters counts as the same name. A number 3 wide with 2 decimals is refused: 0.00 needs 4
    // characters. Type 0x03 takes neither the 4-byte M nor I, though kTypeNewer takes both.
    struct Case {
        FieldDef field;
        uint8_t type;
        const char* says;
    } cases[] = {
        {{"", 'C', 4, 0, 0}, kTypeNewer, "name must be 1-10 bytes"},
        {{"ELEVENCHARS", 'C', 4, 0, 0}, kTypeNewer, "name must be 1-10 bytes"},
        {{"1ST", 'C', 4, 0, 0}, kTypeNewer, "name must start with a letter"},
        {{"A-B", 'C', 4, 0, 0}, kTypeNewer, "letters, digits and '_' only"},
        {{"indx", 'C', 4, 0, 0}, kTypeNewer, "appears twice"},
        {{"WIDE", 'C', 255, 0, 0}, kTypeNewer, "do not suit type C"},
        {{"FEE", 'N', 21, 0, 0}, kTypeNewer, "do not suit type N"},
        {{"FEE", 'N', 3, 2, 0}, kTypeNewer, "do not suit type N"},
        {{"PAID", 'L', 2, 0, 0}, kTypeNewer, "do not suit type L"},
        {{"BORN", 'D', 10, 0, 0}, kTypeNewer, "do not suit type D"},
        {{"NOTE", 'M', 10, 0, 0}, kTypeNewer, "do not suit type M"},
        {{"NOTE", 'M', 4, 0, 0}, 0x03, "do not suit type M"},
        {{"COUNT", 'I', 4, 0, 0}, 0x03, "do not suit type I"},
        {{"AMOUNT", 'Y', 4, 0, 0}, kTypeNewer, "do not suit type Y"},
        {{"PIC", 'Q', 4, 0, 0}, kTypeNewer, "type 'Q' cannot be created"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const Status s = validateFields({ok, c.field}, c.type);
        EXPECT_EQ(s.code(), StatusCode::Invalid);
        EXPECT_TRUE(mentions(s, "field " + c.field.name + ": ")) << s.message();
        EXPECT_TRUE(mentions(s, c.says)) << s.message();
    }
    EXPECT_EQ(validateFields({}, kTypeNewer).code(), StatusCode::Invalid);
    std::vector<FieldDef> tooWide;
    // A width of 254 is one below the refused 255, so the complaint is about the sum: 300 x 254 =
    // 76200 bytes.
    for (int i = 0; i < 300; ++i) tooWide.push_back({"F" + std::to_string(i), 'C', 254, 0, 0});
    const Status wide = validateFields(tooWide, kTypeNewer);
    EXPECT_EQ(wide.code(), StatusCode::Invalid);
    EXPECT_TRUE(mentions(wide, "longer than a record can be")) << wide.message();
    // Every type the engine writes, at its width.
    GO_EXPECT_OK(validateFields({ok,
                                 {"FEE", 'N', 7, 2, 0},
                                 {"RATE", 'F', 10, 4, 0},
                                 {"PAID", 'L', 1, 0, 0},
                                 {"BORN", 'D', 8, 0, 0},
                                 {"NOTE", 'M', 4, 0, 0},
                                 {"COUNT", 'I', 4, 0, 0},
                                 {"SIZE", 'B', 8, 0, 0},
                                 {"AMOUNT", 'Y', 8, 0, 0},
                                 {"STAMP", 'T', 8, 0, 0}},
                                kTypeNewer));
}

}  // namespace
}  // namespace go::xbase::test
