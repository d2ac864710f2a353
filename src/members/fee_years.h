#pragma once
// The paid fee years of members: one fee-year row per member and year, the year right-aligned in
// three bytes (" 99", "100") so that text order is year order. Every change is written at once.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "members/member_store.h"
#include "platform/base/status.h"

namespace go::members {

struct FeeYear {
    uint32_t recno = 0;
    std::string year;  // as stored
    bool operator==(const FeeYear&) const = default;
};

// The member's years with their record numbers, greatest year first.
std::vector<FeeYear> feeYearsOf(const std::vector<FeeRow>& rows, std::string_view indx);

// Records a paid year: the typed year trimmed; nothing is written when the member already has a
// year equal after trimming, otherwise a row with the year right-aligned in three bytes. Returns
// the record number of the new row, or 0 when nothing was written; Invalid for a blank year or one
// longer than three bytes.
Result<uint32_t> recordPaidYear(MemberStore& store, std::string_view indx, std::string_view typed);

// Deletes the fee-year row `recno`.
Status removePaidYear(MemberStore& store, uint32_t recno);

// What the one fee-year rule says of a typed year: refused (year 0, or not a number), a warning
// that asks Yes/No (before the member's joining year, or after next year), or accepted.
enum class FeeYearVerdict { Accepted, Refused, Unusual };

// Judges `typed` (up to three digits) for a member who joined on `joiningDate` (ROC date text;
// blank when not known, then only the upper bound applies) when this is ROC year `thisYear`.
FeeYearVerdict judgeFeeYear(std::string_view typed, std::string_view joiningDate, int thisYear);

// The boxes of the rule: the refusal (OK) and the warning (Yes/No, No as default). UTF-8.
std::string feeYearRefusal(std::string_view typed);
std::string feeYearWarning(std::string_view typed);

// The last paid year of every member that has fee-year rows: the greatest year per number.
std::map<std::string, std::string, std::less<>> lastPaidYears(const std::vector<FeeRow>& rows);

}  // namespace go::members
