#pragma once
// The member search's selection: the criteria as typed (Big5 bytes), the conditions formed from
// them, and the member result set temptst built from the member rows and fee years that meet
// them, with the report title that goes with the fee-status option. Text conditions match on
// whole characters (platform/text/char_match.h). No tables, no dialogs: the screen controller
// (member_search_screen.h) reads the rows and acts on the outcome.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "members/member_result_set.h"
#include "members/member_store.h"
#include "platform/base/status.h"
#include "platform/xbase/cursor.h"

namespace go::members {

// The fee-status options in the order they are listed.
enum class FeeStatus { UnpaidUpTo1, UnpaidUpTo2, UnpaidUpTo3, All, Paid };

struct SearchCriteria {
    std::string fromNumber, toNumber;  // "9999" each
    std::string name;                  // begins with
    std::string addr;                  // contains
    std::string id;                    // begins with
    std::string grad;                  // contains (upper case on ASCII only)
    std::string bname;                 // contains
    std::string bsep;                  // equals, trimmed
    std::string baddr;                 // contains
    std::string oname1;                // contains
    bool representatives = false;      // oname2 true, ordered by baddr
    std::string bidno;                 // equal as numbers
    bool male = true, female = true;
    bool withdrawn = false;  // 查詢退會資料
    std::string month;       // (退會年月), only with `withdrawn`
    FeeStatus status = FeeStatus::All;
};

// The range of membership numbers: both formed to four digits after the empty-field and
// exchange rules; nullopt when the formed first number is "0000" (no range condition).
std::optional<std::pair<std::string, std::string>> numberRange(std::string_view from,
                                                               std::string_view to);

// The six bytes that the first six bytes of del_date must equal: the entry without trailing
// blanks, a blank in front, right-aligned in six bytes. nullopt for an entry that holds only
// the slash (or nothing), which is no condition.
std::optional<std::string> withdrawalMonthKey(std::string_view entry);

// True when `row` meets every condition of `c` on the member row itself (texts, sex,
// withdrawal, month, range, category, certificate number, representative).
bool memberMatches(const SearchCriteria& c, const MemberValues& row);

// The report title of a fee-status option: 繳費名冊, 已繳費名冊 or 未繳費名冊.
std::string reportTitle(FeeStatus status);

struct SearchResult {
    xbase::Cursor set;  // temptst
    std::string title;  // UTF-8
};

// The selection: the members of `members` that match, with their last paid years from `fees`,
// ordered by indx (by baddr with `representatives`), then filtered by the fee status of report
// year `tyear1`. The unpaid options add addrsort and ygroup and order by them. The errors of
// building the cursor.
Result<SearchResult> selectMembers(const SearchCriteria& c, const std::vector<MemberRow>& members,
                                   const std::vector<FeeRow>& fees, int tyear1);

// A number read as the leading digits after blanks ("  0012" -> 12, "12a" -> 12, "" -> 0).
long long leadingNumber(std::string_view s);

}  // namespace go::members
