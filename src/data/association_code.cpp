/*
 * Finds a two-digit code for a new association, either just past the highest one in use or in the
 * first gap after a given code. Both searches read existing values through codeValue, which turns
 * unusable ones into -1, and write the answer through codeText. Codes run from 01 to 99, and 00 is
 * not handed out.
 */
#include "data/association_code.h"

#include <algorithm>

#include "platform/text/big5_text.h"

namespace go::data {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number in the last two bytes of a trimmed code, or -1.
int codeValue(std::string_view code) {
    const std::string_view t = text::trimmed(code);
    if (t.size() < 2) return -1;
    const char tens = t[t.size() - 2];
    const char units = t[t.size() - 1];
    if (!isDigit(tens) || !isDigit(units)) return -1;
    return (tens - '0') * 10 + (units - '0');
}

// A code value as two digits.
std::string codeText(int value) {
    return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

std::optional<std::string> nextFreeAssociationCode(
    std::string_view from, const std::vector<std::string>& codes,
    const std::function<bool(const std::string&)>& inTheWay) {
    std::vector<int> taken;
    for (const std::string& code : codes) taken.push_back(codeValue(code));
    // An unreadable starting code counts as 0, so the search begins at 01; from 03 it begins at
    // 04. The -1 entries in taken can't match, since v is at least 1.
    for (int v = std::max(codeValue(from), 0) + 1; v <= kHighestAssociationCode; ++v) {
        if (std::find(taken.begin(), taken.end(), v) != taken.end()) continue;
        const std::string code = codeText(v);
        if (!inTheWay(code)) return code;
    }
    return std::nullopt;
}

bool isAssociationCode(std::string_view code) {
    return code.size() == 2 && isDigit(code[0]) && isDigit(code[1]);
}

Result<std::string> nextAssociationCode(const std::vector<std::string>& codes) {
    int highest = 0;
    for (const std::string& code : codes) {
        const int value = codeValue(code);
        if (value > highest) highest = value;
    }
    if (highest >= kHighestAssociationCode) {
        return invalid("公會代號已用到 99, 無法再新增公會");
    }
    return codeText(highest + 1);
}

}  // namespace go::data
