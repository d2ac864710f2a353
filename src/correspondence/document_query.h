#pragma once
// The queries of the document searches over a snapshot of a register's saved rows: the number
// search, the general search and the result set `temptst` they hand on (every field of the
// table, `rec` and, for the general search, `yr`). Text is compared on whole Big5 characters.

#include <cstdint>
#include <string>
#include <vector>

#include "correspondence/document_numbers.h"
#include "platform/base/status.h"
#include "platform/xbase/cursor.h"
#include "platform/xbase/field.h"

namespace go::correspondence {

struct DocumentRow {
    uint32_t recno = 0;
    std::vector<std::string> values;  // stored bytes, one per field of the schema
};

struct DocumentRows {
    xbase::FieldList schema;
    std::vector<DocumentRow> rows;  // in record order

    // The stored bytes of `field` in row `row`; empty for an unknown field.
    std::string value(const DocumentRow& row, std::string_view field) const;
};

// The saved rows of the handle's table (deleted rows hidden).
DocumentRows readDocumentRows(const xbase::Handle& handle);

// Rows numbered exactly `number` (brought to four digits), of any year: incoming only in
// category `dept`, ordered by category, date and number; outgoing of any sub-number, ordered
// by date and number. Indexes into rows.rows.
std::vector<size_t> numberSearch(const DocumentRows& rows, Register reg, const std::string& number,
                                 int dept);

struct SearchCriteria {
    std::string numberPrefix;  // trimmed; empty matches every number
    std::string agency;        // trimmed; "%" and "_" are wildcards; empty matches every row
    std::string from, to;      // nine-byte ROC dates, both empty for no date range
    int dept = 1;              // incoming only
};

// Arranges the typed dates: an empty start takes the end, an empty end the start, and a start
// after the end is swapped with it. Blank dates are empty strings.
void arrangeDates(std::string& from, std::string& to);

// The general search: matching rows ordered (incoming by date and number, outgoing by number,
// sub-number and date), then arranged by year keeping that order within a year.
std::vector<size_t> generalSearch(const DocumentRows& rows, Register reg, const SearchCriteria& c);

// temptst over the hits in the order given.
Result<xbase::Cursor> buildResultSet(const DocumentRows& rows, const std::vector<size_t>& hits,
                                     bool withYear);

}  // namespace go::correspondence
