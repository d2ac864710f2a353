#include "members/member_numbers.h"

#include "data/number_text.h"

namespace go::members {

std::string formMembershipNumber(std::string_view typed) {
    return data::formMemberNumber(typed);
}

std::string nextMembershipNumber(const std::vector<NumberRow>& rows) {
    long long highest = 0;
    for (const NumberRow& r : rows) {
        const long long v = data::numberValue(r.indx);
        if (v > highest) highest = v;
    }
    return formMembershipNumber(std::to_string(highest + 1));
}

bool numberInUse(const std::vector<NumberRow>& rows, std::string_view number,
                 uint32_t exceptRecno) {
    for (const NumberRow& r : rows) {
        if (r.recno != exceptRecno && r.indx == number) return true;
    }
    return false;
}

}  // namespace go::members
