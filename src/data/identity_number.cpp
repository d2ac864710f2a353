#include "data/identity_number.h"

namespace go::data {
namespace {

// Letters in the order of their values 10, 11, 12, ...: the numbers follow the letters, with
// I, O, W, Z and X, Y placed where the registration scheme put them.
constexpr std::string_view kLettersByValue = "ABCDEFGHJKLMNPQRSTUVXYWZIO";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

int identityLetterValue(char letter) {
    const size_t pos = kLettersByValue.find(letter);
    if (pos == std::string_view::npos) return -1;
    return 10 + static_cast<int>(pos);
}

char identityCheckDigit(std::string_view firstNine) {
    if (firstNine.size() != 9) return 0;
    const int letter = identityLetterValue(firstNine[0]);
    if (letter < 0) return 0;
    int sum = letter / 10 + (letter % 10) * 9;
    for (size_t i = 1; i < 9; ++i) {
        if (!isDigit(firstNine[i])) return 0;
        sum += (firstNine[i] - '0') * static_cast<int>(9 - i);
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

bool isWellFormedIdentityNumber(std::string_view id) {
    if (id.size() != 10) return false;
    if (id[1] != '1' && id[1] != '2') return false;
    if (!isDigit(id[9])) return false;
    return identityCheckDigit(id.substr(0, 9)) == id[9];
}

}  // namespace go::data
