/*
 * Reads and writes .mem files by turning their bytes into a MemFile and back. Parsing walks the
 * records from one offset, checking that each header and value fits in what is left before reading
 * it, and notes the type-byte style and end mark so that serializing can repeat them. The load and
 * save functions put file access around these two steps. The text functions work on a single
 * variable, and saving one loads an existing file first so that its other variables are written
 * back.
 */
#include "platform/memvars/mem_file.h"

#include <cstring>

#include "platform/base/ascii.h"

namespace go::memvars {
namespace {

constexpr size_t kHeaderSize = 32;
constexpr char kEndMark = 0x1A;

char typeLetter(VarType t) {
    switch (t) {
        case VarType::Character:
            return 'C';
        case VarType::Numeric:
            return 'N';
        case VarType::Date:
            return 'D';
        case VarType::Logical:
            return 'L';
    }
    return 'C';
}

// Starts with the last byte, the most significant one, so the result does not depend on the
// machine's byte order: six 0x00 bytes, then 0xF0 0x3F, give the bits 0x3FF0000000000000, which is
// 1.0. The unsigned cast keeps bytes from 0x80 up from being sign-extended over the others.
double readDouble(const char* p) {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(p[i]);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// The inverse of readDouble, lowest byte first.
void appendDouble(std::string& out, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    for (int i = 0; i < 8; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

}  // namespace

const MemVar* MemFile::find(std::string_view name) const {
    // With duplicate names the first one wins, here and in setText. The pointer goes into `vars`
    // and is no longer valid once a variable is added.
    for (const auto& v : vars)
        if (equalsIgnoringAsciiCase(v.name, name)) return &v;
    return nullptr;
}

void MemFile::setText(std::string_view name, std::string value) {
    for (auto& v : vars) {
        if (equalsIgnoringAsciiCase(v.name, name)) {
            // The variable keeps its place and its name as spelled. A number or date turns into
            // text; its old number stays in the struct but is not written, because serializing
            // goes by the type.
            v.type = VarType::Character;
            v.text = std::move(value);
            return;
        }
    }
    MemVar v;
    v.name = std::string(name);
    v.text = std::move(value);
    vars.push_back(std::move(v));
}

Result<MemFile> parseMemFile(std::string_view bytes, const std::string& fileName) {
    MemFile file;
    file.endMark = false;
    bool sawType = false;
    size_t pos = 0;
    while (pos < bytes.size()) {
        // The mark counts only where a record would begin, so a 0x1A inside a value is plain data.
        // Bytes after the mark are ignored, and empty input gives a file without variables.
        if (bytes[pos] == kEndMark) {
            file.endMark = true;
            break;
        }
        if (bytes.size() - pos < kHeaderSize) {
            return corrupt(fileName + ": truncated variable header at offset " +
                           std::to_string(pos));
        }
        const char* h = bytes.data() + pos;
        size_t nameLen = 0;
        while (nameLen < 11 && h[nameLen] != '\0') ++nameLen;
        if (nameLen == 0 || nameLen > 10)
            return corrupt(fileName + ": bad variable name at offset " + std::to_string(pos));
        MemVar v;
        v.name.assign(h, nameLen);
        const auto rawType = static_cast<unsigned char>(h[11]);
        const char letter = static_cast<char>(rawType & 0x7F);
        // The first record decides the style for the whole file. In a mixed file a rewrite gives
        // all type bytes that one style.
        if (!sawType) {
            file.highBitTypes = (rawType & 0x80) != 0;
            sawType = true;
        }
        const auto b16 = static_cast<unsigned char>(h[16]);
        const auto b17 = static_cast<unsigned char>(h[17]);
        pos += kHeaderSize;
        const size_t left = bytes.size() - pos;
        size_t valueLen = 0;
        switch (letter) {
            case 'C': {
                v.type = VarType::Character;
                // Low byte 0x2C and high byte 0x01 make 44 + 256 = 300 stored bytes, 299 of them
                // text. Zero is refused because the terminator is always counted, and the length
                // minus one below would wrap around.
                valueLen = b16 + 256u * b17;
                if (valueLen == 0)
                    return corrupt(fileName + ": variable " + v.name + " has length 0");
                if (valueLen > left)
                    return corrupt(fileName + ": variable " + v.name + " is truncated");
                v.text.assign(bytes.data() + pos, valueLen - 1);
                break;
            }
            case 'N':
            case 'D': {
                v.type = letter == 'N' ? VarType::Numeric : VarType::Date;
                valueLen = 8;
                if (valueLen > left)
                    return corrupt(fileName + ": variable " + v.name + " is truncated");
                v.number = readDouble(bytes.data() + pos);
                v.width = b16;
                v.decimals = b17;
                break;
            }
            case 'L': {
                v.type = VarType::Logical;
                valueLen = 1;
                if (valueLen > left)
                    return corrupt(fileName + ": variable " + v.name + " is truncated");
                // Any byte other than 0 reads as true and is written back as 1.
                v.logical = bytes[pos] != 0;
                break;
            }
            default:
                // The value's length follows from its type, so after an unknown type there is no
                // way to find the next record.
                return corrupt(fileName + ": variable " + v.name + " has an unknown type " +
                               std::to_string(rawType));
        }
        pos += valueLen;
        file.vars.push_back(std::move(v));
    }
    return file;
}

std::string serializeMemFile(const MemFile& file) {
    std::string out;
    for (const auto& v : file.vars) {
        char h[kHeaderSize] = {};
        // The header starts as zeros and at most ten characters are copied, so the name's
        // terminator is always there.
        for (size_t i = 0; i < v.name.size() && i < 10; ++i) h[i] = asciiUpper(v.name[i]);
        const char letter = typeLetter(v.type);
        h[11] = static_cast<char>(file.highBitTypes ? (letter | 0x80) : letter);
        std::string value;
        switch (v.type) {
            case VarType::Character: {
                // A value longer than one record can hold is cut; the terminator counts.
                const size_t len = std::min<size_t>(v.text.size(), 65534) + 1;
                h[16] = static_cast<char>(len & 0xFF);
                h[17] = static_cast<char>(len >> 8);
                value.assign(v.text.data(), len - 1);
                value += '\0';
                break;
            }
            case VarType::Numeric:
            case VarType::Date:
                h[16] = static_cast<char>(v.type == VarType::Numeric ? v.width : 1);
                h[17] = static_cast<char>(v.type == VarType::Numeric ? v.decimals : 0);
                appendDouble(value, v.number);
                break;
            case VarType::Logical:
                h[16] = 1;
                value += static_cast<char>(v.logical ? 1 : 0);
                break;
        }
        out.append(h, kHeaderSize);
        out += value;
    }
    // A file without variables gets the mark whatever its style, so the output is never empty.
    if (file.endMark || file.vars.empty()) out += kEndMark;
    return out;
}

Result<MemFile> loadMemFile(FileSystem& fs, const std::string& path) {
    auto bytes = readWholeFile(fs, path);
    if (!bytes) return bytes.status();
    return parseMemFile(*bytes, path);
}

Status saveMemFile(FileSystem& fs, const std::string& path, const MemFile& file) {
    return writeFileAtomically(fs, path, serializeMemFile(file));
}

Result<std::string> loadTextVar(FileSystem& fs, const std::string& path, std::string_view name) {
    auto file = loadMemFile(fs, path);
    if (!file) return file.status();
    const MemVar* v = file->find(name);
    if (!v) return notFound(path + ": no variable " + std::string(name));
    if (v->type != VarType::Character)
        return invalid(path + ": variable " + std::string(name) + " is not text");
    return v->text;
}

Status saveTextVar(FileSystem& fs, const std::string& path, std::string_view name,
                   std::string value) {
    // When there is no file at the path, the defaults apply: type bytes with the high bit set and
    // an end mark.
    MemFile file;
    if (fs.exists(path)) {
        auto old = loadMemFile(fs, path);
        if (old) file = std::move(*old);
    }
    file.setText(name, std::move(value));
    return saveMemFile(fs, path, file);
}

}  // namespace go::memvars
