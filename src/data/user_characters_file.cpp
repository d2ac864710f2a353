/*
 * Turns the user-character text into a lookup table plus a list of faults. Each line is cut off,
 * trimmed, split into its first code point and a hex code, and offered to the table. A line that
 * fails adds a message and the loop goes on, so one bad entry does not cost the others.
 */
#include "data/user_characters_file.h"

#include "platform/text/big5_text.h"

namespace go::data {
namespace {

// The first code point of `s` and its length in bytes; 0 length when `s` does not begin with a
// whole UTF-8 sequence.
std::pair<char32_t, size_t> firstCodePoint(std::string_view s) {
    if (s.empty()) return {0, 0};
    const auto b = static_cast<unsigned char>(s[0]);
    // The lead byte's high bits give the sequence length; a continuation byte or anything from
    // 0xF8 up gives 0.
    size_t len = b < 0x80             ? 1
                 : (b & 0xE0) == 0xC0 ? 2
                 : (b & 0xF0) == 0xE0 ? 3
                 : (b & 0xF8) == 0xF0 ? 4
                                      : 0;
    if (len == 0 || len > s.size()) return {0, 0};
    // The shift keeps only the lead byte's payload bits. For E5 A0 83, len is 3 and the mask 0x0F,
    // so c goes from 5 to 0x160 and then to 0x5803.
    char32_t c = len == 1 ? b : b & (0x7F >> len);
    for (size_t i = 1; i < len; ++i) {
        const auto cb = static_cast<unsigned char>(s[i]);
        if ((cb & 0xC0) != 0x80) return {0, 0};
        c = (c << 6) | (cb & 0x3F);
    }
    return {c, len};
}

bool parseHexCode(std::string_view s, uint16_t* code) {
    if (s.starts_with("0x") || s.starts_with("0X")) s.remove_prefix(2);
    // Exactly four digits are required, so the value always fits 16 bits. *code is written only on
    // success.
    if (s.size() != 4) return false;
    unsigned v = 0;
    for (char ch : s) {
        v <<= 4;
        if (ch >= '0' && ch <= '9')
            v |= static_cast<unsigned>(ch - '0');
        else if (ch >= 'a' && ch <= 'f')
            v |= static_cast<unsigned>(ch - 'a' + 10);
        else if (ch >= 'A' && ch <= 'F')
            v |= static_cast<unsigned>(ch - 'A' + 10);
        else
            return false;
    }
    *code = static_cast<uint16_t>(v);
    return true;
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // Dropping '\r' lets files with CRLF line ends parse like those with LF.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

UserCharactersFile parseUserCharacters(std::string_view utf8) {
    UserCharactersFile out;
    if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);  // a byte-order mark
    int number = 0;
    while (!utf8.empty()) {
        const size_t end = utf8.find('\n');
        std::string_view line = trimBlanks(utf8.substr(0, end));
        // The last line may lack a newline; then everything left is consumed, which ends the loop.
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the line in the file.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const std::string where =
            std::string(kUserCharactersFile) + " 第 " + std::to_string(number) + " 行：";
        const auto [character, length] = firstCodePoint(line);
        uint16_t code = 0;
        // The blank between character and code is optional, as the rest of the line is trimmed
        // whatever it starts with.
        if (length == 0 || !parseHexCode(trimBlanks(line.substr(length)), &code)) {
            out.faults.push_back(where + "應為一個字與四位十六進位碼，例如「堃 FA40」");
            continue;
        }
        const Status added = out.table.add(character, code);
        if (!added) {
            // A refused code outside the user-defined range gets its own message; any other
            // refusal is reported as a duplicate or a character already in Big5.
            out.faults.push_back(where + std::string(line) + "（" +
                                 (text::isUserDefinedCode(code) ? "字或碼重複，或此字已有 Big5 碼"
                                                                : "碼不在造字區內") +
                                 "）");
        }
    }
    return out;
}

Result<UserCharactersFile> readUserCharacters(FileSystem& fs, const std::string& dataDir) {
    const std::string found = findIgnoringCase(fs, dataDir, kUserCharactersFile);
    if (found.empty()) return UserCharactersFile{};
    Result<std::string> bytes = readWholeFile(fs, found);
    if (!bytes) return bytes.status();
    return parseUserCharacters(*bytes);
}

}  // namespace go::data
