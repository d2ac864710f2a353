/*
 * Keeps the members in one vector and sorts two lists of indexes into it, one by number and one by
 * name. The current order picks the list that turns a row into a member, so a row number is
 * meaningful only until setOrder() changes the order.
 */
#include "income/member_pick.h"

#include <algorithm>
#include <numeric>

#include "platform/text/big5_text.h"
#include "platform/text/char_match.h"

namespace go::income {

MemberPickList::MemberPickList(std::vector<PickEntry> members) : m_members(std::move(members)) {
    m_byNumber.resize(m_members.size());
    std::iota(m_byNumber.begin(), m_byNumber.end(), size_t{0});
    m_byName = m_byNumber;
    // Byte order is the order of the tables' indexes; ties keep the order of the other key.
    std::stable_sort(m_byNumber.begin(), m_byNumber.end(),
                     [this](size_t a, size_t b) { return m_members[a].indx < m_members[b].indx; });
    // With members 0 = ("0002", "A") and 1 = ("0001", "B"), m_byNumber becomes {1, 0} and m_byName
    // {0, 1}.
    std::stable_sort(m_byName.begin(), m_byName.end(), [this](size_t a, size_t b) {
        const PickEntry& x = m_members[a];
        const PickEntry& y = m_members[b];
        return x.name != y.name ? x.name < y.name : x.indx < y.indx;
    });
}

const std::vector<size_t>& MemberPickList::rows() const {
    return m_order == PickOrder::Number ? m_byNumber : m_byName;
}

// The row must be below size(); it is not checked here.
const PickEntry& MemberPickList::at(size_t row) const {
    return m_members[rows()[row]];
}

const std::string& MemberPickList::firstColumn(size_t row) const {
    const PickEntry& e = at(row);
    return m_order == PickOrder::Number ? e.indx : e.name;
}

std::optional<size_t> MemberPickList::highlightFor(std::string_view typed) const {
    if (m_members.empty()) return std::nullopt;
    const std::string_view prefix = text::trimmed(typed);
    if (prefix.empty()) return 0;
    const std::vector<size_t>& order = rows();
    const bool byNumber = m_order == PickOrder::Number;
    // The comparison must match the sort order of the list searched. With numbers "0003", "0010",
    // "0020", typing "0005" gives row 1, though "0010" does not begin with it, and "0100" gives
    // the last row, 2. beginsWith() tells whether the row really matches.
    auto it =
        std::lower_bound(order.begin(), order.end(), prefix, [&](size_t i, std::string_view p) {
            const PickEntry& e = m_members[i];
            return std::string_view(byNumber ? e.indx : e.name) < p;
        });
    if (it == order.end()) return order.size() - 1;
    return static_cast<size_t>(it - order.begin());
}

bool MemberPickList::beginsWith(size_t row, std::string_view typed) const {
    const std::string_view prefix = text::trimmed(typed);
    // The range check comes before firstColumn(), which has none.
    return !prefix.empty() && row < size() && text::beginsWithChars(firstColumn(row), prefix);
}

}  // namespace go::income
