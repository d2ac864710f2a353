#pragma once
// The table file (.dbf): header, field descriptors and record layout, parsed from and built into
// bytes. No file access here; Table reads and writes through the file-system seam.
//
// Header (little-endian):
//   0   1   type byte: 0x03 plain, 0x83 plain with .dbt memo, 0xF5 .fpt memo with 10-byte ASCII
//           pointers, 0x30/0x31/0x32 newer variant (backlink area, binary types, null flags,
//           4-byte binary memo pointers)
//   1   3   date of last update YY MM DD (year % 100 for 0x30/0x31/0xF5, year - 1900 otherwise)
//   4   4   record count          8  2  header length      10  2  record length (deletion byte
//   12  16  reserved              28 1  table flags (0x01 structural .cdx, 0x02 memo file)
//   29  1   code-page mark (0x78 or 0x4F = cp950, 0 = not recorded)
//   32  32n field descriptors: name[11] NUL padded, type, offset[4], length, decimals, flags,
//           autoinc next[4], step, reserved[8]
//   then 0x0D, and for 0x30/0x31/0x32 a 263-byte backlink area, all within the header length.
// Records follow at the header length: a deletion byte (' ' live, '*' deleted) and the fields;
// an end-of-file byte 0x1A may follow the last record.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/xbase/field.h"

namespace go::xbase {

inline constexpr uint8_t kTypeNewer = 0x30;
inline constexpr uint8_t kCodePageBig5 = 0x78;
inline constexpr char kLiveMark = ' ';
inline constexpr char kDeletedMark = '*';
inline constexpr char kEofMark = 0x1A;
inline constexpr uint64_t kTableFlagsOffset = 28;

enum class MemoKind { None, Fpt, Dbt };

struct DbfHeader {
    uint8_t type = kTypeNewer;
    uint8_t year = 0, month = 1, day = 1;  // as stored
    uint32_t recordCount = 0;
    uint16_t headerLength = 0;
    uint16_t recordLength = 0;
    uint8_t flags = 0;
    uint8_t codePage = kCodePageBig5;
    std::vector<FieldDef> fields;   // every descriptor, hidden ones (_NullFlags) included
    std::vector<uint16_t> offsets;  // offset of each field inside a record (deletion byte = 0)
    std::vector<int> nullBits;      // per field: bit in _NullFlags, or -1
    int nullFlagsField = -1;        // index of the _NullFlags field, or -1
    std::string raw;                // the header bytes as read (kept for rewriting)

    // Newer variant: backlink area, binary memo pointers.
    bool isNewer() const { return type == 0x30 || type == 0x31 || type == 0x32; }
    // What kind of memo file the table has (by type byte, flag and memo fields).
    MemoKind memoKind() const;
    bool hasMemoFields() const;
    int fieldIndex(std::string_view name) const;
};

// True for the field types whose bytes are a memo pointer.
inline bool isMemoType(char type) {
    return type == 'M' || type == 'G' || type == 'P' || type == 'W';
}

// Parses the header at the start of `bytes` (at least the header length must be present).
// Fails with Corrupt naming `fileName` for any inconsistency: a descriptor list that does not
// end, a record length that is not 1 + the sum of the field lengths, a header length too short
// for its descriptors or not where they end (the backlink area and one 0x00 allowed), a
// zero-length field, a type byte that is not a known table variant.
Result<DbfHeader> parseDbfHeader(std::string_view bytes, const std::string& fileName);
// True for the type bytes of the known table variants.
bool isKnownTableType(uint8_t type);
// "0x1A".
std::string hexByte(uint8_t b);

// Lays out a new header for `fields` (user fields; a _NullFlags field is added when any field
// has the nullable flag and the type is the newer variant). Sets offsets, lengths, null bits,
// today's date as given, and flags 0x02 when there are memo fields and `withCdx` adds 0x01.
// Fails with Invalid for a bad field list (names, types, widths).
Result<DbfHeader> layoutDbfHeader(uint8_t type, uint8_t codePage, std::vector<FieldDef> fields,
                                  bool withCdx);

// The header bytes, exactly headerLength long, with the given record count and date.
std::string buildDbfHeader(const DbfHeader& header);

// Stores the date of last update in the form the type byte calls for.
void setUpdateDate(DbfHeader& header, int year, int month, int day);

// Checks a field list for creating a table: names 1-10 ASCII letters, digits or '_', starting
// with a letter, unique without case; widths valid for their types.
Status validateFields(const std::vector<FieldDef>& fields, uint8_t type);

}  // namespace go::xbase
