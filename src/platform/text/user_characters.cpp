/*
 * Keeps one process-wide table that pairs characters with user-defined Big5 codes. add() checks a
 * pair against the code ranges, the bare converter and the pairs already held, then records it in
 * four maps, so that lookups work from the character, the code or the Private Use Area side.
 * installUserCharacters() replaces the whole table, and userCharacters() gives a read-only view of
 * the same object.
 */
#include "platform/text/user_characters.h"

#include <string>

#include "platform/text/cp950.h"

namespace go::text {
namespace {

// Built on first use and empty until a table is installed, so that every lookup then yields
// nullopt.
UserCharacters& installed() {
    static UserCharacters table;
    return table;
}

std::string hex4(uint16_t code) {
    static const char* kDigits = "0123456789ABCDEF";
    std::string out = "0x";
    for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(code >> shift) & 0xF];
    return out;
}

// The converter's own decoding of a code: one Private Use Area character for a user-defined code.
std::u16string plainDecode(uint16_t code) {
    // The lead byte comes first: 0xFA40 becomes the bytes FA 40.
    const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    return decodeWithoutUserCharacters(std::string_view(bytes, 2));
}

template <typename Map>
std::optional<typename Map::mapped_type> lookUp(const Map& map, const typename Map::key_type& key) {
    auto it = map.find(key);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

}  // namespace

bool isUserDefinedCode(uint16_t code) {
    const unsigned lead = code >> 8, trail = code & 0xFF;
    // Trail bytes have a gap, so a range test on the lead alone is not enough: 0xFA40 passes,
    // 0xFA80 does not.
    const bool trailOk = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE);
    if (!trailOk) return false;
    if ((lead >= 0xFA && lead <= 0xFE) || (lead >= 0x8E && lead <= 0xA0) ||
        (lead >= 0x81 && lead <= 0x8D))
        return true;
    return lead >= 0xC6 && lead <= 0xC8 && code >= 0xC6A1 && trail >= 0xA1;
}

bool containsUserDefinedCode(std::string_view big5) {
    for (size_t i = 0; i + 1 < big5.size(); ++i) {
        const auto lead = static_cast<unsigned char>(big5[i]);
        if (lead < 0x81 || lead > 0xFE) continue;
        const auto code =
            static_cast<uint16_t>((lead << 8) | static_cast<unsigned char>(big5[i + 1]));
        if (isUserDefinedCode(code)) return true;
        // Steps over the trail byte, which may itself look like a lead byte. In A4 FA 40 the first
        // character is A4 FA, so FA 40 is not taken for a user-defined code.
        ++i;
    }
    return false;
}

// All checks come before the first write, so a refused pair leaves the table as it was.
Status UserCharacters::add(char32_t character, uint16_t code) {
    if (!isUserDefinedCode(code)) return invalid(hex4(code) + " is not a user-defined code");
    std::u16string utf16;
    if (character >= 0x10000) {
        // Builds a surrogate pair: U+20000 leaves 0x10000, giving D840 DC00.
        const char32_t c = character - 0x10000;
        utf16 += static_cast<char16_t>(0xD800 + (c >> 10));
        utf16 += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
        utf16 += static_cast<char16_t>(character);
    }
    bool lossless = false;
    // Asks the bare converter, so the answer does not depend on the table that is installed at the
    // moment.
    const Big5 ownCode = encodeWithoutUserCharacters(utf16, &lossless);
    if (lossless && !ownCode.empty()) return invalid("the character has a Big5 code of its own");
    if (m_codes.count(character)) return invalid("the character is mapped twice");
    if (m_characters.count(code)) return invalid(hex4(code) + " is mapped twice");
    const std::u16string pua = plainDecode(code);
    if (pua.size() != 1 || pua[0] < 0xE000 || pua[0] > 0xF8FF)
        return invalid(hex4(code) + " has no private-use character in the converter");
    // The four maps must change together, since each pair of them is read as one mapping and its
    // inverse.
    m_codes[character] = code;
    m_characters[code] = character;
    m_toPrivateUse[character] = pua[0];
    m_fromPrivateUse[pua[0]] = character;
    return Status::ok();
}

std::optional<uint16_t> UserCharacters::codeOf(char32_t character) const {
    return lookUp(m_codes, character);
}

std::optional<char32_t> UserCharacters::characterOf(uint16_t code) const {
    return lookUp(m_characters, code);
}

std::optional<char16_t> UserCharacters::privateUseOf(char32_t character) const {
    return lookUp(m_toPrivateUse, character);
}

std::optional<char32_t> UserCharacters::characterOfPrivateUse(char16_t pua) const {
    return lookUp(m_fromPrivateUse, pua);
}

void installUserCharacters(UserCharacters table) {
    // Assigns into the same object, so references from userCharacters() stay valid and see the new
    // pairs.
    installed() = std::move(table);
}

const UserCharacters& userCharacters() {
    return installed();
}

}  // namespace go::text
