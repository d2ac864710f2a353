#include "members/member_result_set.h"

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

Result<xbase::Cursor> buildMemberResultSet(const std::vector<MemberRow>& members,
                                           const std::vector<FeeRow>& fees) {
    xbase::Cursor set("temptst", memberResultColumns());
    const auto last = lastPaidYears(fees);
    for (const MemberRow& m : members) {
        std::vector<xbase::Cell> cells;
        for (const xbase::CursorColumn& c : memberResultColumns()) {
            auto it = m.values.find(c.name);
            const std::string stored = it == m.values.end() ? std::string() : it->second;
            xbase::Value v;
            if (c.name == "rec") {
                v.kind = xbase::Value::Kind::Number;
                v.number = m.recno;
            } else if (c.name == "year") {
                auto y = last.find(m.values.count("indx") ? m.values.at("indx") : std::string());
                if (y == last.end()) {
                    cells.emplace_back(std::nullopt);
                    continue;
                }
                v = textValue(y->second);
            } else if (c.type == 'L') {
                v.kind = xbase::Value::Kind::Logical;
                v.logical =
                    !stored.empty() && std::toupper(static_cast<unsigned char>(stored[0])) == 'T';
            } else {
                v = textValue(stored);
            }
            cells.emplace_back(std::move(v));
        }
        GO_TRY(set.appendRow(std::move(cells)));
    }
    set.goTop();
    return set;
}

}  // namespace go::members
