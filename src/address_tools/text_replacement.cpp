/*
 * Builds the replaced text from the pieces between hits, and pads or cuts a text to a field's
 * fixed width.
 */
#include "address_tools/text_replacement.h"

#include "platform/text/big5_text.h"
#include "platform/text/char_match.h"

namespace go::address_tools {

Replacement replaceChars(std::string_view s, std::string_view from, std::string_view to) {
    Replacement out;
    if (from.empty()) {
        out.text = std::string(s);
        return out;
    }
    size_t at = 0;
    // The search goes on behind the hit in `s`, not in the inserted text: replacing A by AA in
    // "AA" gives "AAAA" with a count of 2.
    for (size_t hit = text::findChars(s, from); hit != std::string_view::npos;
         hit = text::findChars(s, from, at)) {
        out.text.append(s.substr(at, hit - at));
        out.text.append(to);
        at = hit + from.size();
        ++out.count;
    }
    out.text.append(s.substr(at));
    return out;
}

Fitted fitToField(std::string_view text, size_t width) {
    const std::string_view kept = text::trimmedRight(text);
    return {text::padRight(kept, width), kept.size() > width};
}

}  // namespace go::address_tools
