#pragma once
// An installation's own characters: characters that Big5 has no code for (堃, 喆, 峯 ...), each
// given a code in one of Big5's user-defined ranges. With a table installed, such a character is
// encoded to its code and the code decodes to it, so it is typed, stored and shown like any other
// and its stored bytes never change. Without one, the user-defined codes decode to the Private
// Use Area as they always did.
//
// The table is set once at start-up from the data directory (before any screen opens) and read
// by every conversion of cp950.h; it is the run's one installation setting of the text layer.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "platform/base/status.h"

namespace go::text {

// True for a code of the user-defined ranges: 0xFA40-0xFEFE, 0x8E40-0xA0FE, 0x8140-0x8DFE and
// 0xC6A1-0xC8FE, with a trail byte 0x40-0x7E or 0xA1-0xFE.
bool isUserDefinedCode(uint16_t code);

// True when `big5` holds a two-byte character with a user-defined code.
bool containsUserDefinedCode(std::string_view big5);

class UserCharacters {
public:
    // Gives `character` the code `code`. Invalid when the code is not user-defined, when the
    // character already has a Big5 code of its own, or when either is mapped already.
    Status add(char32_t character, uint16_t code);

    std::optional<uint16_t> codeOf(char32_t character) const;
    std::optional<char32_t> characterOf(uint16_t code) const;
    bool empty() const { return m_codes.empty(); }
    size_t size() const { return m_codes.size(); }

    // The Private Use Area character the converter gives `code`, and back: how the table meets
    // the converter.
    std::optional<char16_t> privateUseOf(char32_t character) const;
    std::optional<char32_t> characterOfPrivateUse(char16_t pua) const;

private:
    std::map<char32_t, uint16_t> m_codes;
    std::map<uint16_t, char32_t> m_characters;
    std::map<char32_t, char16_t> m_toPrivateUse;
    std::map<char16_t, char32_t> m_fromPrivateUse;
};

// Installs the table that every conversion uses from now on.
void installUserCharacters(UserCharacters table);
const UserCharacters& userCharacters();

}  // namespace go::text
