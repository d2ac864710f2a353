/*
 * Builds the cursor temptst, one row per member in the order given, for the browse, prints and
 * exports. The column list comes from the c01_base layout plus rec and year. ColumnsByName matches
 * a member's stored values to those columns, LastPaidYears supplies the year, and the builder
 * turns both into typed cells. Columns and their name order are worked out once and reused by
 * later calls.
 */
#include "members/member_result_set.h"

#include <algorithm>
#include <cctype>

#include "data/table_layouts.h"
#include "members/fee_years.h"

namespace go::members {
namespace {

std::vector<xbase::CursorColumn> makeColumns() {
    const char* const kNames[] = {
        "indx",   "name",  "inday",  "birday", "id",     "addr",   "htel",      "fax",
        "idaddr", "bname", "bsep",   "baddr",  "otel",   "email",  "cellphone", "ofidno",
        "ofiday", "grad",  "gridna", "gridno", "griday", "passna", "passno",    "passdy",
        "bidna",  "bidno", "biday",  "mem1",   "oname1", "oname2", "grad1"};
    const data::TableLayout* layout = data::findLayout("c01_base");
    std::vector<xbase::CursorColumn> columns;
    for (const char* n : kNames) {
        // This is the fallback, a text column of width 0, kept when the layout or the field isn't
        // found. The column stays in the list either way, so positions don't shift.
        xbase::CursorColumn c{n, 'C', 0, 0, false};
        const int i = layout != nullptr ? layout->fieldIndex(n) : -1;
        if (i >= 0) {
            const xbase::FieldDef& f = layout->fields[static_cast<size_t>(i)];
            c.type = f.type;
            c.width = f.length;
        }
        columns.push_back(std::move(c));
    }
    columns.push_back({"rec", 'N', 10, 0, false});
    // A member without fee rows gets a null here, which collectionCsv writes as an empty field.
    columns.push_back({"year", 'C', 3, 0, true});
    return columns;
}

xbase::Value textValue(std::string s) {
    xbase::Value v;
    v.kind = xbase::Value::Kind::Text;
    v.text = std::move(s);
    return v;
}

}  // namespace

const std::vector<xbase::CursorColumn>& memberResultColumns() {
    static const std::vector<xbase::CursorColumn> kColumns = makeColumns();
    return kColumns;
}

LastPaidYears::LastPaidYears(const std::vector<FeeRow>& fees) {
    m_last.reserve(fees.size());
    for (const FeeRow& r : fees) {
        auto [it, added] = m_last.emplace(r.indx, r.year);
        // Years are compared as text, which ranks them correctly while they have equal length:
        // "101" is above "099", but "99" would rank above "101".
        if (!added && std::string_view(r.year) > it->second) it->second = r.year;
    }
}

std::optional<std::string_view> LastPaidYears::of(std::string_view indx) const {
    auto it = m_last.find(indx);
    if (it == m_last.end()) return std::nullopt;
    return it->second;
}

// Collects pointers to the rows so that both overloads share one builder. The pointers are needed
// only during the call, since the cells receive their own text.
Result<xbase::Cursor> buildMemberResultSet(const std::vector<MemberRow>& members,
                                           const std::vector<FeeRow>& fees) {
    std::vector<const MemberRow*> rows;
    rows.reserve(members.size());
    for (const MemberRow& m : members) rows.push_back(&m);
    return buildMemberResultSet(rows, LastPaidYears(fees));
}

namespace {

// The stored text of each column of temptst from a member's values, in column order. The
// values and the columns are both walked in name order, once, instead of a lookup a column.
class ColumnsByName {
public:
    ColumnsByName() {
        const std::vector<xbase::CursorColumn>& columns = memberResultColumns();
        for (size_t i = 0; i < columns.size(); ++i) m_order.emplace_back(columns[i].name, i);
        // Sorting pairs each name with its original position, so storedTexts can walk by name and
        // still write in column order.
        std::sort(m_order.begin(), m_order.end());
    }
    void storedTexts(const MemberValues& values, std::vector<const std::string*>& out) const {
        // Static because out keeps pointers to it after the function returns. Columns with no
        // stored value, such as one the member lacks, point here and read as empty.
        static const std::string kNone;
        out.assign(m_order.size(), &kNone);
        auto v = values.begin();
        // Works only while values are in the same name order as m_order, because v never moves
        // back. With values for addr and indx, addr fills out[5]; v then waits on indx while baddr
        // and the others before it stay empty, and indx fills out[0].
        for (const auto& [name, column] : m_order) {
            while (v != values.end() && v->first < name) ++v;
            if (v != values.end() && v->first == name) out[column] = &v->second;
        }
    }

private:
    std::vector<std::pair<std::string, size_t>> m_order;
};

}  // namespace

Result<xbase::Cursor> buildMemberResultSet(
    const std::vector<const MemberRow*>& members, const LastPaidYears& last,
    const std::vector<xbase::CursorColumn>& extraColumns,
    const std::function<void(size_t, std::vector<xbase::Cell>&)>& extraCells) {
    const std::vector<xbase::CursorColumn>& base = memberResultColumns();
    static const ColumnsByName kByName;
    // A list in extraColumns replaces the base list rather than adding to it. It must therefore
    // begin with the base columns in their order, followed by the extra ones, because the loop
    // below fills the base cells first.
    xbase::Cursor set("temptst", extraColumns.empty() ? base : extraColumns);
    std::vector<const std::string*> stored;
    for (size_t r = 0; r < members.size(); ++r) {
        const MemberRow& m = *members[r];
        kByName.storedTexts(m.values, stored);
        std::vector<xbase::Cell> cells;
        cells.reserve(set.columns().size());
        for (size_t i = 0; i < base.size(); ++i) {
            const xbase::CursorColumn& c = base[i];
            xbase::Value v;
            if (c.name == "rec") {
                v.kind = xbase::Value::Kind::Number;
                v.number = m.recno;
            } else if (c.name == "year") {
                auto indx = m.values.find("indx");
                std::optional<std::string_view> y =
                    last.of(indx == m.values.end() ? std::string_view() : indx->second);
                if (!y) {
                    // The null cell is added before moving on; without it, later cells would slip
                    // one column to the left.
                    cells.emplace_back(std::nullopt);
                    continue;
                }
                v = textValue(std::string(*y));
            } else if (c.type == 'L') {
                v.kind = xbase::Value::Kind::Logical;
                // Upper or lower case T is true; other text, and an empty value, is false.
                v.logical = !stored[i]->empty() &&
                            std::toupper(static_cast<unsigned char>((*stored[i])[0])) == 'T';
            } else {
                // Types other than logical are kept as their stored text, whatever type the layout
                // gives the column.
                v = textValue(*stored[i]);
            }
            cells.emplace_back(std::move(v));
        }
        // The callback gets the row's index in members and the cells so far, and has to append one
        // cell for each extra column.
        if (extraCells) extraCells(r, cells);
        GO_TRY(set.appendRow(std::move(cells)));
    }
    // Puts the finished set on its first row, so the caller can start reading without moving it.
    set.goTop();
    return set;
}

}  // namespace go::members
