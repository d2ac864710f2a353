/*
 * Compares a .dbf with the memo and .cdx files beside it and collects what disagrees as lines of
 * text in a CheckReport. The .dbf is read and its header parsed first; then the number of whole
 * rows the bytes really hold is settled, and the memo links and index tags are checked within that
 * number. A memo or index file that cannot be read or parsed adds a fault and ends only its own
 * part. The rows are views into the one buffer read at the start, which must stay alive and
 * unchanged until the last part is done.
 */
#include "platform/xbase/table_check.h"

#include <algorithm>
#include <cstdio>

#include "platform/xbase/append_mark.h"
#include "platform/xbase/cdx_file.h"
#include "platform/xbase/cdx_stamp.h"
#include "platform/xbase/dbf_format.h"
#include "platform/xbase/foreign_casing.h"
#include "platform/xbase/memo_file.h"
#include "platform/xbase/table.h"
#include "platform/xbase/table_order.h"

namespace go::xbase {
namespace {

// Cuts at the last dot only, so "a.b.dbf" gives "a.b"; a name without a dot comes back whole. The
// memo and index file names are built from this.
std::string baseOf(const std::string& path) {
    const std::string name = fileNameOf(path);
    auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Borrows everything and owns nothing: the header, the schema and the buffer behind `records` must
// outlive it. `records` starts at the first row, not at the start of the file.
struct Rows {
    const DbfHeader* header;
    const FieldList* schema;
    std::string_view records;
    // Record numbers start at 1, and r must not be 0, because r - 1 is unsigned and would wrap.
    // With a record length of 100, record 3 is the 100 bytes from offset 200.
    RecordView at(uint32_t r) const {
        return RecordView(*header, *schema,
                          records.substr(static_cast<size_t>(r - 1) * header->recordLength,
                                         header->recordLength));
    }
};

// A key for a message: printable ASCII as it is, in quotes; anything else in hex.
std::string shownKey(std::string_view key) {
    // An empty key passes this test, since all_of holds for an empty range, and is shown as a pair
    // of quotes.
    const bool printable = std::all_of(key.begin(), key.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
    });
    if (printable) return "\"" + std::string(key) + "\"";
    std::string out;
    for (unsigned char c : key) out += hexByte(c).substr(2);
    return out;
}

// The width of the field alone decides how the block number is read: four bytes are a
// little-endian number, anything else is decimal digits. The bytes 2C 01 00 00 give 300, and so do
// the ten characters "       300".
uint32_t memoPointer(const DbfHeader& h, std::string_view raw) {
    if (raw.size() == 4)
        return static_cast<uint32_t>(static_cast<uint8_t>(raw[0])) |
               (static_cast<uint32_t>(static_cast<uint8_t>(raw[1])) << 8) |
               (static_cast<uint32_t>(static_cast<uint8_t>(raw[2])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(raw[3])) << 24);
    (void)h;
    // Characters that are not digits are passed over, so leading blanks add nothing and an
    // all-blank field gives 0, which checkMemos takes as no memo.
    uint64_t v = 0;
    for (char c : raw) {
        if (c >= '0' && c <= '9') v = v * 10 + static_cast<uint64_t>(c - '0');
        // Tested after each character, so v cannot overflow its 64 bits. A number too large for 32
        // bits becomes the highest value instead of wrapping round to a low block that may exist.
        if (v > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    }
    return static_cast<uint32_t>(v);
}

// Follows every memo field of records 1 to `count` to its block and tries to read the text there.
// Deleted rows are followed too, as the deletion mark is not looked at. A bad link adds a fault
// and the loop goes on to the next field.
void checkMemos(FileSystem& fs, const std::string& dbfPath, const DbfHeader& h, const Rows& rows,
                uint32_t count, CheckReport& out) {
    const MemoKind kind = h.memoKind();
    const char* ext = kind == MemoKind::Dbt ? ".dbt" : ".fpt";
    const std::string path = findIgnoringCase(fs, parentOf(dbfPath), baseOf(dbfPath) + ext);
    if (path.empty()) {
        out.faults.push_back(fileNameOf(dbfPath) + ": memo file " + baseOf(dbfPath) + ext +
                             " is missing");
        return;
    }
    const std::string name = fileNameOf(path);
    auto bytes = readWholeFile(fs, path);
    if (!bytes) {
        out.faults.push_back(bytes.status().message());
        return;
    }
    auto header = parseMemoHeader(*bytes, kind, name);
    if (!header) {
        out.faults.push_back(header.status().message());
        return;
    }
    // Kept because settling can change header->nextFree. If settling fails, the stated number is
    // put back, so the links below are still measured against what the file itself says.
    const uint32_t stated = header->nextFree;
    if (Status s = settleNextFree(*header, bytes->size(), name); !s) {
        out.faults.push_back(s.message());
        header->nextFree = stated;
    } else if (kind == MemoKind::Fpt && header->nextFree > stated) {
        // A number that had to be raised is a note, not a fault. If the file states 40 and it is
        // raised to 52, links to blocks 40 to 51 still pass the test below.
        out.notes.push_back(name + ": next free memo block " + std::to_string(stated) +
                            " lags behind the end of the file; memos are added after block " +
                            std::to_string(header->nextFree));
    }
    for (uint32_t r = 1; r <= count; ++r) {
        const RecordView row = rows.at(r);
        for (size_t f = 0; f < h.fields.size(); ++f) {
            if (!isMemoType(h.fields[f].type)) continue;
            const uint32_t block = memoPointer(h, row.raw(static_cast<int>(f)));
            if (block == 0) continue;
            const std::string where = fileNameOf(dbfPath) + ": record " + std::to_string(r) +
                                      " field " + h.fields[f].name + ": ";
            // With a next free block of 52, block 51 is read and block 52 is a fault. Skipping the
            // read keeps it to one fault per link. A .dbt has no such test here and relies on
            // readMemoAt to report a bad block.
            if (kind == MemoKind::Fpt && block >= header->nextFree) {
                out.faults.push_back(where + "memo block " + std::to_string(block) +
                                     " is past the memo file's next free block " +
                                     std::to_string(header->nextFree));
                continue;
            }
            // The text is not used; what counts is whether it can be read.
            auto text = readMemoAt(*bytes, *header, kind, block, name);
            if (!text) out.faults.push_back(where + text.status().message());
        }
    }
}

// Rebuilds each tag from the rows and compares it with the stored entries. The index is read in
// two steps: the tag descriptions first, because the orders made from them supply the fill byte
// that reading the keys asks for.
void checkIndex(FileSystem& fs, const std::string& dbfPath, const DbfHeader& h, const Rows& rows,
                uint32_t count, CheckReport& out) {
    const std::string path = findIgnoringCase(fs, parentOf(dbfPath), baseOf(dbfPath) + ".cdx");
    if (path.empty()) {
        // Without this header bit a missing .cdx is normal and nothing is reported.
        if (h.flags & 0x01)
            out.faults.push_back(fileNameOf(dbfPath) + ": index file " + baseOf(dbfPath) +
                                 ".cdx is missing although the header says there is one");
        return;
    }
    const std::string name = fileNameOf(path);
    auto bytes = readWholeFile(fs, path);
    if (!bytes) {
        out.faults.push_back(bytes.status().message());
        return;
    }
    auto infos = readCdxTagInfos(*bytes, name);
    if (!infos) {
        out.faults.push_back(infos.status().message());
        return;
    }
    const FieldList schema(h.fields);
    std::vector<TableOrder> orders;
    // The orders are paired with the stored tags by position further down, so a tag whose order
    // cannot be made ends the index check rather than leave a gap that would shift the later
    // pairs.
    for (const auto& info : *infos) {
        auto order = TableOrder::make(info, schema, fileNameOf(dbfPath));
        if (!order) {
            out.faults.push_back(order.status().message());
            return;
        }
        orders.push_back(std::move(*order));
    }
    // Looks the fill byte up by tag name: a blank for character keys and a zero byte for other
    // types, as TableOrder::make sets it. A name with no order gets a blank.
    auto fillOf = [&](const CdxTagInfo& info) {
        for (const auto& o : orders)
            if (o.name() == info.name) return o.info().fill;
        return ' ';
    };
    auto tags = readCdx(*bytes, name, fillOf);
    if (!tags) {
        out.faults.push_back(tags.status().message());
        return;
    }
    for (size_t i = 0; i < orders.size() && i < tags->size(); ++i) {
        TableOrder& order = orders[i];
        const CdxTag& stored = (*tags)[i];
        const std::string where = name + ": tag " + order.name() + ": ";
        // The rebuilt order is in plain byte order, so a tag with a collation may differ from it.
        // The checks below still run and can add further faults for the same tag.
        if (!stored.info.collation.empty())
            out.faults.push_back(where + "collation '" + stored.info.collation +
                                 "' is not byte order; rebuild it with: guildoffice-dbf repair " +
                                 fileNameOf(dbfPath) + " --retag " + order.name());
        if (stored.info.keyLength != order.info().keyLength)
            out.faults.push_back(where + "key length " + std::to_string(stored.info.keyLength) +
                                 " but the expression gives " +
                                 std::to_string(order.info().keyLength));
        const auto& e = stored.entries;
        // Entries must rise strictly by key and then by record number. Key "A" of record 5
        // followed by key "A" of record 3 is reported at entry 2, and so would the same pair
        // stored twice be. Only the first break in a tag is reported.
        for (size_t k = 1; k < e.size(); ++k) {
            const int c = e[k - 1].key.compare(e[k].key);
            if (c > 0 || (c == 0 && e[k - 1].recno >= e[k].recno)) {
                out.faults.push_back(where + "keys out of order at entry " + std::to_string(k + 1) +
                                     " (record " + std::to_string(e[k].recno) + ")");
                break;
            }
        }
        // `count` is already cut down to the rows the file holds, so the rebuild does not ask for
        // a row past its end.
        order.rebuild(count, [&](uint32_t r) { return rows.at(r); });
        const auto& want = order.entries();
        // Asked before the plain comparison, which would describe the same tag only as a wrong
        // count or a wrong entry. This way the one line names the cause and the repair command.
        if (!cdxMarkedAsOurs(*bytes) && upperCasedElsewhere(order.info().keyExpr, want, e)) {
            out.faults.push_back(where +
                                 "keys upper-cased by another program's code page; rebuild it "
                                 "with: guildoffice-dbf repair " +
                                 fileNameOf(dbfPath) + " --retag " + order.name());
            continue;
        }
        // The loop below indexes both lists with one counter, so it needs them to be of equal
        // size.
        if (want.size() != e.size()) {
            out.faults.push_back(where + std::to_string(e.size()) + " keys but the rows give " +
                                 std::to_string(want.size()));
            continue;
        }
        // Stops at the first difference, because one missing or extra key shifts the entries after
        // it and would repeat the same fault down the list.
        for (size_t k = 0; k < e.size(); ++k) {
            if (e[k].recno != want[k].recno || e[k].key != want[k].key) {
                out.faults.push_back(where + "entry " + std::to_string(k + 1) + " is record " +
                                     std::to_string(e[k].recno) + " key " + shownKey(e[k].key) +
                                     " but the rows give record " + std::to_string(want[k].recno) +
                                     " key " + shownKey(want[k].key) + " there");
                break;
            }
        }
    }
}

}  // namespace

// A .dbf that cannot be read or parsed gives a report with that single fault. Past that point
// nothing ends the check early, so one report can hold faults from the rows, the memo file and the
// index together.
CheckReport checkTable(FileSystem& fs, const std::string& dbfPath) {
    CheckReport out;
    const std::string name = fileNameOf(dbfPath);
    auto bytes = readWholeFile(fs, dbfPath);
    if (!bytes) {
        out.faults.push_back(bytes.status().message());
        return out;
    }
    auto header = parseDbfHeader(*bytes, name);
    if (!header) {
        out.faults.push_back(header.status().message());
        return out;
    }
    const DbfHeader& h = *header;
    // 32 fixed bytes, 32 for each field, one byte that ends the field list and, in the newer
    // format, 263 bytes of backlink. Five fields in the newer format need 32 + 160 + 1 + 263 =
    // 456.
    const size_t minimum = 32 + 32 * h.fields.size() + 1 + (h.isNewer() ? 263 : 0);
    if (h.headerLength < minimum)
        out.notes.push_back(name + ": header length " + std::to_string(h.headerLength) +
                            " leaves out the backlink area");
    const uint64_t body = bytes->size() - h.headerLength;
    // Whole rows only: a body of 1050 bytes with rows of 100 holds 10, and the division drops the
    // partial row.
    const uint64_t held = body / h.recordLength;
    uint32_t count = h.recordCount;
    if (held < h.recordCount) {
        out.faults.push_back(name + ": truncated: the header counts " +
                             std::to_string(h.recordCount) + " records but the file holds " +
                             std::to_string(held));
        // The loops below and both helpers run to this lower count, which keeps them inside the
        // buffer.
        count = static_cast<uint32_t>(held);
    } else {
        const uint64_t extra = body - static_cast<uint64_t>(h.recordCount) * h.recordLength;
        // Nothing, or a single end-of-file mark, is the normal end of the file and is not
        // reported.
        const bool onlyEof = extra == 0 || (extra == 1 && (*bytes)[bytes->size() - 1] == kEofMark);
        const bool wholeRows = held > h.recordCount;
        // If the header counts 10 rows and the file holds 12, the two extra rows are a fault
        // unless the append mark explains them. Explained rows, and leftovers shorter than one
        // row, end up as the note below.
        if (wholeRows && !readAppendMark(*bytes).explains(h.recordCount, held))
            out.faults.push_back(name + ": " + std::to_string(held - h.recordCount) +
                                 " rows lie past the header's record count of " +
                                 std::to_string(h.recordCount) +
                                 "; take them in with: guildoffice-dbf repair " + name + " --rows");
        else if (!onlyEof)
            out.notes.push_back(name + ": " + std::to_string(extra) +
                                " bytes after the last counted record (an append that did not "
                                "finish); the next writable open or append removes them");
    }
    // The schema pointer is filled in two lines down and must be set before at() is called, which
    // dereferences it.
    Rows rows{&h, nullptr, std::string_view(*bytes).substr(h.headerLength)};
    const FieldList schema(h.fields);
    rows.schema = &schema;
    for (uint32_t r = 1; r <= count; ++r) {
        // The first byte of each row is its deletion mark.
        const char mark = rows.records[static_cast<size_t>(r - 1) * h.recordLength];
        if (mark != kLiveMark && mark != kDeletedMark)
            out.faults.push_back(name + ": record " + std::to_string(r) + ": deletion mark " +
                                 hexByte(static_cast<uint8_t>(mark)) + " is neither ' ' nor '*'");
    }
    if (h.hasMemoFields() && h.memoKind() != MemoKind::None)
        checkMemos(fs, dbfPath, h, rows, count, out);
    checkIndex(fs, dbfPath, h, rows, count, out);
    return out;
}

}  // namespace go::xbase
