#include "members/member_search.h"

#include <algorithm>
#include <cctype>

#include "members/fee_years.h"
#include "members/member_numbers.h"
#include "platform/expr/value.h"
#include "platform/text/big5_text.h"
#include "platform/text/char_match.h"

namespace go::members {
namespace {

std::string field(const MemberValues& row, std::string_view name) {
    auto it = row.find(name);
    return it == row.end() ? std::string() : it->second;
}

bool isTrue(std::string_view stored) {
    return !stored.empty() && (stored[0] == 'T' || stored[0] == 't');
}

// A text criterion: empty after trimming is no condition.
bool textHolds(std::string_view typed, std::string_view stored, bool beginsWith) {
    const std::string t = text::trim(typed);
    if (t.empty()) return true;
    return beginsWith ? text::beginsWithChars(stored, t) : text::containsChars(stored, t);
}

bool sexHolds(const SearchCriteria& c, std::string_view id) {
    if (c.male == c.female) return true;
    const char second = id.size() > 1 ? id[1] : ' ';
    return c.male ? second == '1' : second == '2';
}

std::vector<xbase::CursorColumn> unpaidColumns() {
    std::vector<xbase::CursorColumn> columns = memberResultColumns();
    columns.push_back({"addrsort", 'C', 4, 0, false});
    columns.push_back({"ygroup", 'N', 1, 0, false});
    return columns;
}

}  // namespace

long long leadingNumber(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    long long n = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) != 0; ++i) {
        if (n < 100000000000000000LL) n = n * 10 + (s[i] - '0');
    }
    return negative ? -n : n;
}

std::optional<std::pair<std::string, std::string>> numberRange(std::string_view from,
                                                               std::string_view to) {
    std::string first = text::trim(from);
    std::string second = text::trim(to);
    if (first.empty()) {
        first = second;
    } else if (second.empty()) {
        second = first;
    } else if (leadingNumber(first) > leadingNumber(second)) {
        std::swap(first, second);
    }
    std::pair<std::string, std::string> range{formMembershipNumber(first),
                                              formMembershipNumber(second)};
    if (range.first == "0000") return std::nullopt;
    return range;
}

std::optional<std::string> withdrawalMonthKey(std::string_view entry) {
    const std::string kept = text::rtrim(entry);
    if (text::trim(kept).empty() || text::trim(kept) == "/") return std::nullopt;
    return text::padLeft(" " + kept, 6);
}

bool memberMatches(const SearchCriteria& c, const MemberValues& row) {
    if (!textHolds(c.name, field(row, "name"), true)) return false;
    if (!textHolds(c.addr, field(row, "addr"), false)) return false;
    if (!textHolds(c.id, field(row, "id"), true)) return false;
    if (!textHolds(text::upperAscii(c.grad), field(row, "grad"), false)) return false;
    if (!textHolds(c.bname, field(row, "bname"), false)) return false;
    if (!textHolds(c.baddr, field(row, "baddr"), false)) return false;
    if (!textHolds(c.oname1, field(row, "oname1"), false)) return false;
    if (!sexHolds(c, field(row, "id"))) return false;
    if (isTrue(field(row, "del_flag")) != c.withdrawn) return false;
    if (c.withdrawn) {
        if (auto key = withdrawalMonthKey(c.month);
            key && field(row, "del_date").substr(0, 6) != *key)
            return false;
    }
    if (auto range = numberRange(c.fromNumber, c.toNumber)) {
        const std::string indx = field(row, "indx");
        if (indx < range->first || indx > range->second) return false;
    }
    if (const std::string bsep = text::trim(c.bsep); !bsep.empty()) {
        if (text::trim(field(row, "bsep")) != bsep) return false;
    }
    if (!text::trim(c.bidno).empty()) {
        if (leadingNumber(field(row, "bidno")) != leadingNumber(c.bidno)) return false;
    }
    if (c.representatives && !isTrue(field(row, "oname2"))) return false;
    return true;
}

std::string reportTitle(FeeStatus status) {
    switch (status) {
        case FeeStatus::All:
            return "繳費名冊";
        case FeeStatus::Paid:
            return "已繳費名冊";
        default:
            return "未繳費名冊";
    }
}

Result<SearchResult> selectMembers(const SearchCriteria& c, const std::vector<MemberRow>& members,
                                   const std::vector<FeeRow>& fees, int tyear1) {
    const auto last = lastPaidYears(fees);
    struct Picked {
        const MemberRow* row;
        std::optional<int> year;
    };
    std::vector<Picked> picked;
    for (const MemberRow& m : members) {
        if (!memberMatches(c, m.values)) continue;
        auto y = last.find(field(m.values, "indx"));
        std::optional<int> year;
        if (y != last.end()) year = static_cast<int>(leadingNumber(y->second));
        picked.push_back({&m, year});
    }
    const char* orderField = c.representatives ? "baddr" : "indx";
    std::stable_sort(picked.begin(), picked.end(), [&](const Picked& a, const Picked& b) {
        return field(a.row->values, orderField) < field(b.row->values, orderField);
    });

    const int k = static_cast<int>(c.status) + 1;  // the unpaid option's number
    const bool unpaid = c.status <= FeeStatus::UnpaidUpTo3;
    std::vector<Picked> kept;
    for (const Picked& p : picked) {
        if (c.status == FeeStatus::All) {
            kept.push_back(p);
        } else if (!p.year) {
            continue;  // never paid: only under 全部
        } else if (c.status == FeeStatus::Paid ? *p.year == tyear1
                                               : *p.year != tyear1 && tyear1 - *p.year >= k) {
            kept.push_back(p);
        }
    }
    auto group = [&](const Picked& p) { return std::min(tyear1 - *p.year, 3); };
    if (unpaid) {
        std::stable_sort(kept.begin(), kept.end(), [&](const Picked& a, const Picked& b) {
            if (group(a) != group(b)) return group(a) < group(b);
            return field(a.row->values, "indx") < field(b.row->values, "indx");
        });
    }

    std::vector<MemberRow> rows;
    rows.reserve(kept.size());
    for (const Picked& p : kept) rows.push_back(*p.row);
    Result<xbase::Cursor> built = buildMemberResultSet(rows, fees);
    if (!built) return built.status();
    xbase::Cursor& set = *built;
    if (!unpaid) return SearchResult{std::move(set), reportTitle(c.status)};

    xbase::Cursor extended("temptst", unpaidColumns());
    const size_t base = set.columns().size();
    for (size_t r = 0; r < set.rowCount(); ++r) {
        std::vector<xbase::Cell> cells;
        for (size_t i = 0; i < base; ++i) cells.push_back(set.cell(r, i));
        cells.emplace_back(expr::textValue(field(kept[r].row->values, "indx")));
        cells.emplace_back(expr::numberValue(group(kept[r])));
        GO_TRY(extended.appendRow(std::move(cells)));
    }
    extended.goTop();
    return SearchResult{std::move(extended), reportTitle(c.status)};
}

}  // namespace go::members
