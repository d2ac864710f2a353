#pragma once
// The paid fee years of members: one fee-year row per member and year, the year right-aligned in
// three bytes (" 99", "100") so that text order is year order. Every change is written at once.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/roc_date.h"
#include "members/member_store.h"
#include "platform/base/status.h"
#include "platform/ui/dialogs.h"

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

// The rule of every fee-year box: may the typed year be recorded for a member who joined on
// `joined` (ROC date text; blank: no lower bound)? Year 0 is refused with a warning. A year before
// the joining year, or after next year (the clock's ROC year + 1), asks Yes/No with No as the
// default. True when the year is to be recorded; the caller keeps the focus in its box otherwise.
bool acceptPaidYear(std::string_view typed, std::string_view joined, const data::Clock& clock,
                    ui::Dialogs& dialogs);

// Deletes the fee-year row `recno`.
Status removePaidYear(MemberStore& store, uint32_t recno);

// The last paid year of every member that has fee-year rows: the greatest year per number.
std::map<std::string, std::string, std::less<>> lastPaidYears(const std::vector<FeeRow>& rows);

}  // namespace go::members
