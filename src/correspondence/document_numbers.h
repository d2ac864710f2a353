#pragma once
// The numbering of both document registers: the year of a ROC date, the next number of a year
// (per sender category on the incoming register, over the whole year on the outgoing one) and
// whether a number is taken. Only saved rows count; a row still in the edit buffer is not seen.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/handle.h"

namespace go::correspondence {

enum class Register { Incoming, Outgoing };

// The numbering columns of one saved row.
struct DocumentKey {
    uint32_t recno = 0;
    std::string date;  // ROC date text
    std::string no;    // four digits
    std::string sub;   // incoming: the category digit ("1" to "3"); outgoing: the sub-number
};

// The ROC year written before the first "/", without its blanks: " 99/01/02" gives "99".
std::string yearOf(std::string_view date);
inline bool sameYear(std::string_view a, std::string_view b) {
    return yearOf(a) == yearOf(b);
}

// The saved rows of a register's table (deleted rows hidden), in the handle's order.
std::vector<DocumentKey> readDocumentKeys(const xbase::Handle& handle, Register reg);

// The next number for category `dept` (incoming) in the year of `date`: the largest of that
// category and year plus one, "0001" when there is none.
std::string nextIncomingNumber(const std::vector<DocumentKey>& keys, std::string_view dept,
                               std::string_view date);
// The next number in the year of `date` (outgoing; sub-numbers play no part).
std::string nextOutgoingNumber(const std::vector<DocumentKey>& keys, std::string_view date);

// True when a row other than `self` has number `no` with the same category or sub-number (both
// blank counting as the same) in the year of `date`.
bool numberTaken(const std::vector<DocumentKey>& keys, std::string_view no, std::string_view sub,
                 std::string_view date, uint32_t self);

}  // namespace go::correspondence
