#include "members/fee_years.h"

#include <algorithm>

#include "data/roc_date.h"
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

FeeYearVerdict judgeFeeYear(std::string_view typed, std::string_view joiningDate, int thisYear) {
    const std::string year = text::trim(typed);
    if (year.empty() || year.size() > 3 ||
        !std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return FeeYearVerdict::Refused;
    const int value = std::stoi(year);
    if (value == 0) return FeeYearVerdict::Refused;
    if (value > thisYear + 1) return FeeYearVerdict::Unusual;
    const std::string joined = text::trim(data::yearKey(joiningDate));
    if (!joined.empty() &&
        std::all_of(joined.begin(), joined.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        if (value < std::stoi(joined)) return FeeYearVerdict::Unusual;
    }
    return FeeYearVerdict::Accepted;
}

std::string feeYearRefusal(std::string_view typed) {
    return "繳納年度 [ " + text::trim(typed) + " ] 錯誤，請重新輸入！";
}

std::string feeYearWarning(std::string_view typed) {
    return "繳納年度 [ " + text::trim(typed) + " ] 早於入會年度或晚於明年，確定設定？";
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
