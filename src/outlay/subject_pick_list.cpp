/*
 * Reads the subject names of a year and tracks which one the typed text points to. Names are held
 * as stored, with any trailing blanks, and are trimmed only when complete() returns one. Since
 * setEntries() resets the highlight, enter() or typed() must follow it before the highlight fits
 * the text again.
 */
#include "outlay/subject_pick_list.h"

#include "platform/text/big5_text.h"
#include "platform/text/char_match.h"

namespace go::outlay {

// The returned function keeps a reference to the workspace, which must outlive it, but owns its
// copy of the directory.
SubjectSource subjectsFromTable(xbase::Workspace& ws, std::string dir) {
    return [&ws,
            dir = std::move(dir)](const std::string& year) -> Result<std::vector<std::string>> {
        std::vector<std::string> names;
        Status s =
            xbase::scanOnce(ws, dir, "subject", "", [&](const xbase::RecordView& row, uint32_t) {
                const int y = row.fieldIndex("year");
                const int name = row.fieldIndex("subject");
                if (y < 0 || name < 0) return false;
                // Raw bytes are compared, so the year must have its stored width: " 99" isn't
                // found by "99".
                if (row.raw(y) == year) names.emplace_back(row.raw(name));
                return true;
            });
        if (!s) return s;
        return names;
    };
}

void SubjectPickList::setEntries(std::vector<std::string> names) {
    m_entries = std::move(names);
    // An empty list gets -1, which keeps complete() from indexing into it.
    m_highlighted = m_entries.empty() ? -1 : 0;
}

int SubjectPickList::firstBeginning(std::string_view text) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (text::beginsWithChars(m_entries[i], text)) return static_cast<int>(i);
    return -1;
}

void SubjectPickList::enter(std::string_view fieldText) {
    const std::string_view t = text::trimmedRight(fieldText);
    m_highlighted = t.empty() ? (m_entries.empty() ? -1 : 0) : firstBeginning(t);
    m_shown = true;
}

void SubjectPickList::typed(std::string_view fieldText) {
    m_highlighted = firstBeginning(text::trimmedRight(fieldText));
}

std::string SubjectPickList::complete(std::string_view fieldText) {
    m_shown = false;
    const std::string_view t = text::trimmedRight(fieldText);
    if (t.empty() || m_highlighted < 0) return std::string(fieldText);
    const std::string& entry = m_entries[static_cast<size_t>(m_highlighted)];
    // The highlight may not fit the text, as after new entries: with "Rent" highlighted and "Tr"
    // typed, "Tr" comes back unchanged.
    return text::beginsWithChars(entry, t) ? text::rtrim(entry) : std::string(fieldText);
}

}  // namespace go::outlay
