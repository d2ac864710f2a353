/*
 * Generates the default demo data once, in memory, and checks that its tables agree with each
 * other and with their layouts. Rows are mostly read by field name through DemoRows, and by
 * position where a whole table is walked or the date comes first. The cases share that one data
 * set and must not change it, since later cases read the same rows. The last case makes small sets
 * of its own to compare seeds.
 */
#include "setup/demo_data.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/identity_number.h"
#include "data/table_layouts.h"
#include "platform/text/cp950.h"
#include "tests/setup/demo_rows.h"

namespace go::setup {
namespace {

using Reader = test_support::DemoRows;

// Holds one data set for all the cases, because generating 1500 members with years of receipts for
// each case would be wasteful.
class DemoDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_data = new DemoData(generateDemoData(DemoOptions{})); }
    static void TearDownTestSuite() { delete s_data; }
    static DemoData* s_data;
    // Full ROC years covered by the default options (today is 114/06/30).
    static constexpr int kFirstFullYear = 105;
    // 113 is the last complete year, since the data stops in the middle of 114.
    static constexpr int kLastFullYear = 113;
};
DemoData* DemoDataTest::s_data = nullptr;

// Takes the first three characters: "114/06/30" gives 114, and " 99/06/01" gives 99 because stoi
// skips the blank. An empty date makes stoi throw, so callers pass filled dates.
int yearOf(const std::string& rocDate) {
    return std::stoi(rocDate.substr(0, 3));
}

TEST_F(DemoDataTest, SizesAreThoseOfABusyAssociation) {
    const Reader members(s_data->members);
    EXPECT_EQ(members.size(), 1500u);
    size_t withdrawn = 0;
    for (size_t r = 0; r < members.size(); ++r) withdrawn += members.logical(r, "del_flag");
    // 45 and 105 are 3% and 7% of the 1500 members.
    EXPECT_GT(withdrawn, 45u);
    EXPECT_LT(withdrawn, 105u);

    std::map<int, int> receipts, payments, incoming, outgoing;
    // The date is the first column in each of these four tables, so it is read by position.
    for (const Row& row : s_data->income.rows) ++receipts[yearOf(std::get<std::string>(row[0]))];
    for (const Row& row : s_data->outlay.rows) ++payments[yearOf(std::get<std::string>(row[0]))];
    for (const Row& row : s_data->incoming.rows) ++incoming[yearOf(std::get<std::string>(row[0]))];
    for (const Row& row : s_data->outgoing.rows) ++outgoing[yearOf(std::get<std::string>(row[0]))];
    // The nine full years 105 to 113 and the part of 114. This has to come before the lookups
    // below, because operator[] adds an entry for a year that is missing.
    EXPECT_EQ(receipts.size(), 10u);
    for (int y = kFirstFullYear; y <= kLastFullYear; ++y) {
        // Between 1.8 and 2 receipts per member: 1500 * 1.8 = 2700 and 1500 * 2 = 3000.
        EXPECT_GT(receipts[y], 2700) << y;
        EXPECT_LE(receipts[y], 3000) << y;
        EXPECT_EQ(payments[y], 800) << y;
        EXPECT_EQ(incoming[y], 500) << y;
        EXPECT_EQ(outgoing[y], 500) << y;
    }
    // The current year holds only what happened up to today.
    EXPECT_GT(receipts[114], 1000);
    EXPECT_LT(payments[114], 800);
    EXPECT_FALSE(s_data->changeLog.rows.empty());
}

TEST_F(DemoDataTest, MembershipNumbersAreUniqueAndMembersWellFormed) {
    const Reader m(s_data->members);
    std::set<std::string> numbers;
    std::set<std::string> categories;
    for (size_t r = 0; r < m.size(); ++r) {
        // insert reports false in second when the number is already there, which catches a
        // duplicate at its own row.
        EXPECT_TRUE(numbers.insert(m.text(r, "indx")).second) << m.text(r, "indx");
        EXPECT_TRUE(isWellFormedIdentityNumber(m.text(r, "id"))) << m.text(r, "id");
        const std::string& addr = m.text(r, "addr");
        // Has to be an ASSERT, because the loop below reads the first three characters by index.
        ASSERT_GE(addr.size(), 9u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(addr[i] >= '0' && addr[i] <= '9') << r;
        }
        EXPECT_TRUE(isValidRocDate(m.text(r, "inday"))) << r;
        // The flag and the date go together: a withdrawn member has a date, and a member without
        // the flag has none.
        EXPECT_EQ(m.logical(r, "del_flag"), !m.text(r, "del_date").empty()) << r;
        const std::string& mail = m.text(r, "email");
        EXPECT_TRUE(mail.empty() || mail.find('@') != std::string::npos) << mail;
        categories.insert(m.text(r, "bsep"));
    }
    EXPECT_EQ(numbers.size(), 1500u);
    // Numbers are padded with zeros to four digits, so the order of the set as text is also their
    // numeric order.
    EXPECT_EQ(*numbers.begin(), "0001");
    EXPECT_EQ(*numbers.rbegin(), "1500");
    EXPECT_GT(categories.size(), 10u);
}

TEST_F(DemoDataTest, FeeYearsBelongToMembersAndMatchTheAnnualFeeReceipts) {
    const Reader m(s_data->members), f(s_data->feeYears), in(s_data->income);
    std::map<std::string, std::string> joined;
    for (size_t r = 0; r < m.size(); ++r) joined[m.text(r, "indx")] = m.text(r, "inday");

    std::set<std::pair<std::string, std::string>> feeYears;
    for (size_t r = 0; r < f.size(); ++r) {
        const std::string& indx = f.text(r, "indx");
        const std::string& year = f.text(r, "year");
        ASSERT_TRUE(joined.count(indx)) << indx;
        // Both sides are years written as text and are compared as text, which works while they
        // have the same width.
        EXPECT_GE(year, joined[indx].substr(0, 3)) << indx;  // not before joining
        EXPECT_TRUE(feeYears.insert({indx, year}).second) << indx << year;
    }
    std::set<std::pair<std::string, std::string>> paidByReceipt;
    for (size_t r = 0; r < in.size(); ++r) {
        // Receipts with nothing under in3 are not annual fee receipts and have no fee year to
        // match.
        if (in.number(r, "in3") == 0) continue;
        EXPECT_FALSE(in.text(r, "indx").empty());
        // The fee year is taken from the receipt's date, so a fee is expected to be paid within
        // the year it is for.
        paidByReceipt.insert({in.text(r, "indx"), in.text(r, "date").substr(0, 3)});
    }
    // Equality works in both directions: no fee year without a receipt, and no annual fee receipt
    // without a fee year.
    EXPECT_EQ(paidByReceipt, feeYears);
    // Keeps the equality above from being met by two empty sets.
    EXPECT_GT(feeYears.size(), 10000u);
}

TEST_F(DemoDataTest, ReceiptNumbersAreUniquePerYearAndTotalsAddUp) {
    const Reader in(s_data->income);
    // The year is part of the key, so a number may come back in another year but not within the
    // same one.
    std::set<std::pair<int, std::string>> numbers;
    for (size_t r = 0; r < in.size(); ++r) {
        const std::string& ino = in.text(r, "ino");
        EXPECT_EQ(ino.size(), 10u);
        EXPECT_TRUE(numbers.insert({yearOf(in.text(r, "date")), ino}).second) << ino;
        long long sum = 0;
        // The columns that make up a receipt's total. The list must follow the generator: an
        // amount put in a column not named here would make the totals differ.
        for (const char* h :
             {"in1", "in2", "in3", "in4", "in7", "in8", "in9", "in10", "in11", "in12", "in13"}) {
            sum += in.number(r, h);
        }
        EXPECT_EQ(in.number(r, "total"), sum) << ino;
        EXPECT_GT(sum, 0) << ino;
        // Receipts must be stored in date order. The first row has no predecessor, and r - 1 would
        // wrap round to a huge index.
        if (r > 0) {
            EXPECT_LE(in.text(r - 1, "date"), in.text(r, "date"));
        }
    }
}

TEST_F(DemoDataTest, PaymentsFallUnderTheSubjectsOfTheirYear) {
    const Reader s(s_data->subjects), o(s_data->outlay);
    std::set<std::pair<std::string, std::string>> subjects;
    for (size_t r = 0; r < s.size(); ++r) {
        subjects.insert({s.text(r, "year"), s.text(r, "subject")});
        EXPECT_GT(s.number(r, "budget"), 0);
    }
    for (size_t r = 0; r < o.size(); ++r) {
        // A payment's subject must exist in the budget of the payment's own year; the same subject
        // in another year is not enough.
        EXPECT_TRUE(subjects.count({o.text(r, "date").substr(0, 3), o.text(r, "subject")})) << r;
        EXPECT_GT(o.number(r, "out"), 0);
    }
}

TEST_F(DemoDataTest, LetterNumbersAreUniqueInTheirYear) {
    const Reader di(s_data->incoming), dout(s_data->outgoing);
    // Incoming numbers need to be unique within a year and dept. Outgoing letters are keyed by no
    // and no_idx instead, so several may share a no if their no_idx differs.
    std::set<std::tuple<int, long long, std::string>> in;
    for (size_t r = 0; r < di.size(); ++r) {
        EXPECT_TRUE(
            in.insert({yearOf(di.text(r, "date")), di.number(r, "dept"), di.text(r, "no")}).second);
    }
    std::set<std::tuple<int, std::string, std::string>> out;
    size_t subNumbers = 0;
    for (size_t r = 0; r < dout.size(); ++r) {
        EXPECT_TRUE(
            out.insert({yearOf(dout.text(r, "date")), dout.text(r, "no"), dout.text(r, "no_idx")})
                .second);
        subNumbers += !dout.text(r, "no_idx").empty();
    }
    // Makes sure that some outgoing letters do have a no_idx, so that part of the key is really
    // tested.
    EXPECT_GT(subNumbers, 0u);
}

TEST_F(DemoDataTest, EveryValueFitsItsFieldAndIsBig5) {
    const std::set<std::string> kDateFields = {"DATE",   "INDAY", "BIRDAY",   "OFIDAY", "GRIDAY",
                                               "PASSDY", "BIDAY", "DEL_DATE", "CDATE"};
    for (const TableRows* table : s_data->all()) {
        const Reader reader(*table);
        const TableLayout& layout = reader.layout();
        for (const Row& row : table->rows) {
            // The value at position i belongs to field i of the layout, so the lengths must agree
            // before the fields are indexed.
            ASSERT_EQ(row.size(), layout.fields.size()) << table->table;
            for (size_t i = 0; i < row.size(); ++i) {
                const xbase::FieldDef& f = layout.fields[i];
                if (const auto* s = std::get_if<std::string>(&row[i])) {
                    // The length limit is applied to character fields alone; text of other types,
                    // such as a memo, may be longer than the field.
                    if (f.type == 'C') {
                        EXPECT_LE(s->size(), f.length) << table->table << f.name;
                    }
                    // The bytes must survive decoding from Big5 and encoding again unchanged.
                    EXPECT_TRUE(text::roundTrips(*s)) << table->table << "." << f.name;
                    if (kDateFields.count(f.name) && !s->empty()) {
                        EXPECT_TRUE(isValidRocDate(*s)) << table->table << *s;
                        // The default day, compared as text. Nothing in the demo may be dated
                        // later than this.
                        EXPECT_LE(*s, "114/06/30") << table->table;
                    }
                } else if (const auto* n = std::get_if<long long>(&row[i])) {
                    // The digits must fit the field's width, and a minus sign would take up one
                    // place as well.
                    EXPECT_LE(std::to_string(*n).size(), f.length) << f.name;
                }
            }
        }
    }
}

TEST_F(DemoDataTest, TheSameSeedGivesTheSameData) {
    // Small sizes, because the whole data set is generated three times.
    DemoOptions small;
    small.members = 80;
    small.receiptsPerYear = 120;
    small.paymentsPerYear = 30;
    small.lettersPerYear = 20;
    const DemoData a = generateDemoData(small);
    const DemoData b = generateDemoData(small);
    // The seed is the one option that changes, so a difference in the member rows must come from
    // it.
    small.seed += 1;
    const DemoData c = generateDemoData(small);
    EXPECT_EQ(a.members.rows, b.members.rows);
    EXPECT_EQ(a.income.rows, b.income.rows);
    EXPECT_EQ(a.outgoing.rows, b.outgoing.rows);
    EXPECT_NE(a.members.rows, c.members.rows);
}

}  // namespace
}  // namespace go::setup
