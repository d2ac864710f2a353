#include "forms/script_targets.h"

#include <unicode/unistr.h>

#include "platform/base/ascii.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "platform/ui/entry_mask.h"

namespace go::forms {
namespace {

std::u16string utf16Of(const std::string& utf8) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
    return std::u16string(u.getBuffer(), static_cast<size_t>(u.length()));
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
        const std::string first = text::trim(row.substr(0, row.find("  ")));
        if (first == wanted) return i;
    }
    return std::nullopt;
}

std::string typedContent(const HeadlessField& field, const std::string& utf8) {
    std::u16string typed = utf16Of(utf8);
    if (field.multiLine) {
        std::u16string lines;
        for (char16_t c : typed) {
            if (c == u'\r') continue;
            if (c == u'\n') lines += u'\r';
            lines += c;
        }
        return text::encode(lines);
    }
    std::erase_if(typed, isControl);
    if (field.mask.empty()) return text::encode(typed);
    ui::EntryMask entry(field.mask);
    entry.clear();
    entry.typeText(typed);
    return entry.stored();
}

}  // namespace go::forms
