#pragma once
// The sender categories of the incoming register: seven options over the three values of
// `dept`, their captions and the sender text each fills in, set up for the association's kind
// and name.

#include <string>
#include <vector>

namespace go::correspondence {

struct CategoryOption {
    std::string caption;  // UTF-8
    int dept = 1;         // the category it sets, and the option shown as chosen
    std::string sender;   // UTF-8; empty: the sender field is emptied
    bool shown = true;
};

struct CategoryGroup {
    bool shown = true;                    // the options, the digit and its caption
    std::vector<CategoryOption> options;  // options 1 to 7
};

// The group for an association of kind `kind` (tst1.no) named `associationNameBig5`.
CategoryGroup categoryGroupFor(const std::string& kind, const std::string& associationNameBig5);

// The option that leaving the category digit with `dept` acts as: 4, 7 or 3 (1-based).
int optionForDigit(int dept);

}  // namespace go::correspondence
