/*
 * Converts between stored Big5 bytes, UTF-16 and UTF-8 through an ICU converter. decode and encode
 * wrap the two functions without user characters and exchange the installation's characters with
 * private-use ones, after the converter when decoding and before it when encoding. The UTF-8
 * functions go through UTF-16 and so share that path. Since a thread has one converter for both
 * directions, each conversion resets it and sets its own callback first.
 */
#include "platform/text/cp950.h"

#include "platform/text/user_characters.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>

#include <memory>

namespace go::text {
namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// One converter per thread: ICU converters keep state and are not safe to share.
UConverter* converter() {
    // Runs once per thread, at first use. If ICU cannot open the converter, null is kept and the
    // conversions fall back to U+FFFD or "?".
    thread_local Converter conv = [] {
        UErrorCode err = U_ZERO_ERROR;
        Converter c(ucnv_open("windows-950-2000", &err));
        if (U_FAILURE(err)) c.reset();
        return c;
    }();
    return conv.get();
}

// Shows every byte sequence that does not decode as U+FFFD (ICU's own substitute for a single
// byte would be U+001A, which is a real control character).
void replaceWithFffd(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                     UConverterCallbackReason reason, UErrorCode* err) {
    // Higher reasons are notices of a reset, close or clone, not bad input, and must write
    // nothing.
    if (reason > UCNV_IRREGULAR) return;
    static const UChar kReplacement = 0xFFFD;
    *err = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, err);
}

}  // namespace

bool isUnmappedCode(uint16_t code) {
    return code >= 0xA3C0 && code <= 0xA3FE && code != 0xA3E1;
}

std::u16string decodeWithoutUserCharacters(std::string_view big5) {
    if (big5.empty()) return {};
    UConverter* conv = converter();
    std::u16string out;
    if (!conv) {
        // One U+FFFD per byte shows that nothing was decoded, and makes roundTrips answer false.
        out.assign(big5.size(), u'\uFFFD');
        return out;
    }
    ucnv_reset(conv);
    UErrorCode err = U_ZERO_ERROR;
    ucnv_setToUCallBack(conv, replaceWithFffd, nullptr, nullptr, nullptr, &err);
    // Four bytes get room for ten units. The spare room also takes the NUL that ucnv_toUChars
    // adds; n does not count it, so the resize below drops it.
    out.resize(big5.size() * 2 + 2);
    err = U_ZERO_ERROR;
    int32_t n =
        ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                      big5.data(), static_cast<int32_t>(big5.size()), &err);
    out.resize(U_SUCCESS(err) ? static_cast<size_t>(n) : 0);
    return out;
}

std::u16string decode(std::string_view big5) {
    std::u16string out = decodeWithoutUserCharacters(big5);
    const UserCharacters& table = userCharacters();
    if (table.empty()) return out;
    // The installation's characters in place of the private-use characters of their codes.
    std::u16string mapped;
    mapped.reserve(out.size());
    for (char16_t u : out) {
        const std::optional<char32_t> c =
            u >= 0xE000 && u <= 0xF8FF ? table.characterOfPrivateUse(u) : std::nullopt;
        if (!c) {
            mapped += u;
        } else if (*c >= 0x10000) {
            // Characters above U+FFFF need a surrogate pair. For U+20021 the offset is 0x10021:
            // its upper bits, 0x40, give D840 and its lower ten, 0x21, give DC21.
            mapped += static_cast<char16_t>(0xD800 + ((*c - 0x10000) >> 10));
            mapped += static_cast<char16_t>(0xDC00 + ((*c - 0x10000) & 0x3FF));
        } else {
            mapped += static_cast<char16_t>(*c);
        }
    }
    return mapped;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // The 16 bits are split 4, 6 and 6: U+5E74 becomes E5 B9 B4.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string decodeToUtf8(std::string_view big5) {
    std::u16string u = decode(big5);
    std::string out;
    // Three bytes per unit is the most needed, as a surrogate pair takes four for its two units.
    out.reserve(u.size() * 3);
    for (size_t i = 0; i < u.size(); ++i) {
        uint32_t c = u[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 &&
            u[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
            ++i;
        }
        appendUtf8(out, c);
    }
    return out;
}

Big5 encodeWithoutUserCharacters(std::u16string_view text, bool* lossless) {
    // Set before the early returns, so the caller's flag is valid for an empty text too; from here
    // on it is only cleared.
    if (lossless) *lossless = true;
    if (text.empty()) return {};
    UConverter* conv = converter();
    if (!conv) {
        if (lossless) *lossless = false;
        return Big5(text.size(), '?');
    }
    ucnv_reset(conv);
    UErrorCode err = U_ZERO_ERROR;
    // Stop at the first character without a code, so that the caller learns of every loss.
    ucnv_setFromUCallBack(conv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    Big5 out;
    out.reserve(text.size() * 2);
    const UChar* src = reinterpret_cast<const UChar*>(text.data());
    const UChar* srcEnd = src + text.size();
    char buffer[512];
    while (src < srcEnd) {
        char* dst = buffer;
        // Cleared in each round because ICU functions return at once when handed a failure code.
        err = U_ZERO_ERROR;
        ucnv_fromUnicode(conv, &dst, buffer + sizeof buffer, &src, srcEnd, nullptr, true, &err);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        if (err == U_BUFFER_OVERFLOW_ERROR) continue;
        if (U_FAILURE(err)) {
            // The character that failed has been consumed; put one '?' for it.
            if (lossless) *lossless = false;
            out += '?';
            // Clears the failed character from the converter, so the next round starts cleanly
            // after it: "a", a character without a code and "b" give "a?b".
            ucnv_reset(conv);
        }
    }
    return out;
}

Big5 encode(std::u16string_view text, bool* lossless) {
    const UserCharacters& table = userCharacters();
    if (table.empty()) return encodeWithoutUserCharacters(text, lossless);
    // The installation's characters go to the converter as the private-use characters of their
    // codes.
    std::u16string mapped;
    mapped.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        size_t units = 1;
        // The table is asked for whole characters, so a surrogate pair is joined first; units then
        // tells how many to copy and to step over.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            units = 2;
        }
        if (const std::optional<char16_t> pua = table.privateUseOf(c)) {
            mapped += *pua;
        } else {
            mapped.append(text.substr(i, units));
        }
        i += units - 1;
    }
    return encodeWithoutUserCharacters(mapped, lossless);
}

Big5 encodeFromUtf8(std::string_view utf8, bool* lossless) {
    std::u16string u;
    u.reserve(utf8.size());
    bool ok = true;
    for (size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        uint32_t c = 0;
        size_t len = 0;
        if (b < 0x80) {
            c = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            len = 4;
        }
        // A length of 0 means a byte that cannot begin a sequence, such as a stray 0x80. The
        // second test keeps the loop below from reading past the end when the last sequence is
        // incomplete.
        if (len == 0 || i + len > utf8.size()) {
            u += u'\uFFFD';
            ok = false;
            ++i;
            continue;
        }
        bool bad = false;
        for (size_t k = 1; k < len; ++k) {
            auto cb = static_cast<unsigned char>(utf8[i + k]);
            // Each following byte must have the form 10xxxxxx and adds six bits: E5 B9 B4 gives 5,
            // 0x179, then 0x5E74.
            if ((cb & 0xC0) != 0x80) bad = true;
            c = (c << 6) | (cb & 0x3F);
        }
        if (bad) {
            u += u'\uFFFD';
            ok = false;
            // Moves on by one byte, not by len, so a good character that follows a broken lead
            // byte is still read.
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            u += static_cast<char16_t>(0xD800 + (c >> 10));
            u += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            u += static_cast<char16_t>(c);
        }
        i += len;
    }
    bool encoded = true;
    Big5 out = encode(u, &encoded);
    if (lossless) *lossless = ok && encoded;
    return out;
}

bool roundTrips(std::string_view big5) {
    std::u16string u = decode(big5);
    if (u.find(u'\uFFFD') != std::u16string::npos) return false;
    bool lossless = true;
    // The left side of && runs first, so encode has set lossless before it is read.
    return encode(u, &lossless) == big5 && lossless;
}

Big5 ShownText::bytesFor(std::u16string_view edited, bool* lossless) const {
    // Unedited text gives back the original bytes instead of a new encoding, so bytes that would
    // not survive a round trip are kept.
    if (edited == m_shown) {
        if (lossless) *lossless = true;
        return m_original;
    }
    return encode(edited, lossless);
}

}  // namespace go::text
