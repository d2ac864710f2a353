/*
 * Tests the table layouts that are defined in code: names, field types and widths, index tags and
 * lookup by name. For an association, associationTables turns a kind into six pairs of prefix and
 * template, associationLayout combines such a pair with a code, and layoutOfTable goes the other
 * way, from a table name and a kind to the layout. Widths, tags and orders are spelled out in the
 * tests, so a change to a layout has to be made here too.
 */
#include "data/table_layouts.h"

#include <gtest/gtest.h>

#include <set>

namespace go::data {
namespace {

// The pointers lead into the lists returned by the two functions, so those lists have to outlive
// this call and cannot be temporaries.
std::vector<const TableLayout*> everyLayout() {
    std::vector<const TableLayout*> all;
    for (const TableLayout& t : templateLayouts()) all.push_back(&t);
    for (const TableLayout& t : sharedLayouts()) all.push_back(&t);
    return all;
}

TEST(TableLayouts, EveryTemplateIsThere) {
    for (const char* name : {"c01_base", "c02_base", "c03_base", "c04_base", "fee_base",
                             "income_base", "outlay_base", "o03_old", "subject_base", "citem1_base",
                             "docu_in_base", "docu_out_base", "docu_out_base_m"}) {
        EXPECT_NE(findLayout(name), nullptr) << name;
    }
    // The count catches a template that is added without being named in the list above.
    EXPECT_EQ(templateLayouts().size(), 13u);
    // Lookup ignores the case of letters, and an unknown name gives null instead of an error.
    EXPECT_NE(findLayout("CITEM1"), nullptr);
    EXPECT_EQ(findLayout("c05_base"), nullptr);
}

TEST(TableLayouts, FieldsAreStorable) {
    for (const TableLayout* t : everyLayout()) {
        std::set<std::string> names;
        for (const xbase::FieldDef& f : t->fields) {
            // insert reports false for a name already in the set, which is how a field defined
            // twice in one table is found.
            EXPECT_TRUE(names.insert(f.name).second) << t->name << "." << f.name;
            // A dBASE field descriptor has eleven bytes for the name, the last of them a closing
            // zero, so ten characters are the most it can hold.
            EXPECT_LE(f.name.size(), 10u) << t->name << "." << f.name;
            for (char c : f.name) EXPECT_FALSE(c >= 'a' && c <= 'z') << f.name;
            switch (f.type) {
                case 'C':
                    EXPECT_TRUE(f.length >= 1 && f.length <= 254) << f.name;
                    break;
                case 'N':
                    EXPECT_TRUE(f.length >= 1 && f.length <= 20) << f.name;
                    break;
                case 'L':
                    EXPECT_EQ(f.length, 1) << f.name;
                    break;
                // Memo widths are not tested in this loop; the test of chosen fields expects 4 for
                // MEM1.
                case 'M':
                    break;
                default:
                    ADD_FAILURE() << t->name << "." << f.name << " type " << f.type;
            }
        }
    }
}

TEST(TableLayouts, TagsAreThoseTheScreensUse) {
    const struct {
        const char* table;
        std::vector<std::pair<std::string, std::string>> tags;
    } cases[] = {
        {"c01_base", {{"indx", "indx"}}},
        {"c04_base", {{"indx", "indx"}}},
        {"fee_base", {}},
        {"income_base", {{"date", "date"}}},
        {"outlay_base", {{"date", "date"}, {"subdate", "subject+date"}}},
        {"docu_in_base", {{"dateno", "date+no"}}},
        {"docu_out_base", {{"dateno", "date+no"}}},
        {"docu_out_base_m", {{"dateno", "date+no"}}},
        {"citem", {{"citem", "item_no"}}},
        {"citem1", {{"citem1", "item_no"}}},
        {"citem1_base", {{"citem1", "item_no"}}},
        {"bsep", {{"bsep", "bsep_no"}}},
        {"sentence", {}},
        {"city", {}},
    };
    for (const auto& c : cases) {
        const TableLayout* t = findLayout(c.table);
        ASSERT_NE(t, nullptr) << c.table;
        std::vector<std::pair<std::string, std::string>> tags;
        for (const TagDef& tag : t->tags) tags.emplace_back(tag.name, tag.key);
        // The whole list is compared, so a further tag or another order of tags fails as well, and
        // an empty list means the table must have no tag. The key subject+date joins two fields of
        // fixed width, which sorts rows by subject and then by date within each subject.
        EXPECT_EQ(tags, c.tags) << c.table;
    }
}

// Records have a fixed length with fields placed one after another, so a changed width moves every
// later field, and new tables would no longer match the files already written. The sample takes in
// character, number, logical and memo fields.
TEST(TableLayouts, WidthsOfChosenFields) {
    const struct {
        const char* table;
        const char* field;
        char type;
        int length;
    } cases[] = {
        {"c01_base", "INDX", 'C', 4},
        {"c01_base", "INDAY", 'C', 9},
        {"c01_base", "MEM1", 'M', 4},
        {"c01_base", "ONAME2", 'L', 1},
        {"c01_base", "ADDR", 'C', 50},
        {"fee_base", "YEAR", 'C', 3},
        {"income_base", "INO", 'C', 10},
        {"income_base", "IN11", 'N', 8},
        {"income_base", "IN8", 'N', 6},
        {"income_base", "RPTFLAG", 'L', 1},
        {"outlay_base", "NRPTPAGE", 'N', 7},
        {"outlay_base", "SUBJECT", 'C', 60},
        {"docu_in_base", "APP_NA1", 'C', 80},
        {"docu_in_base", "DEPT", 'N', 1},
        {"docu_out_base", "NO_IDX", 'C', 1},
        {"docu_out_base", "NAME", 'C', 80},
        {"citem1", "MONEY4", 'N', 5},
        {"subject", "BUDGET", 'N', 9},
        {"city", "TMP", 'C', 50},
        {"c03bak", "CDATE", 'C', 9},
    };
    for (const auto& c : cases) {
        const TableLayout* t = findLayout(c.table);
        ASSERT_NE(t, nullptr);
        const int i = t->fieldIndex(c.field);
        // A missing field gives a negative index, and the test must stop here because the next
        // lines use it to read the list.
        ASSERT_GE(i, 0) << c.table << "." << c.field;
        EXPECT_EQ(t->fields[i].type, c.type) << c.field;
        EXPECT_EQ(t->fields[i].length, c.length) << c.field;
    }
}

TEST(TableLayouts, OutgoingTemplatesAgreeAndDocumentsStartWithTheDate) {
    const TableLayout* base = findLayout("docu_out_base");
    const TableLayout* newer = findLayout("docu_out_base_m");
    ASSERT_TRUE(base && newer);
    // Both lists are read by the same index below, so a difference in length has to end the test
    // first. The loop compares names and widths, not types.
    ASSERT_EQ(base->fields.size(), newer->fields.size());
    for (size_t i = 0; i < base->fields.size(); ++i) {
        EXPECT_EQ(base->fields[i].name, newer->fields[i].name);
        EXPECT_EQ(base->fields[i].length, newer->fields[i].length);
    }
    EXPECT_EQ(findLayout("docu_in_base")->fields.front().name, "DATE");
    EXPECT_EQ(base->fields.front().name, "DATE");
}

TEST(TableLayouts, MemberTablesOfAnAssociationFollowItsKind) {
    // The kind decides the member template: 02 leads to c02_base. The code comes in later, through
    // associationLayout.
    const std::vector<AssociationTable> tables = associationTables("02");
    ASSERT_EQ(tables.size(), 6u);
    EXPECT_EQ(tables[0].templateName, "c02_base");
    // The layout takes its fields from the template but its name from prefix and code, so c and 07
    // give c07.
    const TableLayout member = associationLayout(tables[0], "07");
    EXPECT_EQ(member.name, "c07");
    EXPECT_EQ(member.fields.size(), findLayout("c02_base")->fields.size());
    const std::vector<std::string> expected = {"c07", "f07", "i07", "o07", "di07", "do07"};
    // Names are compared by position, which fixes the order of the six tables as well: members
    // first, outgoing documents last.
    for (size_t i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(associationLayout(tables[i], "07").name, expected[i]);
        EXPECT_NE(findLayout(tables[i].templateName), nullptr) << tables[i].templateName;
    }
}

}  // namespace
}  // namespace go::data

namespace go::data {
namespace {

TEST(TableLayouts, LayoutOfAnAssociationTableByName) {
    const struct {
        const char* table;
        const char* kind;
        const char* layoutOf;  // the template whose fields it has, or "" for none
    } cases[] = {
        {"c03", "01", "c01_base"},
        {"C12", "02", "c02_base"},
        {"di03", "01", "docu_in_base"},
        {"do03", "01", "docu_out_base"},
        {"i07", "04", "income_base"},
        {"bsep", "01", "bsep"},
        {"c3", "01", ""},
        {"cx3", "01", ""},
        {"dz03", "01", ""},
    };
    // For an association table the name splits into a known prefix and two digits, in either case
    // of letters. c3 has one digit too few, and cx3 and dz03 have no known prefix, so they give no
    // layout. The kind picks the template for c03 and C12, while i07 maps to income_base and bsep
    // is found under its own name.
    for (const auto& c : cases) {
        const std::optional<TableLayout> layout = layoutOfTable(c.table, c.kind);
        // An empty layoutOf means that no layout is expected, and the lookup below must be skipped
        // because there is no template to compare with.
        if (std::string(c.layoutOf).empty()) {
            EXPECT_FALSE(layout) << c.table;
            continue;
        }
        ASSERT_TRUE(layout) << c.table;
        // Only the numbers of fields and tags are compared, so two templates that agree in both
        // would not be told apart here.
        EXPECT_EQ(layout->fields.size(), findLayout(c.layoutOf)->fields.size()) << c.table;
        EXPECT_EQ(layout->tags.size(), findLayout(c.layoutOf)->tags.size()) << c.table;
    }
}

}  // namespace
}  // namespace go::data
