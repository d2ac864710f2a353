#pragma once
// The member result set `temptst` that the search, the member screen's print button and the
// browse screen pass between them: the 28 member fields indx..mem1, then oname1, oname2, grad1,
// the record number `rec` of the member's row and `year`, the member's last paid year (text 3,
// null for a member without fee years).

#include <cstdint>
#include <vector>

#include "members/member_store.h"
#include "platform/xbase/cursor.h"

namespace go::members {

// The columns of temptst in their order.
const std::vector<xbase::CursorColumn>& memberResultColumns();

struct MemberRow {
    uint32_t recno = 0;
    MemberValues values;
};

// temptst over `members`, in the order given, each with its last paid year from `fees`. The errors
// of Cursor::appendRow for a value that does not fit its column.
Result<xbase::Cursor> buildMemberResultSet(const std::vector<MemberRow>& members,
                                           const std::vector<FeeRow>& fees);

}  // namespace go::members
