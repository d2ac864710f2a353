#pragma once
// The member result set `temptst` that the search, the member screen's print button and the
// browse screen pass between them: the 28 member fields indx..mem1, then oname1, oname2, grad1,
// the record number `rec` of the member's row and `year`, the member's last paid year (text 3,
// null for a member without fee years).

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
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

// The last paid year of each member number over fee rows, found in constant time. It refers to
// the rows' texts: `fees` must outlive it.
class LastPaidYears {
public:
    explicit LastPaidYears(const std::vector<FeeRow>& fees);
    std::optional<std::string_view> of(std::string_view indx) const;

private:
    std::unordered_map<std::string_view, std::string_view> m_last;
};

// temptst over the rows pointed to, in that order, with their last paid years from `last`; with
// `extraColumns` (the whole column list, temptst's first) each row's further cells come from
// `extraCells(row index, cells)`.
Result<xbase::Cursor> buildMemberResultSet(
    const std::vector<const MemberRow*>& members, const LastPaidYears& last,
    const std::vector<xbase::CursorColumn>& extraColumns = {},
    const std::function<void(size_t, std::vector<xbase::Cell>&)>& extraCells = {});

}  // namespace go::members
