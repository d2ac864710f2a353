/*
 * Breaks a Big5 text into printable lines, working on views into the caller's string and copying
 * bytes only when a line is stored. The outer loop takes one paragraph at a time, and the inner
 * one cuts pieces off it with cutView until the paragraph or the line allowance is used up.
 */
#include "platform/report_writer/text_fit.h"

#include <algorithm>
#include <string_view>

#include "platform/text/big5_text.h"

namespace go::report {
namespace {

// Without the blanks and line ends at its end, which print nothing.
std::string_view withoutTrailingSpace(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

FittedText fitText(const std::string& s, size_t capacity, size_t maxLines, bool wrap) {
    FittedText out;
    const size_t most = std::max<size_t>(maxLines, 1);
    // A line holds at least one whole character, so a narrow element still makes progress.
    const size_t room = std::max<size_t>(capacity, 2);
    std::string_view rest = wrap ? withoutTrailingSpace(s) : std::string_view(s);
    for (;;) {
        const size_t nl = rest.find('\n');
        std::string_view para = rest.substr(0, nl);
        if (para.ends_with('\r')) para.remove_suffix(1);
        if (wrap) para = text::trimmedRight(para);
        const auto laterText = [&] {
            return nl != std::string_view::npos && !text::trimmed(rest.substr(nl + 1)).empty();
        };
        // The body runs before the test so that an empty paragraph still gives an empty line:
        // "a\n\nb" wraps to three lines.
        do {
            // Checked before a line is added, so filling the last allowed line exactly does not
            // count as a cut.
            if (out.lines.size() == most) {
                out.cut = !text::trimmed(para).empty() || laterText();
                return out;
            }
            std::string_view piece = text::cutView(para, room);
            if (piece.empty() && !para.empty()) piece = para.substr(0, 1);
            if (!wrap) {
                out.cut = !text::trimmedRight(para.substr(piece.size())).empty() || laterText();
                out.lines.emplace_back(piece);
                return out;
            }
            out.lines.emplace_back(piece);
            para.remove_prefix(piece.size());
        } while (!para.empty());
        if (nl == std::string_view::npos) return out;
        rest.remove_prefix(nl + 1);
    }
}

}  // namespace go::report
