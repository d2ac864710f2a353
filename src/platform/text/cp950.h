#pragma once
// Code page 950 (Big5) to Unicode and back, through ICU's converter "windows-950-2000".
//
// Every valid double-byte code survives bytes -> Unicode -> bytes unchanged, the user-defined
// ranges included (they map to the Private Use Area), with two known exceptions:
//   - ten duplicate codes decode to the same character as another code and encode back to that
//     other code: kDuplicateCodes below;
//   - the 62 codes 0xA3C0-0xA3FE other than 0xA3E1 are not mapped at all and decode to U+FFFD.
// A byte sequence that does not decode shows as U+FFFD. Because showing is lossy in those cases,
// callers that display a stored value and may write it back hold it as a ShownText: unless the
// user changed the text, the original bytes are written back byte for byte.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace go::text {

// Big5 bytes are held in std::string; Unicode text in std::u16string (what QString holds) or
// std::string as UTF-8.
using Big5 = std::string;

// The ten codes that decode like another code and therefore do not come back as themselves.
inline constexpr std::array<uint16_t, 10> kDuplicateCodes = {
    0xA2A4, 0xA2A5, 0xA2A6, 0xA2A7, 0xA2CC, 0xA2CE, 0xF9FA, 0xF9FB, 0xF9FC, 0xF9FD};

// True for a code in 0xA3C0-0xA3FE other than 0xA3E1: the converter has no character for it.
bool isUnmappedCode(uint16_t code);

// Bytes to UTF-16. Undecodable sequences become U+FFFD. A user-defined code that the installed
// user-character table maps decodes to its character (user_characters.h).
std::u16string decode(std::string_view big5);
// Appends one code point to UTF-8 text.
void appendUtf8(std::string& out, char32_t c);
// Bytes to UTF-8. Undecodable sequences become U+FFFD.
std::string decodeToUtf8(std::string_view big5);

// UTF-16 to bytes. A character with no Big5 code (and none in the installed user-character table)
// becomes '?' and sets *lossless to false.
Big5 encode(std::u16string_view text, bool* lossless = nullptr);

// The converter alone, without the installed user-character table.
std::u16string decodeWithoutUserCharacters(std::string_view big5);
Big5 encodeWithoutUserCharacters(std::u16string_view text, bool* lossless = nullptr);
// UTF-8 to bytes, as encode().
Big5 encodeFromUtf8(std::string_view utf8, bool* lossless = nullptr);

// True when the bytes decode without any U+FFFD and encode back to exactly the same bytes.
bool roundTrips(std::string_view big5);

// A stored value as shown to the user, keeping the bytes it came from.
class ShownText {
public:
    ShownText() = default;
    explicit ShownText(Big5 original)
        : m_original(std::move(original)), m_shown(decode(m_original)) {}

    const Big5& original() const { return m_original; }
    const std::u16string& shown() const { return m_shown; }

    // The bytes to store for `edited`: the original bytes when the text was not changed, otherwise
    // the encoding of the edited text. *lossless is false when the edited text has a character
    // that Big5 cannot hold.
    Big5 bytesFor(std::u16string_view edited, bool* lossless = nullptr) const;

private:
    Big5 m_original;
    std::u16string m_shown;
};

}  // namespace go::text
