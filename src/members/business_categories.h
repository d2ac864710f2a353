#pragma once
// Business categories (業別): the rows of the shared table bsep with their two-byte codes, the
// table lookup bsep_no_chk used by the exports, and the fixed mapping `test` of the fifteen
// standard categories. Texts are Big5.

#include <string>
#include <string_view>
#include <vector>

namespace go::members {

struct Category {
    std::string bsepNo;  // bsep_no, 2 bytes
    std::string bsep;    // the name, 20 bytes as stored
};

// bsep_no_chk: the code of the first row (in table order) whose name begins with the given text
// without its trailing blanks; "00" when no row does. An empty text matches every row.
std::string bsepNoChk(const std::vector<Category>& rowsInTableOrder, std::string_view category);

// The fixed mapping `test`: the code of the standard category equal to `category`, or "".
std::string standardCategoryCode(std::string_view category);

// The names of the categories ordered by code (stable for equal codes), as the pick lists show
// them.
std::vector<std::string> categoryNamesByCode(std::vector<Category> rows);

}  // namespace go::members
