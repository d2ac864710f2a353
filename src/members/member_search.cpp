/*
 * Turns the typed search criteria into conditions, runs them over member rows already in memory
 * and hands the survivors to the result-set builder. selectMembers prepares the criteria once,
 * pairs each match with its last paid year, sorts, filters by fee status and then builds the
 * cursor and its title. memberMatches puts a single row through the same test. Between these steps
 * rows travel as pointers and string views into the caller's vector, which must stay unchanged
 * until the cursor is built.
 */
#include "members/member_search.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "members/fee_years.h"
#include "members/member_numbers.h"
#include "platform/expr/value.h"
#include "platform/text/big5_text.h"
#include "platform/text/char_match.h"

namespace go::members {
namespace {

// A missing field reads as empty, just like a blank one. The view points into the row and lives no
// longer than it.
std::string_view field(const MemberValues& row, std::string_view name) {
    auto it = row.find(name);
    return it == row.end() ? std::string_view() : std::string_view(it->second);
}

bool isTrue(std::string_view stored) {
    return !stored.empty() && (stored[0] == 'T' || stored[0] == 't');
}

// A text criterion, trimmed once: empty is no condition.
struct TextCriterion {
    std::string_view name;  // the member field it tests
    std::string typed;
    bool beginsWith = false;
    bool holds(const MemberValues& row) const {
        if (typed.empty()) return true;
        const std::string_view stored = field(row, name);
        return beginsWith ? text::beginsWithChars(stored, typed)
                          : text::containsChars(stored, typed);
    }
};

// The criteria formed once for a whole search, so that each row costs only its comparisons.
struct PreparedCriteria {
    // The month counts only in a withdrawal search. hasBidno is kept apart from bidno because an
    // empty entry and a typed 0 both read as 0.
    explicit PreparedCriteria(const SearchCriteria& c)
        : c(c),
          texts{{{"name", text::trim(c.name), true},
                 {"addr", text::trim(c.addr), false},
                 {"id", text::trim(c.id), true},
                 {"grad", text::trim(text::upperAscii(c.grad)), false},
                 {"bname", text::trim(c.bname), false},
                 {"baddr", text::trim(c.baddr), false},
                 {"oname1", text::trim(c.oname1), false}}},
          month(c.withdrawn ? withdrawalMonthKey(c.month) : std::nullopt),
          range(numberRange(c.fromNumber, c.toNumber)),
          bsep(text::trim(c.bsep)),
          hasBidno(!text::trim(c.bidno).empty()),
          bidno(leadingNumber(c.bidno)) {}

    bool matches(const MemberValues& row) const;

    // Held by reference, so the criteria must outlive this object.
    const SearchCriteria& c;
    std::array<TextCriterion, 7> texts;
    std::optional<std::string> month;
    std::optional<std::pair<std::string, std::string>> range;
    std::string bsep;
    bool hasBidno;
    long long bidno;
};

// Both boxes ticked, or neither, is no condition. Otherwise the second character of the id
// decides: 1 is male, 2 is female, and an id shorter than two characters meets neither.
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
    // The cast matters because a Big5 byte can be negative as a plain char, which isdigit does not
    // accept.
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) != 0; ++i) {
        // Digits beyond this bound are read past but dropped, which keeps n from overflowing.
        if (n < 100000000000000000LL) n = n * 10 + (s[i] - '0');
    }
    return negative ? -n : n;
}

std::optional<std::pair<std::string, std::string>> numberRange(std::string_view from,
                                                               std::string_view to) {
    std::string first = text::trim(from);
    std::string second = text::trim(to);
    // A single entry means that one number. Two entries in reverse are exchanged by value, not as
    // text, so 20 and 5 become 5 to 20.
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
    // Only trailing blanks go. 88/05 becomes a blank plus five characters, exactly six; 8/05 gets
    // a second blank in front.
    const std::string kept = text::rtrim(entry);
    if (text::trim(kept).empty() || text::trim(kept) == "/") return std::nullopt;
    return text::padLeft(" " + kept, 6);
}

namespace {

bool PreparedCriteria::matches(const MemberValues& row) const {
    for (const TextCriterion& t : texts)
        if (!t.holds(row)) return false;
    if (!sexHolds(c, field(row, "id"))) return false;
    // An ordinary search leaves withdrawn members out, and a withdrawal search shows no others.
    if (isTrue(field(row, "del_flag")) != c.withdrawn) return false;
    if (month && field(row, "del_date").substr(0, 6) != *month) return false;
    if (range) {
        const std::string_view indx = field(row, "indx");
        // Comparing as text gives number order only because both bounds are formed to four digits;
        // indx must be stored the same way.
        if (indx < range->first || indx > range->second) return false;
    }
    if (!bsep.empty() && text::trim(field(row, "bsep")) != bsep) return false;
    if (hasBidno && leadingNumber(field(row, "bidno")) != bidno) return false;
    if (c.representatives && !isTrue(field(row, "oname2"))) return false;
    return true;
}

}  // namespace

bool memberMatches(const SearchCriteria& c, const MemberValues& row) {
    return PreparedCriteria(c).matches(row);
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
    const LastPaidYears last(fees);
    const PreparedCriteria prepared(c);
    const char* orderField = c.representatives ? "baddr" : "indx";
    struct Picked {
        const MemberRow* row;
        std::string_view indx;
        std::string_view order;
        std::optional<int> year;
    };
    std::vector<Picked> picked;
    for (const MemberRow& m : members) {
        if (!prepared.matches(m.values)) continue;
        const std::string_view indx = field(m.values, "indx");
        std::optional<int> year;
        if (std::optional<std::string_view> y = last.of(indx))
            year = static_cast<int>(leadingNumber(*y));
        picked.push_back({&m, indx, field(m.values, orderField), year});
    }
    // Stable, so members with equal keys, such as a shared baddr, keep the order they had in
    // members.
    std::stable_sort(picked.begin(), picked.end(),
                     [](const Picked& a, const Picked& b) { return a.order < b.order; });

    // Relies on the enum order: UnpaidUpTo1 gives 1, UnpaidUpTo3 gives 3. The filter below keeps
    // members at least k years behind: with tyear1 95 and k 2, a last paid year of 93 stays, 94
    // drops out, and so does 96.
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
    // Reads the year unchecked, so call it only for the unpaid options, whose filter has dropped
    // members without one. Five years behind gives 3.
    auto group = [&](const Picked& p) { return std::min(tyear1 - *p.year, 3); };
    if (unpaid) {
        // Replaces the earlier order: fewest years behind first, then by number.
        std::stable_sort(kept.begin(), kept.end(), [&](const Picked& a, const Picked& b) {
            if (group(a) != group(b)) return group(a) < group(b);
            return a.indx < b.indx;
        });
    }

    std::vector<const MemberRow*> rows;
    rows.reserve(kept.size());
    for (const Picked& p : kept) rows.push_back(p.row);
    if (!unpaid) {
        Result<xbase::Cursor> built = buildMemberResultSet(rows, last);
        if (!built) return built.status();
        return SearchResult{std::move(*built), reportTitle(c.status)};
    }
    // The unpaid options add addrsort (the number) and ygroup (years behind, at most 3).
    Result<xbase::Cursor> built = buildMemberResultSet(
        rows, last, unpaidColumns(), [&](size_t r, std::vector<xbase::Cell>& cells) {
            // r counts rows, which runs parallel to kept. The cells must follow the column order
            // of unpaidColumns.
            cells.emplace_back(expr::textValue(std::string(kept[r].indx)));
            cells.emplace_back(expr::numberValue(group(kept[r])));
        });
    if (!built) return built.status();
    return SearchResult{std::move(*built), reportTitle(c.status)};
}

}  // namespace go::members
