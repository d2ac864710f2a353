#pragma once
// Saved-variables files (.mem): named memory variables saved end to end, no file header.
//
// Each record: a 32-byte header, then the value bytes; one 0x1A after the last record.
//   offset size  meaning
//   0      11    name, ASCII, at most 10 characters, ended by 0x00 (upper case when written)
//   11     1     type letter with the high bit set (C 0xC3, N 0xCE, D 0xC4, L 0xCC); some writers
//                store the plain letter, so the reader takes type & 0x7F
//   12     4     reserved (junk in old files)
//   16     1     C: low byte of the stored length; N: display width; D, L: 1
//   17     1     C: high byte of the stored length; N: decimals; D, L: 0
//   18     14    reserved
// Values: C = stored length bytes, the last one a 0x00 terminator (read length - 1 bytes, inner
// 0x00 kept); N = 8-byte little-endian double; D = the same double holding the Julian day number;
// L = one byte 0 or 1. Character values are Big5 bytes as the program held them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/file_system.h"
#include "platform/base/status.h"

namespace go::memvars {

enum class VarType { Character, Numeric, Date, Logical };

struct MemVar {
    std::string name;  // as read (case kept) or as given
    VarType type = VarType::Character;
    std::string text;      // Character: the bytes
    double number = 0;     // Numeric; Date: Julian day number
    bool logical = false;  // Logical
    uint8_t width = 10;    // Numeric display width
    uint8_t decimals = 0;  // Numeric decimals
};

struct MemFile {
    std::vector<MemVar> vars;
    // How the file was written, so that a rewrite keeps its style.
    bool highBitTypes = true;
    bool endMark = true;

    // The variable of that name (compared without ASCII case), or nullptr.
    const MemVar* find(std::string_view name) const;
    // Sets a character variable, replacing one of the same name or adding it.
    void setText(std::string_view name, std::string value);
};

// Parses the bytes of a file. A damaged or truncated file fails with Corrupt naming fileName.
Result<MemFile> parseMemFile(std::string_view bytes, const std::string& fileName);
// The bytes of a file: reserved bytes zero, names upper case, a name longer than ten characters
// cut to ten.
std::string serializeMemFile(const MemFile& file);

// Reads a file through the file system; NotFound when it is not there.
Result<MemFile> loadMemFile(FileSystem& fs, const std::string& path);
// Writes a file in one step (temporary file and rename), replacing an existing one.
Status saveMemFile(FileSystem& fs, const std::string& path, const MemFile& file);

// Reads one character variable from a file: NotFound when the file or the variable is missing,
// Invalid when the variable is not character.
Result<std::string> loadTextVar(FileSystem& fs, const std::string& path, std::string_view name);
// Writes a file holding this one character variable, keeping the style of an existing file and
// any other variables it holds.
Status saveTextVar(FileSystem& fs, const std::string& path, std::string_view name,
                   std::string value);

}  // namespace go::memvars
