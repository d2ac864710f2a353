#pragma once
// The text files written from a member set: the collection's fixed-width muntmp.txt (534-byte
// lines) and comma-separated muntmp.csv, the address file email.txt (131-byte lines) and the
// general report text file with the chosen columns. Big5 bytes, every line ended by CR LF. Every
// cut to a width falls on a whole Big5 character (the rest of the width is blanks), so no line
// ends inside a character.

#include <string>
#include <vector>

#include "members/business_categories.h"
#include "platform/xbase/cursor.h"

namespace go::members {

// The 28 headings of the collection exports, UTF-8.
const std::vector<std::string>& collectionHeadings();

// muntmp.txt: one 534-byte line per row of `set`, in row (insertion) order.
std::string collectionText(const xbase::Cursor& set, const std::vector<Category>& categories);

// muntmp.csv: the headings line, then one line per row. Text in double quotes without trailing
// blanks (a quote inside doubled), 會員代表 as T or F, a null year empty.
std::string collectionCsv(const xbase::Cursor& set, const std::vector<Category>& categories);

// email.txt: one 131-byte line per row: indx and two blanks, the postal code and two blanks, the
// trimmed name in 40 bytes, the trimmed address from its fourth byte, at most 37 bytes, in 80.
std::string emailText(const xbase::Cursor& set);

// The columns of the general report that can be chosen, in their order.
struct GeneralColumns {
    bool birday = true, grad = true, bidno = true, bname = true, addr = true, tel = true,
         inday = true;
    bool operator==(const GeneralColumns&) const = default;
};

// The general report text file: 會籍 and 姓名, then each chosen column at its width.
std::string generalText(const xbase::Cursor& set, const GeneralColumns& columns);

}  // namespace go::members
