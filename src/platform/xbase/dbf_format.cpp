/*
 * Turns the header bytes of a .dbf table into a DbfHeader and back, and checks field lists for new
 * tables. parseDbfHeader reads an existing header and cross-checks its lengths against the
 * descriptors; layoutDbfHeader starts from a field list, passes it through validateFields, and
 * works out offsets, lengths and the finished bytes. Both end in a DbfHeader whose offsets and
 * nullBits run parallel to fields and whose raw holds the header bytes, so code that changes one
 * of these has to keep the others in step.
 */
#include "platform/xbase/dbf_format.h"

#include <cstdio>

#include "platform/base/ascii.h"

#include <cstring>
#include <set>

namespace go::xbase {
namespace {

constexpr size_t kFixedHeader = 32;
constexpr size_t kDescriptor = 32;
constexpr size_t kBacklink = 263;

// Little-endian read; the caller must have checked that at + 1 is inside the view. The casts to
// uint8_t matter where char is signed: without them a byte of 0x80 or more would sign-extend and
// spoil the other half. Bytes 61 01 give 0x0161 = 353.
uint16_t get16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) |
                                 (static_cast<uint8_t>(b[at + 1]) << 8));
}
uint32_t get32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(get16(b, at)) | (static_cast<uint32_t>(get16(b, at + 2)) << 16);
}
void put16(std::string& b, size_t at, uint16_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}
void put32(std::string& b, size_t at, uint32_t v) {
    put16(b, at, static_cast<uint16_t>(v & 0xFFFF));
    put16(b, at + 2, static_cast<uint16_t>(v >> 16));
}

// Gives every nullable field its bit in _NullFlags, in descriptor order.
void assignNullBits(DbfHeader& h) {
    h.nullBits.assign(h.fields.size(), -1);
    h.nullFlagsField = -1;
    int next = 0;
    for (size_t i = 0; i < h.fields.size(); ++i) {
        if (h.fields[i].type == '0' && equalsIgnoringAsciiCase(h.fields[i].name, "_NullFlags")) {
            h.nullFlagsField = static_cast<int>(i);
            continue;
        }
        // Bits are numbered among the nullable fields, not by field index: nullable, plain,
        // nullable gives 0, -1, 1.
        if (h.isNewer() && (h.fields[i].flags & 0x02)) h.nullBits[i] = next++;
    }
    // Without a _NullFlags field there is nowhere to store the bits, so the numbers just given out
    // are withdrawn. This has to wait until after the loop because that field may come last.
    if (h.nullFlagsField < 0) h.nullBits.assign(h.fields.size(), -1);
}

}  // namespace

bool DbfHeader::hasMemoFields() const {
    for (const auto& f : fields)
        if (isMemoType(f.type)) return true;
    return false;
}

MemoKind DbfHeader::memoKind() const {
    // The type byte is asked before the field list: these types report a .dbt even when no memo
    // field is present.
    if (type == 0x83 || type == 0x8B || type == 0xCB) return MemoKind::Dbt;
    if (type == 0xF5) return MemoKind::Fpt;
    // For the newer variant the table flag alone is enough, so a table can report a memo file
    // without having a memo field.
    if (isNewer() && (hasMemoFields() || (flags & 0x02))) return MemoKind::Fpt;
    if (hasMemoFields()) return MemoKind::Fpt;  // a 0x03 file with memo fields: try .fpt
    return MemoKind::None;
}

int DbfHeader::fieldIndex(std::string_view name) const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (equalsIgnoringAsciiCase(fields[i].name, name)) return static_cast<int>(i);
    return -1;
}

std::string hexByte(uint8_t b) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", b);
    return buf;
}

bool isKnownTableType(uint8_t type) {
    switch (type) {
        case 0x02:
        case 0x03:
        case 0x30:
        case 0x31:
        case 0x32:
        case 0x43:
        case 0x63:
        case 0x83:
        case 0x8B:
        case 0xCB:
        case 0xF5:
        case 0xFB:
            return true;
        default:
            return false;
    }
}

// Works in two passes: the first collects descriptors up to the 0x0D, the second settles field
// lengths and offsets once the record length can decide between two readings. An inconsistency is
// returned as a fault, so a header that comes back has offsets that add up exactly to its record
// length.
Result<DbfHeader> parseDbfHeader(std::string_view bytes, const std::string& fileName) {
    auto fault = [&](const std::string& what) { return corrupt(fileName + ": " + what); };
    // Covers the fixed-position reads below, the furthest of which is byte 29.
    if (bytes.size() < kFixedHeader) return fault("file too short for a table header");
    DbfHeader h;
    h.type = static_cast<uint8_t>(bytes[0]);
    if (!isKnownTableType(h.type)) return fault("type byte " + hexByte(h.type) + " is not a table");
    h.year = static_cast<uint8_t>(bytes[1]);
    h.month = static_cast<uint8_t>(bytes[2]);
    h.day = static_cast<uint8_t>(bytes[3]);
    h.recordCount = get32(bytes, 4);
    h.headerLength = get16(bytes, 8);
    h.recordLength = get16(bytes, 10);
    h.flags = static_cast<uint8_t>(bytes[28]);
    h.codePage = static_cast<uint8_t>(bytes[29]);
    if (h.headerLength < kFixedHeader + 1)
        return fault("header length " + std::to_string(h.headerLength) + " is too short");
    // From here on, a position below headerLength can be read without a further size check.
    if (bytes.size() < h.headerLength) return fault("file ends inside the header");
    if (h.recordLength < 1) return fault("record length is zero");

    size_t at = kFixedHeader;
    // Byte 0 of a record is the deletion mark, so the first field starts at 1.
    size_t offset = 1;
    bool ended = false;
    while (at < h.headerLength) {
        if (bytes[at] == 0x0D) {
            ended = true;
            break;
        }
        // A descriptor that would run past the header stops the loop with ended still false, which
        // is reported as a fault below.
        if (at + kDescriptor > h.headerLength) break;
        std::string_view d = bytes.substr(at, kDescriptor);
        FieldDef f;
        // The name takes up to 11 bytes and need not end in NUL; the bound keeps the scan from
        // running into the type byte.
        size_t nameLen = 0;
        while (nameLen < 11 && d[nameLen] != '\0') ++nameLen;
        f.name.assign(d.data(), nameLen);
        // Upper-casing here lets the duplicate check further down compare names with a plain ==.
        for (char& c : f.name) c = asciiUpper(c);
        f.type = asciiUpper(d[11]);
        f.length = static_cast<uint8_t>(d[16]);
        f.decimals = static_cast<uint8_t>(d[17]);
        f.flags = static_cast<uint8_t>(d[18]);
        // A character field may show a low length byte of 0 and still be valid: length 0 with
        // decimals 1 can mean 256. It passes for now and is tested again once the reading is
        // chosen.
        if (f.length == 0 && !(f.type == 'C' && f.decimals != 0))
            return fault("field " + f.name + " has length 0");
        if (f.name.empty()) return fault("a field has no name");
        h.fields.push_back(std::move(f));
        at += kDescriptor;
    }
    if (!ended) return fault("the field descriptors do not end inside the header");
    if (h.fields.empty()) return fault("the table has no fields");
    // The header length is where record 1 starts; one that does not follow from the field count
    // would shift every record.
    // After the 0x0D come, depending on the writer, nothing, one 0x00, or a backlink area.
    const size_t end = at + 1;
    // With 3 fields the 0x0D is at 32 + 96 = 128 and end is 129, so 129, 392 and, if byte 129 is
    // 0x00, 130 are accepted. The length is compared before bytes[end] is read, which keeps that
    // read inside the header.
    const bool lengthFits = h.headerLength == end || h.headerLength == end + kBacklink ||
                            (h.headerLength == end + 1 && bytes[end] == '\0');
    if (!lengthFits)
        return fault("header length " + std::to_string(h.headerLength) + " does not match its " +
                     std::to_string(h.fields.size()) + " fields (" + std::to_string(end) + " or " +
                     std::to_string(end + kBacklink) + ")");
    // Character fields longer than 255 keep the high byte of their length in the decimals byte;
    // that reading is taken only when it is the one that matches the record length.
    size_t plain = 1, wide = 1;
    for (const auto& f : h.fields) {
        plain += f.length;
        wide += f.type == 'C' ? (f.length | (f.decimals << 8)) : f.length;
    }
    // The choice is made for the whole table, not per field, and the plain reading wins if it
    // fits. One C field with length 44 and decimals 1 gives plain 45 and wide 44 + 256 + 1 = 301;
    // a record length of 301 selects the wide reading.
    const bool useWide = plain != h.recordLength && wide == h.recordLength;
    for (auto& f : h.fields) {
        if (useWide && f.type == 'C') {
            f.length = static_cast<uint16_t>(f.length | (f.decimals << 8));
            f.decimals = 0;
        }
        // Catches the zero-length character field let through above when the wide reading was not
        // taken.
        if (f.length == 0) return fault("field " + f.name + " has length 0");
        h.offsets.push_back(static_cast<uint16_t>(offset));
        offset += f.length;
        // Testing after each addition keeps the next offset within 16 bits, so the cast above
        // loses nothing.
        if (offset > 0xFFFF) return fault("fields longer than a record can be");
    }
    if (offset != h.recordLength)
        return fault("record length " + std::to_string(h.recordLength) +
                     " does not match the fields (" + std::to_string(offset) + ")");
    for (size_t i = 0; i < h.fields.size(); ++i)
        for (size_t j = i + 1; j < h.fields.size(); ++j)
            if (h.fields[i].name == h.fields[j].name)
                return fault("field " + h.fields[i].name + " appears twice");
    // Needs the final field list, since nullBits is sized and indexed by it.
    assignNullBits(h);
    h.raw.assign(bytes.data(), h.headerLength);
    return h;
}

// Stricter than parsing: types such as 'P', 'W' and '0' can be read from an existing table but are
// refused here. The first rule broken is the one reported.
Status validateFields(const std::vector<FieldDef>& fields, uint8_t type) {
    if (fields.empty()) return invalid("a table needs at least one field");
    std::set<std::string> seen;
    size_t total = 1;
    const bool newer = type == 0x30 || type == 0x31 || type == 0x32;
    for (const auto& f : fields) {
        const std::string what = "field " + f.name + ": ";
        // Ten bytes leave room for a closing NUL in the 11-byte name slot of the descriptor.
        if (f.name.empty() || f.name.size() > 10) return invalid(what + "name must be 1-10 bytes");
        if (!((f.name[0] >= 'A' && f.name[0] <= 'Z') || (f.name[0] >= 'a' && f.name[0] <= 'z')))
            return invalid(what + "name must start with a letter");
        std::string up;
        for (char c : f.name) {
            const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '_';
            if (!ok) return invalid(what + "name may hold letters, digits and '_' only");
            up += asciiUpper(c);
        }
        // Names are compared in upper case, so "Code" and "CODE" count as the same field.
        if (!seen.insert(up).second) return invalid(what + "appears twice");
        auto lengthIs = [&](uint16_t lo, uint16_t hi) { return f.length >= lo && f.length <= hi; };
        bool ok = true;
        switch (f.type) {
            case 'C':
                ok = lengthIs(1, newer ? 254 : 1024) && f.decimals == 0;
                break;
            case 'N':
            case 'F':
                // Decimals need a point and at least one digit before it: width 5 with 3 decimals
                // fits (3 + 2 = 5), width 4 with 3 does not.
                ok = lengthIs(1, 20) && (f.decimals == 0 || f.decimals + 2 <= f.length);
                break;
            case 'L':
                ok = f.length == 1;
                break;
            case 'D':
                ok = f.length == 8;
                break;
            case 'M':
            case 'G':
                // A memo pointer is a 4-byte binary number in the newer variant and 10 characters
                // of text in the others.
                ok = f.length == (newer ? 4 : 10);
                break;
            case 'I':
                ok = f.length == 4 && newer;
                break;
            case 'B':
            case 'Y':
            case 'T':
                ok = f.length == 8 && newer;
                break;
            default:
                return invalid(what + "type '" + std::string(1, f.type) + "' cannot be created");
        }
        if (!ok) return invalid(what + "width or decimals do not suit type " + f.type);
        total += f.length;
    }
    if (total > 0xFFFF) return invalid("the fields are longer than a record can be");
    return Status::ok();
}

// Takes the field list by value because it upper-cases names, adjusts flags and may append a
// field. The record count stays 0 and the date stays at its defaults; setUpdateDate followed by
// buildDbfHeader is the way to put a date into the bytes.
Result<DbfHeader> layoutDbfHeader(uint8_t type, uint8_t codePage, std::vector<FieldDef> fields,
                                  bool withCdx) {
    for (auto& f : fields)
        for (char& c : f.name) c = asciiUpper(c);
    GO_TRY(validateFields(fields, type));
    DbfHeader h;
    h.type = type;
    h.codePage = codePage;
    int nullable = 0;
    for (auto& f : fields) {
        // Dropping the flags for older types also drops the nullable bit, so those tables get no
        // _NULLFLAGS field.
        if (!h.isNewer()) f.flags = 0;
        if (f.flags & 0x02) ++nullable;
        if (h.isNewer() && (f.type == 'I' || f.type == 'B' || f.type == 'Y' || f.type == 'T'))
            f.flags |= 0x04;
    }
    // One bit per nullable field, rounded up to whole bytes: 8 nullable fields take 1 byte, 9 take
    // 2. The name cannot clash with a user field, because validateFields wants a letter first.
    if (nullable > 0)
        fields.push_back(
            FieldDef{"_NULLFLAGS", '0', static_cast<uint16_t>((nullable + 7) / 8), 0, 0x05});
    h.fields = std::move(fields);
    size_t offset = 1;
    for (const auto& f : h.fields) {
        h.offsets.push_back(static_cast<uint16_t>(offset));
        offset += f.length;
    }
    h.recordLength = static_cast<uint16_t>(offset);
    h.headerLength = static_cast<uint16_t>(kFixedHeader + kDescriptor * h.fields.size() + 1 +
                                           (h.isNewer() ? kBacklink : 0));
    if (withCdx) h.flags |= 0x01;
    if (h.isNewer() && h.hasMemoFields()) h.flags |= 0x02;
    // A plain table with memo fields changes its type byte, which makes memoKind() answer Dbt
    // instead of Fpt.
    if (type == 0x03 && h.hasMemoFields()) h.type = 0x83;
    assignNullBits(h);
    // Comes last because the bytes are built from the offsets, lengths, type and flags set above.
    h.raw = buildDbfHeader(h);
    return h;
}

// Expects headerLength to cover the descriptors and the 0x0D, and offsets to have an entry for
// each field. The string starts out zero-filled, so reserved bytes and a backlink area come out as
// zeros without being written.
std::string buildDbfHeader(const DbfHeader& h) {
    std::string b(h.headerLength, '\0');
    b[0] = static_cast<char>(h.type);
    b[1] = static_cast<char>(h.year);
    b[2] = static_cast<char>(h.month);
    b[3] = static_cast<char>(h.day);
    put32(b, 4, h.recordCount);
    put16(b, 8, h.headerLength);
    put16(b, 10, h.recordLength);
    b[28] = static_cast<char>(h.flags);
    b[29] = static_cast<char>(h.codePage);
    size_t at = kFixedHeader;
    for (size_t i = 0; i < h.fields.size(); ++i) {
        const FieldDef& f = h.fields[i];
        // Copying at most 10 bytes leaves the eleventh as the closing NUL.
        std::memcpy(&b[at], f.name.data(), std::min<size_t>(f.name.size(), 10));
        b[at + 11] = f.type;
        put32(b, at + 12, h.offsets[i]);
        b[at + 16] = static_cast<char>(f.length & 0xFF);
        // The reverse of the wide reading in parseDbfHeader: a character field of 300 is stored as
        // 44 here in the length byte and 1 in the decimals byte.
        b[at + 17] = static_cast<char>(f.type == 'C' ? (f.length >> 8) : f.decimals);
        b[at + 18] = static_cast<char>(f.flags);
        at += kDescriptor;
    }
    b[at] = 0x0D;
    return b;
}

// Changes the struct fields but not raw. For 2024 the year byte becomes 24 in the newer variant
// and 0xF5 tables, and 124 in the others.
void setUpdateDate(DbfHeader& h, int year, int month, int day) {
    const bool modern = h.isNewer() || h.type == 0xF5;
    h.year = static_cast<uint8_t>(modern ? year % 100 : year - 1900);
    h.month = static_cast<uint8_t>(month);
    h.day = static_cast<uint8_t>(day);
}

}  // namespace go::xbase
