/*
 * Finds the outlay rows that fit a date, a subject and a detail and copies them into the cursor
 * temptst. Prepared turns the criteria into patterns and, where it can, picks one of them for a
 * quick search of a single column; the candidates still go through matches(). The lambda take then
 * copies a fitting record and adds its record number as rec, which OutlayBrowse::finish reads.
 */
#include "outlay/outlay_query.h"

#include "data/roc_date.h"
#include "platform/text/big5_text.h"
#include "platform/text/char_match.h"
#include "platform/xbase/field_value.h"

namespace go::outlay {
namespace {

// A field the table lacks fails the match, even against a pattern that fits any text.
bool fieldMatches(const xbase::RowView& row, const char* field, const std::string& pattern) {
    const int f = row.fieldIndex(field);
    return f >= 0 && text::matchesPattern(row.raw(f), pattern);
}

// An empty criterion becomes "%%" and so sets no limit; "rent" becomes "%rent%".
std::string patternOf(const std::string& part) {
    return "%" + text::trim(part) + "%";
}

// The query with its patterns made once for every row it is matched against.
struct Prepared {
    explicit Prepared(const OutlayQuery& q)
        : date(data::isBlankDate(q.date) ? std::string() : q.date),
          subject(patternOf(q.subject)),
          detail(patternOf(q.detail)) {
        // A criterion without wildcards is text found anywhere: the column scan finds the rows
        // that can match, and only those are matched in full.
        for (const auto& [field, typed] :
             {std::pair{"subject", &q.subject}, {"detail", &q.detail}}) {
            // Subject is tried before detail. A part with wildcards cannot be looked for as plain
            // text: subject "a%b" with detail "rent" makes the scan read detail for "rent".
            const std::string part = text::trim(*typed);
            if (part.empty() || part.find_first_of("%_") != std::string::npos) continue;
            scanField = field;
            scanPart = part;
            break;
        }
    }
    bool matches(const xbase::RowView& row) const {
        if (!date.empty()) {
            const int f = row.fieldIndex("date");
            // Compared with the whole raw field, so the query's date must be in the stored form.
            if (f < 0 || row.raw(f) != date) return false;
        }
        return fieldMatches(row, "subject", subject) && fieldMatches(row, "detail", detail);
    }
    std::string date;  // empty: any date
    std::string subject;
    std::string detail;
    const char* scanField = nullptr;  // the field the column scan reads, if any
    std::string scanPart;
};

std::vector<xbase::CursorColumn> resultColumns(const xbase::Table& table) {
    std::vector<xbase::CursorColumn> columns;
    for (const xbase::FieldDef& f : table.header().fields) {
        if (f.flags & 0x01) continue;  // the hidden null flags
        columns.push_back({f.name, f.type, f.length, f.decimals, false});
    }
    // Stands last, as the cell take adds for it does; both skip the hidden fields, and cells and
    // columns must stay in step.
    columns.push_back({"rec", 'N', 10, 0, false});
    return columns;
}

}  // namespace

// Prepares the patterns anew on each call; a loop over many rows is better served by one Prepared,
// as in searchOutlay.
bool matchesQuery(const xbase::RowView& row, const OutlayQuery& query) {
    return Prepared(query).matches(row);
}

Result<xbase::Cursor> searchOutlay(const xbase::Handle& outlay, const OutlayQuery& query) {
    const xbase::Table& table = outlay.table();
    xbase::Cursor set("temptst", resultColumns(table));
    const Prepared prepared(query);
    // Holds the status of the latest append and tests true on success, so !failed below means an
    // error.
    Status failed;
    auto take = [&](const xbase::RecordView& row, uint32_t recno) {
        // Returning true means carry on with the next record, not that this one was taken.
        if (!prepared.matches(row)) return true;
        std::vector<xbase::Cell> cells;
        for (size_t i = 0; i < table.header().fields.size(); ++i) {
            const xbase::FieldDef& f = table.header().fields[i];
            if (f.flags & 0x01) continue;
            cells.emplace_back(xbase::decodeField(f, row.raw(static_cast<int>(i))));
        }
        cells.emplace_back(xbase::Value{xbase::Value::Kind::Number, {}, double(recno), false});
        failed = set.appendRow(std::move(cells));
        return failed.isOk();
    };
    Result<std::vector<uint32_t>> found =
        prepared.scanField ? outlay.rowsContaining(prepared.scanField, prepared.scanPart)
                           : Result<std::vector<uint32_t>>(std::vector<uint32_t>{});
    // If the column search itself fails, the full scan takes over and applies the same matches()
    // test.
    if (prepared.scanField && found) {
        for (uint32_t recno : *found)
            if (!take(table.view(recno), recno)) break;
    } else {
        outlay.scan(take);
    }
    if (!failed) return failed;
    set.goTop();
    return set;
}

}  // namespace go::outlay
