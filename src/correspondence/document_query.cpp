#include "correspondence/document_query.h"

#include <algorithm>

#include "data/number_text.h"
#include "platform/text/big5_text.h"
#include "platform/text/char_match.h"

namespace go::correspondence {
namespace {

// Sorts hits by the concatenated key fields, keeping record order among equals.
void sortBy(const DocumentRows& rows, std::vector<size_t>& hits,
            const std::vector<std::string>& fields) {
    auto key = [&](size_t i) {
        std::string k;
        for (const std::string& f : fields) k += rows.value(rows.rows[i], f) + '\x01';
        return k;
    };
    std::stable_sort(hits.begin(), hits.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
}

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
        for (int i = 0; i < out.schema.fieldCount(); ++i) row.values.emplace_back(view.raw(i));
        rows.push_back(std::move(row));
        return true;
    });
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
    sortBy(rows, hits, {"date", "no"});
    return hits;
}

void arrangeDates(std::string& from, std::string& to) {
    if (from.empty())
        from = to;
    else if (to.empty())
        to = from;
    else if (from > to)
        std::swap(from, to);
}

std::vector<size_t> generalSearch(const DocumentRows& rows, Register reg, const SearchCriteria& c) {
    const std::string pattern = "%" + c.agency + "%";
    std::vector<size_t> hits;
    for (size_t i = 0; i < rows.rows.size(); ++i) {
        const DocumentRow& r = rows.rows[i];
        if (!c.numberPrefix.empty() && !text::beginsWithChars(rows.value(r, "no"), c.numberPrefix))
            continue;
        if (!c.agency.empty() && !text::matchesPattern(rows.value(r, "name"), pattern)) continue;
        if (reg == Register::Incoming && deptOf(rows, r) != c.dept) continue;
        const std::string date = rows.value(r, "date");
        if (!c.from.empty() && (date < c.from || date > c.to)) continue;
        hits.push_back(i);
    }
    if (reg == Register::Incoming)
        sortBy(rows, hits, {"date", "no"});
    else
        sortBy(rows, hits, {"no", "no_idx", "date"});
    std::stable_sort(hits.begin(), hits.end(), [&](size_t a, size_t b) {
        return rows.value(rows.rows[a], "date").substr(0, 3) <
               rows.value(rows.rows[b], "date").substr(0, 3);
    });
    return hits;
}

Result<xbase::Cursor> buildResultSet(const DocumentRows& rows, const std::vector<size_t>& hits,
                                     bool withYear) {
    std::vector<xbase::CursorColumn> columns;
    for (const xbase::FieldDef& f : rows.schema.fields()) {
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
