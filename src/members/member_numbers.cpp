/*
 * Works out membership numbers from rows the caller has already loaded. Numbers are compared by
 * value when looking for the greatest, but as text when checking fees or use, so they should be
 * formed to four digits first.
 */
#include "members/member_numbers.h"

#include <set>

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

std::string presetMembershipNumber(const std::vector<NumberRow>& members,
                                   const std::vector<FeeRow>& fees) {
    std::set<std::string, std::less<>> paid;
    for (const FeeRow& f : fees) paid.insert(f.indx);
    std::string number = nextMembershipNumber(members);
    // Four digits hold 9999 numbers; past them the number wraps as forming it does.
    for (int tries = 0; paid.count(number) != 0 && tries < 10000; ++tries)
        number = formMembershipNumber(std::to_string(data::numberValue(number) + 1));
    return number;
}

bool numberInUse(const std::vector<NumberRow>& rows, std::string_view number,
                 uint32_t exceptRecno) {
    for (const NumberRow& r : rows) {
        if (r.recno != exceptRecno && r.indx == number) return true;
    }
    return false;
}

}  // namespace go::members
