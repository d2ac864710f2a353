/*
 * Edits hot-key amounts and texts held in one table row. open picks the first row, edit keeps what
 * is typed in m_typed, and leave puts that value into the table and writes the row. shown prefers
 * a typed value to the stored one. open must come first: without a row shown returns an empty
 * text, and edit and leave do nothing.
 */
#include "utilities/hot_key_screen.h"

namespace go::utilities {

const std::vector<std::string>& HotKeyScreen::amountFields() {
    static const std::vector<std::string> k = {"money1", "money2", "money3", "money4"};
    return k;
}

const std::vector<std::string>& HotKeyScreen::textFields() {
    static const std::vector<std::string> k = {"detail2", "detail3", "detail4",
                                               "detail5", "detail6", "detail7"};
    return k;
}

std::string HotKeyScreen::keyLabel(const std::string& field) {
    // money1 is F2 ... money4 F5; detail2 is F2 ... detail7 F7.
    const char last = field.back();
    const int key = field.rfind("money", 0) == 0 ? (last - '0') + 1 : (last - '0');
    return "[ F" + std::to_string(key) + " ]";
}

std::string HotKeyScreen::maskOf(const std::string& field) {
    return field.rfind("money", 0) == 0 ? "99999" : std::string(40, 'X');
}

Status HotKeyScreen::open() {
    const Status moved = m_table.goTop();
    m_hasRow = moved.isOk() && !m_table.isEof();
    return moved;
}

std::string HotKeyScreen::shown(const std::string& field) const {
    if (!m_hasRow) return {};
    auto it = m_typed.find(field);
    return it != m_typed.end() ? it->second : m_table.get(field);
}

void HotKeyScreen::edit(const std::string& field, const std::string& value) {
    if (m_hasRow) m_typed[field] = value;
}

Status HotKeyScreen::leave(const std::string& field) {
    auto it = m_typed.find(field);
    if (!m_hasRow || it == m_typed.end()) return Status::ok();
    const std::string value = std::move(it->second);
    // The typed value goes before the write, so if put or writeRow fails, shown falls back to what
    // the table gives.
    m_typed.erase(it);
    GO_TRY(m_table.put(field, value));
    return m_table.writeRow();
}

}  // namespace go::utilities
