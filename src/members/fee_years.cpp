/*
 * Lists a member's paid fee years, decides whether a typed year is acceptable, records it once and
 * finds the latest one. acceptPaidYear only asks and answers; recordPaidYear does the write and
 * checks no more than length and duplicates, so a caller has to ask first.
 */
#include "members/fee_years.h"

#include <algorithm>

#include "data/number_text.h"
#include "platform/text/big5_text.h"

namespace go::members {

std::vector<FeeYear> feeYearsOf(const std::vector<FeeRow>& rows, std::string_view indx) {
    std::vector<FeeYear> years;
    for (const FeeRow& r : rows) {
        if (r.indx == indx) years.push_back({r.recno, r.year});
    }
    // The comparison is on text and relies on the three-byte padding: "100" sorts above " 99", but
    // an unpadded "99" would sort above "100".
    std::stable_sort(years.begin(), years.end(),
                     [](const FeeYear& a, const FeeYear& b) { return a.year > b.year; });
    return years;
}

Result<uint32_t> recordPaidYear(MemberStore& store, std::string_view indx, std::string_view typed) {
    const std::string year = text::trim(typed);
    if (year.empty() || year.size() > 3) return invalid("fee year must be 1 to 3 bytes");
    for (const FeeRow& r : store.feeRows()) {
        // Trimming the stored side too lets " 99" match a typed "99".
        if (r.indx == indx && text::trimmed(r.year) == year) return 0u;
    }
    return store.appendFee(indx, text::padLeft(year, 3));
}

bool acceptPaidYear(std::string_view typed, std::string_view joined, const data::Clock& clock,
                    ui::Dialogs& dialogs) {
    const std::string text = text::trim(typed);
    const long long year = data::numberValue(text);
    if (year <= 0) {
        dialogs.inform("繳納年度 [ " + text + " ] 錯誤，請重新輸入", "警告", ui::Icon::Exclamation);
        return false;
    }
    const auto ask = [&](const std::string& why) {
        return dialogs.askYesNo("繳納年度 [ " + text + " ] " + why + "，確定要登錄嗎?", "警告",
                                ui::Icon::Exclamation, ui::Answer::No);
    };
    // A joining date that is blank or does not convert sets no lower bound.
    if (const auto joinedOn = data::toCalendarDate(text::padRight(joined, 9));
        joinedOn && !data::isBlankDate(joined)) {
        const int joinYear = joinedOn->year - data::kRocOffset;
        // The answer is final here, so a year before joining never reaches the upper check.
        if (year < joinYear) return ask("早於入會年度 [ " + std::to_string(joinYear) + " ]");
    }
    const int nextYear = data::rocYearOf(clock) + 1;
    // With the clock in ROC year 113, year 114 passes without a question and 115 asks.
    if (year > nextYear) return ask("晚於明年 [ " + std::to_string(nextYear) + " ]");
    return true;
}

Status removePaidYear(MemberStore& store, uint32_t recno) {
    return store.deleteFee(recno);
}

std::map<std::string, std::string, std::less<>> lastPaidYears(const std::vector<FeeRow>& rows) {
    std::map<std::string, std::string, std::less<>> last;
    for (const FeeRow& r : rows) {
        auto [it, added] = last.emplace(r.indx, r.year);
        // emplace keeps the first year seen for a member; a later row replaces it only when its
        // text is greater.
        if (!added && r.year > it->second) it->second = r.year;
    }
    return last;
}

}  // namespace go::members
