#include "data/association_code.h"

#include <gtest/gtest.h>

namespace go::data {
namespace {

TEST(NextAssociationCode, FollowsTheHighestCode) {
    const struct {
        std::vector<std::string> codes;
        const char* next;
    } cases[] = {
        {{"01", "02", "03"}, "04"},
        {{"03", "01", "02"}, "04"},  // stored order does not matter
        {{"09"}, "10"},
        {{"10", "09"}, "11"},
        {{"98"}, "99"},
        {{}, "01"},            // an empty catalogue starts at 01
        {{"  ", ""}, "01"},    // blank codes take no part
        {{"ab", "05"}, "06"},  // nor do codes that are not digits
        {{" 7", "03"}, "04"},  // only two digits count
        {{"00"}, "01"},
    };
    for (const auto& c : cases) {
        const Result<std::string> next = nextAssociationCode(c.codes);
        ASSERT_TRUE(next.isOk()) << c.next;
        EXPECT_EQ(*next, c.next);
    }
}

TEST(NextAssociationCode, RefusesToGoPast99) {
    const Result<std::string> next = nextAssociationCode({"12", "99"});
    ASSERT_FALSE(next.isOk());
    EXPECT_EQ(next.status().code(), StatusCode::Invalid);
    EXPECT_NE(next.status().message().find("99"), std::string::npos);
}

TEST(AssociationCode, IsTwoDigits) {
    EXPECT_TRUE(isAssociationCode("03"));
    EXPECT_FALSE(isAssociationCode("3"));
    EXPECT_FALSE(isAssociationCode("0a"));
    EXPECT_FALSE(isAssociationCode("003"));
}

}  // namespace
}  // namespace go::data
