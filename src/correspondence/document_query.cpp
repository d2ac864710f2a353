/*
 * Answers the document searches over an in-memory copy of a register. readDocumentRows takes the
 * copy, numberSearch and generalSearch filter it and return indexes into its rows, and
 * buildResultSet turns such indexes into the temptst cursor. The indexes mean something only
 * against the same DocumentRows, so one snapshot has to serve the whole chain. generalSearch
 * expects its two dates to have been put in order by arrangeDates first.
 */
#include "correspondence/document_query.h"

#include <algorithm>

#include "data/number_text.h"
#include "platform/text/big5_text.h"
#include "platform/text/char_match.h"

namespace go::correspondence {
namespace {

// Sorts hits by the concatenated key fields (after the year part of the date when `byYear`),
// keeping record order among equals. Each hit's key is made once.
void sortBy(const DocumentRows& rows, std::vector<size_t>& hits,
            const std::vector<std::string>& fields, bool byYear = false) {
    std::vector<int> columns;
    for (const std::string& f : fields) columns.push_back(rows.schema.fieldIndex(f));
    const int date = rows.schema.fieldIndex("date");
    // The key is built before sorting, with \x01 closing each field so that the end of one value
    // cannot run into the start of the next. A field the schema lacks adds only the separator and
    // so does not affect the order.
    std::vector<std::pair<std::string, size_t>> keyed;
    keyed.reserve(hits.size());
    for (size_t i : hits) {
        const DocumentRow& r = rows.rows[i];
        std::string k;
        // The first three bytes of the date are the year, "112" for "112/03/05". On outgoing rows
        // this puts number 0009 of year 111 before 0001 of year 112; incoming keys go on with the
        // date, which starts with the same year anyway.
        if (byYear && date >= 0) k = r.values[static_cast<size_t>(date)].substr(0, 3) + '\x01';
        for (int c : columns) {
            if (c >= 0) k += r.values[static_cast<size_t>(c)];
            k += '\x01';
        }
        keyed.emplace_back(std::move(k), i);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t n = 0; n < keyed.size(); ++n) hits[n] = keyed[n].second;
}

// Trimmed and compared as a number, so padding around the stored digit does not matter.
int deptOf(const DocumentRows& rows, const DocumentRow& row) {
    return static_cast<int>(data::numberValue(text::trim(rows.value(row, "dept"))));
}

}  // namespace

std::string DocumentRows::value(const DocumentRow& row, std::string_view field) const {
    const int i = schema.fieldIndex(field);
    return i < 0 ? std::string() : row.values[static_cast<size_t>(i)];
}

DocumentRows readDocumentRows(const xbase::Handle& handle) {
    DocumentRows out;
    out.schema = handle.table().schema();
    std::vector<DocumentRow> rows;
    handle.scan([&](const xbase::RecordView& view, uint32_t recno) {
        DocumentRow row{recno, {}};
        // Values are kept in schema order, because value() and buildResultSet find a field by its
        // position.
        for (int i = 0; i < out.schema.fieldCount(); ++i) row.values.emplace_back(view.raw(i));
        rows.push_back(std::move(row));
        return true;
    });
    // Whatever order the scan delivers, the rows end up by record number. The stable sort in
    // sortBy relies on this to break ties.
    std::sort(rows.begin(), rows.end(),
              [](const DocumentRow& a, const DocumentRow& b) { return a.recno < b.recno; });
    out.rows = std::move(rows);
    return out;
}

std::vector<size_t> numberSearch(const DocumentRows& rows, Register reg, const std::string& number,
                                 int dept) {
    const std::string no = data::formNumber(number, data::kDocumentNumberWidth);
    std::vector<size_t> hits;
    for (size_t i = 0; i < rows.rows.size(); ++i) {
        const DocumentRow& r = rows.rows[i];
        if (rows.value(r, "no") != no) continue;
        if (reg == Register::Incoming && deptOf(rows, r) != dept) continue;
        hits.push_back(i);
    }
    // The category is left out of the key because the incoming hits already share one.
    sortBy(rows, hits, {"date", "no"});
    return hits;
}

void arrangeDates(std::string& from, std::string& to) {
    // Plain string comparison orders the dates, since they have a fixed width with the year first:
    // "099/12/31" comes before "112/01/01". Two empty dates stay empty, which means no range.
    if (from.empty())
        from = to;
    else if (to.empty())
        to = from;
    else if (from > to)
        std::swap(from, to);
}

std::vector<size_t> generalSearch(const DocumentRows& rows, Register reg, const SearchCriteria& c) {
    // The surrounding wildcards make the agency match anywhere in the name.
    const std::string pattern = "%" + c.agency + "%";
    std::vector<size_t> hits;
    for (size_t i = 0; i < rows.rows.size(); ++i) {
        const DocumentRow& r = rows.rows[i];
        if (!c.numberPrefix.empty() && !text::beginsWithChars(rows.value(r, "no"), c.numberPrefix))
            continue;
        if (!c.agency.empty() && !text::matchesPattern(rows.value(r, "name"), pattern)) continue;
        if (reg == Register::Incoming && deptOf(rows, r) != c.dept) continue;
        const std::string date = rows.value(r, "date");
        // Only the start is tested for emptiness, so both dates must be set or both empty. A
        // stored date of spaces sorts before any digit and drops out once a range is given.
        if (!c.from.empty() && (date < c.from || date > c.to)) continue;
        hits.push_back(i);
    }
    // Ordered, then arranged by year keeping that order within a year: one sort on both.
    if (reg == Register::Incoming)
        sortBy(rows, hits, {"date", "no"}, true);
    else
        sortBy(rows, hits, {"no", "no_idx", "date"}, true);
    return hits;
}

Result<xbase::Cursor> buildResultSet(const DocumentRows& rows, const std::vector<size_t>& hits,
                                     bool withYear) {
    std::vector<xbase::CursorColumn> columns;
    for (const xbase::FieldDef& f : rows.schema.fields()) {
        // Column types other than N become text, because their cells carry the stored bytes
        // unchanged.
        const char type = f.type == 'N' ? 'N' : 'C';
        columns.push_back({f.name, type, f.length, f.decimals, false});
    }
    columns.push_back({"rec", 'N', 10, 0, false});
    if (withYear) columns.push_back({"yr", 'C', 3, 0, false});
    xbase::Cursor set("temptst", columns);
    for (size_t i : hits) {
        const DocumentRow& r = rows.rows[i];
        std::vector<xbase::Cell> cells;
        for (size_t f = 0; f < r.values.size(); ++f) {
            // columns[f] belongs to values[f] because both follow the schema; rec and yr come
            // after it, and the cells below must be added in that same order.
            if (columns[f].type == 'N')
                cells.emplace_back(
                    expr::numberValue(static_cast<double>(data::numberValue(r.values[f]))));
            else
                cells.emplace_back(expr::textValue(r.values[f]));
        }
        cells.emplace_back(expr::numberValue(r.recno));
        if (withYear) cells.emplace_back(expr::textValue(rows.value(r, "date").substr(0, 3)));
        GO_TRY(set.appendRow(std::move(cells)));
    }
    set.goTop();
    return set;
}

}  // namespace go::correspondence
