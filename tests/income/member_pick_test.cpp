// The pick list without a window: both orders and the highlight for a typed prefix.
#include "income/member_pick.h"

#include <gtest/gtest.h>

#include "tests/support/big5.h"

using namespace go::income;
using go::testing_support::big5;

// The sorted orders that the expected rows refer to are 0012, 0120, 0123 by number and 王大同, 王小明,
// 陳大文 by name.
TEST(MemberPickList, HighlightInBothOrders) {
    MemberPickList list(
        {{"0120", big5("陳大文"), ""}, {"0012", big5("王小明"), ""}, {"0123", big5("王大同"), ""}});
    const struct {
        PickOrder order;
        std::string typed;
        std::optional<size_t> row;
        // False where the highlight is merely the nearest row: "0121" lands on 0123, the first
        // number not below it, and "9", past the end, on the last row.
        bool begins;
    } kCases[] = {
        {PickOrder::Number, "", 0, false},        {PickOrder::Number, "01", 1, true},
        {PickOrder::Number, "0121", 2, false},    {PickOrder::Number, "9", 2, false},
        {PickOrder::Name, big5("王小"), 1, true}, {PickOrder::Name, big5("林"), 2, false},
        {PickOrder::Name, "  ", 0, false},
    };
    for (const auto& c : kCases) {
        list.setOrder(c.order);
        EXPECT_EQ(list.highlightFor(c.typed), c.row) << c.typed;
        // Every case expects a row, so c.row can be dereferenced; the empty list below is the one
        // without.
        EXPECT_EQ(list.beginsWith(*c.row, c.typed), c.begins) << c.typed;
    }
    list.setOrder(PickOrder::Number);
    EXPECT_EQ(list.at(0).indx, "0012");
    EXPECT_EQ(list.firstColumn(2), "0123");
    list.setOrder(PickOrder::Name);
    EXPECT_EQ(list.firstColumn(0), big5("王大同"));
    EXPECT_FALSE(MemberPickList().highlightFor("1"));
}
