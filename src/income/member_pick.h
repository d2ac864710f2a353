#pragma once
// The member pick list of the income screen, without a window: the members of the association
// who have not withdrawn, in number order for the membership-number field and in name order for
// the payer field, and the entry to highlight for what has been typed (the first whose first
// column begins with it, on whole characters). Both orders are sorted once, so a highlight is
// one binary search however many members there are.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace go::income {

struct PickEntry {
    std::string indx;  // Big5
    std::string name;  // the member's name (kind "01") or business name
    std::string addr;  // the mailing address (kind "01") or business address
};

enum class PickOrder { Number, Name };

class MemberPickList {
public:
    explicit MemberPickList(std::vector<PickEntry> members = {});

    void setOrder(PickOrder order) { m_order = order; }
    PickOrder order() const { return m_order; }
    size_t size() const { return m_members.size(); }
    bool empty() const { return m_members.empty(); }
    // Row `row` in the current order.
    const PickEntry& at(size_t row) const;
    // The first column of a row: the number in number order, the name in name order.
    const std::string& firstColumn(size_t row) const;

    // The row to highlight for `typed` (trimmed first): the first row whose first column is not
    // below it; the first row for a blank text; the last row when every row is below it; nullopt
    // for an empty list.
    std::optional<size_t> highlightFor(std::string_view typed) const;
    // Whether row `row`'s first column begins with trimmed `typed`, on whole characters.
    bool beginsWith(size_t row, std::string_view typed) const;

private:
    const std::vector<size_t>& rows() const;

    std::vector<PickEntry> m_members;
    std::vector<size_t> m_byNumber;
    std::vector<size_t> m_byName;
    PickOrder m_order = PickOrder::Number;
};

}  // namespace go::income
