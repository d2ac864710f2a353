/*
 * Sorts and picks phrases and types them into a field. Rows from readPhrases() go through
 * PhraseList::load(), which sorts them; open() notes the field and caret, and pick() hands both
 * back with the chosen phrase. The caller then applies the pick through typePhrase() for a masked
 * field or typePhraseIntoText() for free text.
 */
#include "forms/phrase_list.h"

#include <algorithm>

#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::forms {

std::vector<std::string> sortedPhrases(std::vector<std::string> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const std::string& a, const std::string& b) {
        // Byte order of the Big5 text (unsigned), as the table's order would give.
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                // Where char is signed, the Big5 lead byte 0xA4 would be -92 and sort before "A"
                // (0x41); as unsigned it is 164 and sorts after.
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
    });
    return rows;
}

TypedPhrase typePhrase(const ui::EntryMask& mask, std::string_view stored, size_t caret,
                       std::string_view phraseBig5) {
    // Works on a copy, so the caller's mask keeps its value and caret.
    ui::EntryMask field = mask;
    field.setStored(stored);
    field.setShownCursor(caret);
    field.typeText(text::decode(text::trimmed(phraseBig5)));
    return {field.stored(), field.shownCursor()};
}

TypedPhrase typePhraseIntoText(std::string_view storedBig5, size_t caret,
                               std::string_view phraseBig5) {
    std::u16string t = text::decode(storedBig5);
    const std::u16string phrase = text::decode(text::trimmed(phraseBig5));
    // A caret past the end is pulled back to it: caret 10 in a 4-character text inserts at 4, and
    // a 3-character phrase leaves the caret at 7.
    const size_t at = std::min(caret, t.size());
    t.insert(at, phrase);
    return {text::encode(t), at + phrase.size()};
}

void PhraseList::open(std::string field, size_t caret) {
    m_field = std::move(field);
    m_caret = caret;
    m_visible = true;
}

std::optional<PhraseList::Pick> PhraseList::pick(int index) {
    if (!m_visible || index < 0 || index >= static_cast<int>(m_phrases.size())) return std::nullopt;
    // Hiding here makes a second pick() return nothing until open() is called again.
    m_visible = false;
    return Pick{m_field, m_caret, m_phrases[static_cast<size_t>(index)]};
}

Result<std::vector<std::string>> readPhrases(xbase::Workspace& ws, const std::string& dir) {
    std::vector<std::string> phrases;
    Status s =
        xbase::scanOnce(ws, dir, "sentence", "", [&](const xbase::RecordView& row, uint32_t) {
            const int field = row.fieldIndex("sentence");
            if (field < 0) return false;
            phrases.emplace_back(row.raw(field));
            return true;
        });
    if (!s) return s;
    return phrases;
}

}  // namespace go::forms
