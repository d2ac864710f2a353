#pragma once
// Masked entry editing without a window: the rules of the program's entry fields, driven key by
// key, holding the field's value as Big5 bytes.
//
// A mask has one character per byte position of the field:
//   9  a digit
//   #  a digit, a blank or a sign (+ -)
//   A  a letter (ASCII)
//   !  any character, letters turned into upper case
//   X  any character
//   anything else: a literal, shown and stored as it stands (the "/" of a date, the brackets of
//   a telephone); the cursor steps over it.
// A Chinese character takes two byte positions, both of which must be X or !, so a 12-byte field
// holds six Chinese characters and no more.
//
// Two ways of editing follow from the mask:
//   - a free field (every position the same mask character, no literal) edits like a text box:
//     typing inserts at the cursor and is refused once the field's bytes are full; Backspace and
//     Delete close the gap; the value is the typed text padded with blanks;
//   - a template (mixed mask characters or literals) overwrites position by position: typing
//     fills the position under the cursor and moves on past literals; Backspace and Delete blank a
//     position without moving the others. A "/" typed in a group of digits that a "/" ends
//     completes the group with leading zeros, so "115/1/5" fills a date mask as 115/01/5.
// Values loaded with setStored() are kept byte for byte until the user changes them, including
// bytes that do not satisfy the mask or do not decode.

#include <cstddef>
#include <string>
#include <string_view>

namespace go::ui {

class EntryMask {
public:
    // A mask as described above; an empty mask is a free "X" field of one byte.
    explicit EntryMask(std::string_view mask);
    // A free text field of `width` bytes (mask of `width` X).
    static EntryMask text(size_t width);

    // Width of the field in bytes (the mask's length).
    size_t width() const { return m_mask.size(); }
    const std::string& mask() const { return m_mask; }
    bool isFree() const { return m_free; }

    // Loads a stored value: cut on a whole character or padded with blanks to the width; literal
    // positions are kept as the value has them, but a blank value shows the literals (as clear()).
    // The cursor goes to the first editable position.
    void setStored(std::string_view big5);
    // Empties the field: blanks in every editable position, the literals in theirs.
    void clear();
    // Exactly width() bytes.
    const std::string& stored() const { return m_cells; }

    // The text to show (UTF-16): for a template every position; for a free field the text up to
    // its last non-blank character or the cursor, whichever is further.
    std::u16string shown() const;
    // The cursor as an index into shown().
    size_t shownCursor() const;
    // Places the cursor at an index of shown() (clamped; inside a literal it moves to the next
    // editable position, in a template).
    void setShownCursor(size_t index);

    // True when `c` is a character a field can hold: printable, with a Big5 code or one in the
    // installed user-character table.
    static bool hasCode(char32_t c);

    // Types one character. Returns false (and changes nothing) when the mask refuses it, when the
    // field is full, or when Big5 has no code for it.
    bool type(char32_t c);
    // Types each character of `text` in turn; returns how many were accepted.
    size_t typeText(std::u16string_view text);
    void backspace();
    void deleteForward();
    // Removes the characters of shown() in [from, to): a free field closes the gap, a template
    // blanks those positions.
    void removeShown(size_t from, size_t to);
    void moveLeft();
    void moveRight();
    void home();
    void end();

    // The byte position of the cursor (0..width()).
    size_t cursor() const { return m_cursor; }

private:
    bool isLiteral(size_t pos) const;
    bool accepts(size_t pos, char32_t c) const;
    // Byte length of the character that starts at pos (1 or 2).
    size_t charLength(size_t pos) const;
    // Start of the character that holds byte pos.
    size_t charStart(size_t pos) const;
    size_t nextEditable(size_t pos) const;  // width() when none
    size_t usedLength() const;              // free field: bytes up to the last non-blank
    void blankChar(size_t pos);
    bool typeFree(const std::string& bytes);
    bool typeTemplate(std::string bytes);
    // A "/" typed inside a group of digit positions that a "/" ends ("115/1/5" in "999/99/99"):
    // the group's typed digits are right-aligned with leading zeros and the cursor moves past the
    // "/". False when the cursor is not in such a group.
    bool typeDateSeparator();

    std::string m_mask;
    std::string m_cells;
    bool m_free = true;
    size_t m_cursor = 0;
    // Free field: number of bytes in use (typed blanks at the end count while the cursor is
    // behind them).
    size_t m_length = 0;
};

}  // namespace go::ui
