/*
 * Translates the key names and captions a script writes into the forms that screens and lookups
 * compare.
 */
#include "forms/headless_screen.h"

#include <array>
#include <utility>

namespace go::forms {

std::optional<ScreenKey> screenKeyNamed(std::string_view name) {
    static const std::array<std::pair<std::string_view, ScreenKey>, 11> kKeys = {{
        {"F2", ScreenKey::F2},
        {"F3", ScreenKey::F3},
        {"F4", ScreenKey::F4},
        {"F5", ScreenKey::F5},
        {"F6", ScreenKey::F6},
        {"F7", ScreenKey::F7},
        {"Enter", ScreenKey::Enter},
        {"Tab", ScreenKey::Tab},
        {"Del", ScreenKey::Del},
        {"Up", ScreenKey::Up},
        {"Down", ScreenKey::Down},
    }};
    // The match is exact, including case: "enter" finds nothing.
    for (const auto& [n, k] : kKeys)
        if (n == name) return k;
    return std::nullopt;
}

std::string captionKey(std::string_view utf8) {
    static constexpr std::string_view kFullWidthBlank = "\xE3\x80\x80";  // U+3000
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        // Near the end substr() yields fewer than three bytes, which cannot match. The pattern
        // starts with a UTF-8 lead byte, so it cannot match inside another character.
        if (utf8.substr(i, kFullWidthBlank.size()) == kFullWidthBlank) {
            i += kFullWidthBlank.size();
        } else if (utf8[i] == ' ' || utf8[i] == '\t') {
            ++i;
        } else {
            out += utf8[i++];
        }
    }
    return out;
}

}  // namespace go::forms
