#pragma once
// Where text crosses into Qt: stored Big5 bytes to QString for display and back, and the UTF-8
// program texts (messages, captions) to QString.

#include <QString>
#include <string>
#include <string_view>

#include "platform/text/cp950.h"

namespace go::ui {

inline QString fromBig5(std::string_view big5) {
    const std::u16string u = text::decode(big5);
    return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
}

// *lossless is false when the text has a character that Big5 cannot hold.
inline std::string toBig5(const QString& s, bool* lossless = nullptr) {
    return text::encode(std::u16string_view(reinterpret_cast<const char16_t*>(s.utf16()),
                                            static_cast<size_t>(s.size())),
                        lossless);
}

inline QString fromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::u16string toU16(const QString& s) {
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()),
                          static_cast<size_t>(s.size()));
}

inline QString fromU16(std::u16string_view s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace go::ui
