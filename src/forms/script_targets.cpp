/*
 * Resolves the names in a script against snapshots of a screen's fields, controls, lists and rows,
 * and works out the bytes that typed text leaves in a field. Fields and lists are tried by name
 * before caption and come back as copies; controls and rows come back as indexes, good only for
 * the vector searched. No state is kept between calls.
 */
#include "forms/script_targets.h"

#include <unicode/unistr.h>

#include "platform/base/ascii.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "platform/ui/entry_mask.h"

namespace go::forms {
namespace {

// The characters of `utf8` that Big5 has a code for, as UTF-16; the others into `refused`.
std::u16string encodableUtf16(const std::string& utf8, std::vector<char32_t>& refused) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
    std::u16string out;
    // Steps by code point, so a surrogate pair is tested as one character and refused once, not as
    // two halves.
    for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
        const UChar32 c = u.char32At(i);
        const int32_t next = u.moveIndex32(i, 1);
        const std::u16string one(u.getBuffer() + i, static_cast<size_t>(next - i));
        bool lossless = true;
        (void)text::encode(one, &lossless);
        if (lossless || c < 0x80)
            out += one;
        else
            refused.push_back(static_cast<char32_t>(c));
    }
    return out;
}

bool isControl(char16_t c) {
    return c < 0x20 || c == 0x7F;
}

}  // namespace

std::string fieldKey(const HeadlessField& f) {
    return f.name.empty() ? captionKey(f.caption) : f.name;
}

std::optional<HeadlessField> findField(const std::vector<HeadlessField>& fields,
                                       const std::string& name) {
    for (const HeadlessField& f : fields)
        if (!f.name.empty() && equalsIgnoringAsciiCase(f.name, name)) return f;
    const std::string key = captionKey(name);
    // An empty key would match every field that has no caption.
    if (key.empty()) return std::nullopt;
    // A caption may stand before fields that are not shown now (another association's layout);
    // the shown one is meant.
    std::optional<HeadlessField> hidden;
    for (const HeadlessField& f : fields) {
        if (captionKey(f.caption) != key) continue;
        if (f.shown) return f;
        if (!hidden) hidden = f;
    }
    return hidden;
}

std::optional<size_t> findControl(const std::vector<HeadlessControl>& controls,
                                  const std::string& caption, int nth) {
    const std::string key = captionKey(caption);
    int seen = 0;
    for (size_t i = 0; i < controls.size(); ++i)
        if (captionKey(controls[i].caption) == key && ++seen == nth) return i;
    return std::nullopt;
}

std::optional<HeadlessList> findList(const std::vector<HeadlessList>& lists,
                                     const std::string& name) {
    if (name.empty()) {
        for (const HeadlessList& l : lists)
            if (l.popup && l.shown) return l;
        for (const HeadlessList& l : lists)
            if (!l.popup && l.shown) return l;
        return std::nullopt;
    }
    for (const HeadlessList& l : lists)
        if (equalsIgnoringAsciiCase(l.name, name)) return l;
    const std::string key = captionKey(name);
    for (const HeadlessList& l : lists)
        if (!key.empty() && captionKey(l.caption) == key) return l;
    return std::nullopt;
}

std::optional<size_t> rowWithFirstColumn(const HeadlessList& list, const std::string& utf8) {
    const std::string wanted = text::trim(text::encodeFromUtf8(utf8));
    for (size_t i = 0; i < list.rows.size(); ++i) {
        const std::string& row = list.rows[i];
        // "A01  Wang" gives "A01"; a row without two blanks is compared whole. The first of
        // several equal rows wins.
        const std::string first = text::trim(row.substr(0, row.find("  ")));
        if (first == wanted) return i;
    }
    return std::nullopt;
}

TypedContent typedContent(const HeadlessField& field, const std::string& utf8) {
    TypedContent out;
    std::u16string typed = encodableUtf16(utf8, out.refused);
    if (field.multiLine) {
        std::u16string lines;
        for (char16_t c : typed) {
            // Every CR is dropped and each LF gets a new one, so "a\nb" and "a\r\nb" are stored
            // alike.
            if (c == u'\r') continue;
            if (c == u'\n') lines += u'\r';
            lines += c;
        }
        out.stored = text::encode(lines);
        return out;
    }
    std::erase_if(typed, isControl);
    if (field.mask.empty()) {
        out.stored = text::encode(typed);
        return out;
    }
    ui::EntryMask entry(field.mask);
    // Starts from an empty entry, so the text replaces the old content.
    entry.clear();
    entry.typeText(typed);
    out.stored = entry.stored();
    return out;
}

}  // namespace go::forms
