/*
 * Computes a weighted byte sum and packs it with a second four-digit group into one stored text.
 */
#include "data/password_verifier.h"

#include "data/number_text.h"
#include "platform/text/big5_text.h"

namespace go::data {

int passwordVerifier(std::string_view typed) {
    std::string_view t = text::trimmed(typed);
    if (t.size() > 9) t = t.substr(0, 9);
    int sum = 0;
    // AB gives 65 * 9 + 66 * 8 = 1113.
    for (size_t i = 0; i < t.size(); ++i)
        sum += static_cast<unsigned char>(t[i]) * static_cast<int>(9 - i);
    return sum;
}

bool parseStoredPassword(std::string_view pswd, StoredPassword* out) {
    if (pswd.size() < 4) return false;
    for (size_t i = 0; i < 4; ++i)
        if (pswd[i] < '0' || pswd[i] > '9') return false;
    out->verifier = static_cast<int>(numberValue(pswd.substr(0, 4)));
    std::string carried(pswd.size() >= 8 ? pswd.substr(4, 4) : std::string_view{});
    out->carried = formNumber(carried, 4);
    return true;
}

std::string formatStoredPassword(int verifier, std::string_view carried) {
    // Nine bytes of 255 would sum to 11475, past four digits, so a large sum reads back as its
    // remainder by 10000.
    return formNumber(std::to_string(verifier % 10000), 4) + formNumber(carried, 4);
}

}  // namespace go::data
