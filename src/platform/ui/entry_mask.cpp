/*
 * Edits an entry field's value as Big5 bytes in a fixed number of cells, under a mask with one
 * mask character per byte. A mask of one repeated mask character is free: typing inserts, deleting
 * closes up, and m_length marks the end of the text. Any other mask is a template: typing
 * overwrites in place, deleting blanks, and the cursor steps over literals. The cursor counts
 * bytes, while callers see UTF-16 indexes, so the shown-cursor methods translate between them.
 * Double-byte characters are blanked or removed whole.
 */
#include "platform/ui/entry_mask.h"

#include <algorithm>

#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::ui {
namespace {

bool isMaskChar(char m) {
    return m == '9' || m == '#' || m == 'A' || m == '!' || m == 'X';
}

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool isAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// The Big5 bytes of one character, or an empty string when it has none or is a control.
std::string bytesOf(char32_t c) {
    // Surrogate halves are refused here, as they are no characters by themselves.
    if (c < 0x20 || c == 0x7F || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {};
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    bool lossless = true;
    std::u16string unit;
    if (c >= 0x10000) {
        unit += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        unit += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        unit += static_cast<char16_t>(c);
    }
    std::string bytes = text::encode(unit, &lossless);
    // encode() puts '?' for a character without a code, so without this check a question mark
    // would be typed instead.
    if (!lossless || bytes.size() != 2) return {};
    return bytes;
}

}  // namespace

EntryMask::EntryMask(std::string_view mask) : m_mask(mask.empty() ? std::string("X") : mask) {
    // "9999" is free; "99/99" is a template. This must be set before clear(), which chooses length
    // and cursor by it.
    m_free = isMaskChar(m_mask[0]) &&
             std::all_of(m_mask.begin(), m_mask.end(), [&](char m) { return m == m_mask[0]; });
    clear();
}

EntryMask EntryMask::text(size_t width) {
    return EntryMask(std::string(std::max<size_t>(width, 1), 'X'));
}

bool EntryMask::isLiteral(size_t pos) const {
    return !isMaskChar(m_mask[pos]);
}

// A literal position accepts nothing. '!' and 'X' let everything through here; type() then refuses
// what bytesOf() has no bytes for.
bool EntryMask::accepts(size_t pos, char32_t c) const {
    switch (m_mask[pos]) {
        case '9':
            return isDigit(c);
        case '#':
            return isDigit(c) || c == U' ' || c == U'+' || c == U'-';
        case 'A':
            return isAsciiLetter(c);
        case '!':
        case 'X':
            return true;
        default:
            return false;
    }
}

// `pos` must be the start of a character, because a trail byte can have the value of a lead byte.
// A lead byte in the last cell counts as one cell.
size_t EntryMask::charLength(size_t pos) const {
    if (pos + 1 < width() && text::isLeadByte(static_cast<unsigned char>(m_cells[pos]))) return 2;
    return 1;
}

// Walks from the first cell, since a byte alone does not tell whether it is a lead or a trail.
// With cells A4 A4 42, position 1 gives 0 and position 2 gives 2.
size_t EntryMask::charStart(size_t pos) const {
    size_t i = 0;
    while (i < width()) {
        const size_t len = charLength(i);
        if (pos < i + len) return i;
        i += len;
    }
    return width();
}

// Stays at `pos` if that is editable already, and gives width() when only literals follow.
size_t EntryMask::nextEditable(size_t pos) const {
    while (pos < width() && isLiteral(pos)) ++pos;
    return pos;
}

size_t EntryMask::usedLength() const {
    return text::trimmedRight(m_cells).size();
}

void EntryMask::setStored(std::string_view big5) {
    // A value that holds nothing shows the mask's literals, so that typing into a blank date or
    // telephone stores its slashes and brackets; any other value is kept byte for byte.
    if (text::isBlank(big5)) {
        clear();
        return;
    }
    m_cells = text::padRight(big5, width());
    // usedLength() reads the padded cells, so they are set first. In a free field trailing blanks
    // are not part of the text.
    m_length = m_free ? usedLength() : width();
    m_cursor = m_free ? 0 : nextEditable(0);
}

void EntryMask::clear() {
    m_cells.assign(width(), ' ');
    for (size_t i = 0; i < width(); ++i) {
        if (isLiteral(i)) m_cells[i] = m_mask[i];
    }
    m_length = m_free ? 0 : width();
    m_cursor = m_free ? 0 : nextEditable(0);
}

std::u16string EntryMask::shown() const {
    std::u16string out;
    const size_t end = m_free ? m_length : width();
    for (size_t i = 0; i < end;) {
        const size_t len = charLength(i);
        out += text::decode(std::string_view(m_cells).substr(i, len));
        i += len;
    }
    return out;
}

// Decodes what stands before the cursor and counts its units: after A4 A4 41 the byte cursor is 3
// and the shown one 2.
size_t EntryMask::shownCursor() const {
    std::u16string before;
    for (size_t i = 0; i < m_cursor;) {
        const size_t len = charLength(i);
        before += text::decode(std::string_view(m_cells).substr(i, len));
        i += len;
    }
    return before.size();
}

// An index inside a character's surrogate pair moves on to the end of that character. In a
// template the cursor also passes literals: index 2 in "99/99" gives 3.
void EntryMask::setShownCursor(size_t index) {
    const size_t end = m_free ? m_length : width();
    size_t pos = 0;
    size_t shownIndex = 0;
    while (pos < end && shownIndex < index) {
        const size_t len = charLength(pos);
        shownIndex += text::decode(std::string_view(m_cells).substr(pos, len)).size();
        pos += len;
    }
    m_cursor = m_free ? std::min(pos, m_length) : nextEditable(pos);
}

bool EntryMask::hasCode(char32_t c) {
    return !bytesOf(c).empty();
}

// A refused character changes neither cells nor cursor.
bool EntryMask::type(char32_t c) {
    if (m_free) {
        if (!accepts(0, c)) return false;
        if (m_mask[0] == '!' && c >= U'a' && c <= U'z') c -= 32;
        const std::string bytes = bytesOf(c);
        if (bytes.empty()) return false;
        if (bytes.size() == 2 && m_mask[0] != 'X' && m_mask[0] != '!') return false;
        return typeFree(bytes);
    }
    // Comes before the mask check, because a '9' position would refuse the slash.
    if (c == U'/' && typeDateSeparator()) return true;
    const size_t pos = nextEditable(m_cursor);
    if (pos >= width() || !accepts(pos, c)) return false;
    if (m_mask[pos] == '!' && c >= U'a' && c <= U'z') c -= 32;
    std::string bytes = bytesOf(c);
    if (bytes.empty()) return false;
    if (bytes.size() == 2) {
        // A double-byte character needs two neighbouring wide positions: the mask "X9" takes a
        // letter at its start but no Chinese character.
        auto wide = [&](size_t p) { return m_mask[p] == 'X' || m_mask[p] == '!'; };
        if (pos + 1 >= width() || !wide(pos) || !wide(pos + 1)) return false;
    }
    return typeTemplate(std::move(bytes));
}

bool EntryMask::typeDateSeparator() {
    // The digit group under the cursor: from after the literal before it to the next literal.
    if (m_cursor >= width() || isLiteral(m_cursor)) return false;
    size_t start = m_cursor;
    while (start > 0 && !isLiteral(start - 1)) --start;
    size_t end = m_cursor;
    while (end < width() && !isLiteral(end)) ++end;
    if (end >= width() || m_mask[end] != '/') return false;
    for (size_t i = start; i < end; ++i)
        if (m_mask[i] != '9') return false;
    if (m_cursor == start) return true;  // at the start of a group: the "/" is already there
    // "1/" in a two-digit group is "01/": the digits typed so far move right, zeros fill in.
    const size_t typed = m_cursor - start;
    // Only the cells before the cursor count as typed. In "999/99/99" with "85" typed, the group
    // becomes "085" and the cursor moves from 2 to 4.
    const std::string digits = m_cells.substr(start, typed);
    m_cells.replace(start, end - start, std::string(end - start - typed, '0') + digits);
    m_cursor = nextEditable(end + 1);
    return true;
}

bool EntryMask::typeFree(const std::string& bytes) {
    // Counts bytes: with 4 of 5 cells used, a letter fits and a double-byte character does not.
    if (m_length + bytes.size() > width()) return false;
    std::string used = m_cells.substr(0, m_length);
    used.insert(m_cursor, bytes);
    m_length = used.size();
    m_cells = used + std::string(width() - used.size(), ' ');
    m_cursor += bytes.size();
    return true;
}

bool EntryMask::typeTemplate(std::string bytes) {
    const size_t pos = nextEditable(m_cursor);
    // Blank every character the new one overlaps, so no half character stays behind.
    for (size_t i = pos; i < pos + bytes.size(); ++i) blankChar(charStart(i));
    // Typing 'A' over the first of two double-byte characters leaves 'A', a blank and the second
    // character, since nothing shifts in a template.
    m_cells.replace(pos, bytes.size(), bytes);
    m_cursor = nextEditable(pos + bytes.size());
    return true;
}

// A refused character is skipped and the rest still typed. Pasting "1/2" into an empty "99/99"
// gives "01/2" and counts 3, the slash included.
size_t EntryMask::typeText(std::u16string_view text) {
    size_t accepted = 0;
    for (char16_t c : text) accepted += type(c) ? 1 : 0;
    return accepted;
}

// `pos` must be the start of a character, or width(), which charStart() gives past the end and
// which does nothing. Literals get their mask character back.
void EntryMask::blankChar(size_t pos) {
    if (pos >= width()) return;
    const size_t len = charLength(pos);
    for (size_t i = pos; i < pos + len; ++i) m_cells[i] = isLiteral(i) ? m_mask[i] : ' ';
}

void EntryMask::backspace() {
    if (m_cursor == 0) return;
    if (m_free) {
        // Looks up the start of the character before the cursor, so both bytes of a double-byte
        // character go.
        const size_t start = charStart(m_cursor - 1);
        m_cells.erase(start, m_cursor - start);
        m_length -= m_cursor - start;
        m_cells.append(width() - m_cells.size(), ' ');
        m_cursor = start;
        return;
    }
    // Passes the literals before the cursor: in "12/  " with the cursor at 3, the '2' is blanked
    // and the cursor goes to 1.
    size_t p = m_cursor;
    while (p > 0 && isLiteral(p - 1)) --p;
    if (p == 0) return;
    const size_t start = charStart(p - 1);
    blankChar(start);
    m_cursor = nextEditable(start);
}

void EntryMask::deleteForward() {
    if (m_free) {
        if (m_cursor >= m_length) return;
        const size_t len = charLength(m_cursor);
        m_cells.erase(m_cursor, len);
        m_length -= len;
        m_cells.append(width() - m_cells.size(), ' ');
        return;
    }
    const size_t p = nextEditable(m_cursor);
    // In a template the cursor stays where it is and the cells behind it do not move up.
    if (p < width()) blankChar(charStart(p));
}

void EntryMask::removeShown(size_t from, size_t to) {
    if (to <= from) return;
    // Uses the cursor to turn both indexes into byte positions, the end first, so that it is left
    // at the start.
    setShownCursor(to);
    const size_t byteTo = m_cursor;
    setShownCursor(from);
    size_t byteFrom = m_cursor;
    if (m_free) {
        m_cells.erase(byteFrom, byteTo - byteFrom);
        m_length -= byteTo - byteFrom;
        m_cells.append(width() - m_cells.size(), ' ');
        m_cursor = byteFrom;
        return;
    }
    // The range may take in literals, which blankChar() restores: removing 0 to 2 from "12/34"
    // gives "  /34".
    for (size_t i = byteFrom; i < byteTo && i < width();) {
        const size_t start = charStart(i);
        const size_t len = charLength(start);
        blankChar(start);
        i = start + len;
    }
    m_cursor = nextEditable(byteFrom);
}

void EntryMask::moveLeft() {
    if (m_cursor == 0) return;
    if (m_free) {
        m_cursor = charStart(m_cursor - 1);
        return;
    }
    size_t p = m_cursor;
    while (p > 0 && isLiteral(p - 1)) --p;
    // With only literals to the left, the cursor stays on the first editable position.
    if (p > 0) m_cursor = charStart(p - 1);
}

void EntryMask::moveRight() {
    if (m_free) {
        if (m_cursor < m_length) m_cursor += charLength(m_cursor);
        return;
    }
    const size_t p = nextEditable(m_cursor);
    // Past the last editable character the cursor comes to rest at width(), where type() refuses
    // further input.
    if (p < width()) m_cursor = nextEditable(p + charLength(p));
}

void EntryMask::home() {
    m_cursor = m_free ? 0 : nextEditable(0);
}

void EntryMask::end() {
    if (m_free) {
        m_cursor = m_length;
        return;
    }
    // Finds the end of the last non-blank character that is not a literal: "12/  " gives 2, and
    // the cursor goes on to 3. An empty template gives its first editable position.
    size_t last = 0;
    for (size_t i = 0; i < width();) {
        const size_t len = charLength(i);
        if (!isLiteral(i) && m_cells[i] != ' ') last = i + len;
        i += len;
    }
    m_cursor = nextEditable(last);
}

}  // namespace go::ui
