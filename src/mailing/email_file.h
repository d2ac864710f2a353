#pragma once
// The e-mail import file: comma-separated Big5 text, a heading line that is skipped, then one row
// per line with the values email, Chinese name, English name and national ID number. A value may
// stand in double quotes (and then hold commas, quotes doubled, or line breaks). Each value loses
// a leading apostrophe (the spreadsheet's mark for "keep as text"); the names and the ID number
// lose every apostrophe, the address keeps one inside it (it is valid there). Values are then cut
// to their column on a whole character, except the address: one longer than the member table's
// e-mail field would be written cut, so its row is refused and reported instead.

#include <string>
#include <string_view>
#include <vector>

namespace go::mailing {

// Column widths in bytes.
inline constexpr size_t kEmailWidth = 50;  // the member table's email field
inline constexpr size_t kCnameWidth = 12;
inline constexpr size_t kEnameWidth = 30;
inline constexpr size_t kIdnoWidth = 11;

// One imported row, Big5 bytes.
struct EmailRow {
    std::string email, cname, ename, idno;
    bool operator==(const EmailRow&) const = default;
};

// A row left out because its address is too long to store.
struct RefusedRow {
    size_t number = 0;  // 1 for the first row after the heading line
    EmailRow row;       // as read, the address whole
    bool operator==(const RefusedRow&) const = default;
};

struct EmailFile {
    std::vector<EmailRow> rows;
    std::vector<RefusedRow> refused;
};

EmailFile readEmailFile(std::string_view bytes);

}  // namespace go::mailing
