#pragma once
// The outlay search: which rows of the outlay table a date, a part of a subject and a part of a
// summary find, gathered into the result set `temptst` (every field of the row plus `rec`, its
// record number) in the table's stored order. Parts are found at any character position on whole
// characters; an empty part finds every row; a date of blanks and separators sets no condition.

#include <string>

#include "platform/xbase/cursor.h"
#include "platform/xbase/handle.h"

namespace go::outlay {

struct OutlayQuery {
    std::string date;     // 9-byte ROC date text; blanks and separators only: any date
    std::string subject;  // Big5; blanks around it do not count
    std::string detail;   // Big5; blanks around it do not count
};

// True when the row's written values satisfy the query.
bool matchesQuery(const xbase::RowView& row, const OutlayQuery& query);

// temptst over the visible written rows of `outlay` in its current order. The errors of
// Cursor::appendRow.
Result<xbase::Cursor> searchOutlay(const xbase::Handle& outlay, const OutlayQuery& query);

}  // namespace go::outlay
