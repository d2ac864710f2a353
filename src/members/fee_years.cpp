#include "members/fee_years.h"

#include <algorithm>

#include "platform/text/big5_text.h"

namespace go::members {

std::vector<FeeYear> feeYearsOf(const std::vector<FeeRow>& rows, std::string_view indx) {
    std::vector<FeeYear> years;
    for (const FeeRow& r : rows) {
        if (r.indx == indx) years.push_back({r.recno, r.year});
    }
    std::stable_sort(years.begin(), years.end(),
                     [](const FeeYear& a, const FeeYear& b) { return a.year > b.year; });
    return years;
}

Result<uint32_t> recordPaidYear(MemberStore& store, std::string_view indx, std::string_view typed) {
    const std::string year = text::trim(typed);
    if (year.empty() || year.size() > 3) return invalid("fee year must be 1 to 3 bytes");
    for (const FeeRow& r : store.feeRows()) {
        if (r.indx == indx && text::trimmed(r.year) == year) return 0u;
    }
    return store.appendFee(indx, text::padLeft(year, 3));
}

Status removePaidYear(MemberStore& store, uint32_t recno) {
    return store.deleteFee(recno);
}

std::map<std::string, std::string, std::less<>> lastPaidYears(const std::vector<FeeRow>& rows) {
    std::map<std::string, std::string, std::less<>> last;
    for (const FeeRow& r : rows) {
        auto [it, added] = last.emplace(r.indx, r.year);
        if (!added && r.year > it->second) it->second = r.year;
    }
    return last;
}

}  // namespace go::members
