/*
 * Translates between category names and their codes, and lists names in code order. One lookup
 * searches the rows passed in by the beginning of the name, the other searches a built-in table
 * for an exact name. The functions share no state.
 */
#include "members/business_categories.h"

#include <algorithm>
#include <utility>

#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::members {

std::string bsepNoChk(const std::vector<Category>& rowsInTableOrder, std::string_view category) {
    const std::string_view wanted = text::trimmedRight(category);
    for (const Category& c : rowsInTableOrder) {
        // A short text finds a longer name, but not the reverse. When several names begin alike,
        // the earlier row decides.
        if (text::startsWith(c.bsep, wanted)) return c.bsepNo;
    }
    return "00";
}

std::string standardCategoryCode(std::string_view category) {
    // Names as program texts; compared as Big5.
    static const std::vector<std::pair<std::string, std::string>> kTable = [] {
        // Converted to Big5 once, on the first call, and kept for later ones.
        const std::pair<const char*, const char*> utf8[] = {
            {"開業", "01"},   {"開業健保", "02"},      {"執業局", "03"}, {"管理藥", "04"},
            {"屈臣氏", "05"}, {"醫院", "06"},          {"公立醫", "07"}, {"診所", "08"},
            {"醫院一", "09"}, {"中藥局.中醫院", "10"}, {"藥廠", "11"},   {"藥廠一", "12"},
            {"化粧品", "13"}, {"藥貿公", "14"},        {"其它", "15"}};
        std::vector<std::pair<std::string, std::string>> t;
        for (const auto& [name, code] : utf8) t.emplace_back(text::encodeFromUtf8(name), code);
        return t;
    }();
    for (const auto& [name, code] : kTable) {
        // The whole byte string must match, so a name still padded with blanks finds nothing.
        if (name == category) return code;
    }
    return "";
}

std::vector<std::string> categoryNamesByCode(std::vector<Category> rows) {
    // Codes compare as text, which follows their number as long as they have two digits: "02"
    // comes before "10".
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Category& a, const Category& b) { return a.bsepNo < b.bsepNo; });
    std::vector<std::string> names;
    names.reserve(rows.size());
    // `rows` is the function's own copy, so its names can be moved out.
    for (Category& c : rows) names.push_back(std::move(c.bsep));
    return names;
}

}  // namespace go::members
