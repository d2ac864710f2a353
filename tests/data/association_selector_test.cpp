/*
 * Tests how the list of associations is joined from kinds and catalogue rows, along with small
 * rules decided by a kind code or a name. The joined list keeps the catalogue's order, and the
 * current association is its first row, or nothing when the list is empty.
 */
#include "data/association_selector.h"

#include <gtest/gtest.h>

#include "tests/support/big5.h"

using namespace go;
using namespace go::data;

namespace {
constexpr auto* b5 = &testing_support::big5;
}  // namespace

TEST(AssociationSelector, JoinsInCatalogueOrderAndTheFirstRowIsCurrent) {
    std::vector<KindRow> kinds = {{"02", b5("全聯會")}, {"01", b5("藥師全聯會    ")}};
    std::vector<CatalogueRow> cat(4);
    cat[0] = {"01", b5("台北市藥師公會"), "03", {500, 1000, 0, 0}, {}};
    cat[1] = {"02", b5("藥劑生公會"), "01", {}, {}};
    cat[2] = {"09", b5("沒有總會"), "05", {}, {}};  // its kind does not exist
    cat[3] = {"01", b5("新北市藥師公會"), "04", {}, {}};
    auto tst1 = buildTst1(kinds, cat);
    ASSERT_EQ(tst1.size(), 3u);
    EXPECT_EQ(tst1[0].db, "03");
    EXPECT_EQ(tst1[1].db, "01");
    EXPECT_EQ(tst1[2].db, "04");
    // The kind name is stored padded with blanks. The joined text drops them, while kindName keeps
    // them.
    EXPECT_EQ(tst1[0].display, b5("藥師全聯會-->台北市藥師公會"));
    EXPECT_EQ(tst1[0].kindName, b5("藥師全聯會    "));
    EXPECT_EQ(tst1[0].no, "01");
    EXPECT_EQ(tst1[0].money[1], 1000);
    EXPECT_EQ(currentAssociation(tst1)->db, "03");

    // The third argument keeps only rows of that kind, here the first and last catalogue rows.
    auto members = buildTst1(kinds, cat, std::string("01"));
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[1].db, "04");
    EXPECT_FALSE(currentAssociation({}).has_value());
}

TEST(AssociationSelector, KindsAndNames) {
    EXPECT_TRUE(personsAreMembers("01"));
    EXPECT_FALSE(personsAreMembers("02"));
    EXPECT_TRUE(isInsuranceKind("04"));
    EXPECT_TRUE(hidesSenderCategories("03"));
    EXPECT_TRUE(isChineseMedicineAssociation(b5("中醫師公會台北市")));
    // The words must open the name; further in they do not count.
    EXPECT_FALSE(isChineseMedicineAssociation(b5("台北市中醫師公會")));
}
