/*
 * Checks the monthly statement's arithmetic on rows built in memory, with no tables or screen
 * involved. Receipts, payments and subjects go into buildMonthlyStatement with a year and month,
 * and the result is read three ways: as plain totals, as the named values handed to the layout,
 * and as the cursor of subject lines. Years and months are compared in the width the dates store
 * them, so a two-digit year carries a leading blank.
 */
#include "ledger_reports/monthly_statement.h"

#include <gtest/gtest.h>

#include "tests/ledger_reports/ledger_rows_fixture.h"
#include "tests/support/status_assert.h"

namespace go::ledger_reports {
namespace {

using namespace testing;
using testing_support::big5;

// Pads the name to 40 bytes, while the payments of the fixture pad theirs to 60; a plain
// comparison of the two strings would therefore not match.
std::vector<SubjectRow> subjectsOf(const char* year,
                                   std::initializer_list<std::pair<const char*, double>> list) {
    std::vector<SubjectRow> rows;
    for (auto [name, budget] : list) {
        std::string subject = big5(name);
        subject.resize(40, ' ');
        rows.push_back({subject, year, budget});
    }
    return rows;
}

// The three numbers are the receipts of the month, those of the earlier months of the year, and
// the payments; the texts are what the statement shows for them.
struct StatementCase {
    const char* name;
    double marchOutlay;
    double tinNow, tinLast, tout;
    const char* totalIn;
    const char* totalOut;
    const char* remain;
};

TEST(MonthlyStatement, WorkedCasesOfMarch) {
    const StatementCase cases[] = {
        {"outlay 800", 800, 500, 3000, 800, "3,500", "800", "2,700"},
        {"outlay 5,000", 5000, 500, 3000, 5000, "3,500", "5,000", "-1,500"},
    };
    for (const StatementCase& c : cases) {
        SCOPED_TRACE(c.name);
        // March counts 500 from in7 alone; the 900s in in8, in12 and in13 are left out. The
        // earlier months give 1000 + 1500 + 500 = 3000. The rows of year 99 and of April fall
        // outside.
        const std::vector<IncomeRow> income = receipts({
            {"100/01/15", "0000000001", {{3, 1000}}},
            {"100/02/15", "0000000002", {{1, 1500}, {2, 500}}},
            {"100/03/15", "0000000003", {{7, 500}, {12, 900}, {13, 900}, {8, 900}}},
            {" 99/03/15", "0000000004", {{3, 777}}},
            {"100/04/01", "0000000005", {{3, 888}}},
        });
        const std::vector<OutlayRow> outlay = payments({{"100/03/20", "郵電費", c.marchOutlay}});
        Result<MonthlyStatement> s = buildMonthlyStatement("100", "03", income, outlay,
                                                           subjectsOf("100", {{"郵電費", 9000}}));
        GO_ASSERT_OK(s.status());
        EXPECT_TRUE(s->monthHasOutlay);
        EXPECT_EQ(s->tinNow, c.tinNow);
        EXPECT_EQ(s->tinLast, c.tinLast);
        EXPECT_EQ(s->tout, c.tout);
        EXPECT_EQ(s->totalIn, c.totalIn);
        EXPECT_EQ(s->totalOut, c.totalOut);
        EXPECT_EQ(s->remain, c.remain);
        // The balance is handed to the layout as formatted text, the sums as numbers, so a layout
        // has to treat the two differently.
        EXPECT_EQ(s->values.find("remain")->asText(), c.remain);
        EXPECT_EQ(s->values.find("tin_last")->asNumber(), c.tinLast);
    }
}

TEST(MonthlyStatement, SubjectLinesMatchByNameAcrossFieldWidthsInStoredOrder) {
    const std::vector<OutlayRow> outlay = payments({
        {"100/01/05", "文具費", 100},
        {"100/03/02", "文具費", 40},
        {"100/03/03", "不在科目表", 7},
        {"100/02/03", "郵電費", 30},
        {"100/04/03", "郵電費", 1000},
        {"101/03/03", "郵電費", 2000},
    });
    std::vector<SubjectRow> subjects =
        subjectsOf("100", {{"郵電費", 500}, {"文具費", 800}, {"雜支", 0}});
    // A subject of another year with the same name: it must neither add a fourth line nor replace
    // the budget of 800 with 99.
    for (SubjectRow& r : subjectsOf("101", {{"文具費", 99}})) subjects.push_back(r);
    Result<MonthlyStatement> s = buildMonthlyStatement("100", "03", {}, outlay, subjects);
    GO_ASSERT_OK(s.status());
    EXPECT_EQ(texts(s->rptsear, "subject"),
              (std::vector<std::string>{big5("郵電費"), big5("文具費"), big5("雜支")}));
    EXPECT_EQ(numbers(s->rptsear, "budget"), (std::vector<double>{500, 800, 0}));
    // March holds only the 40 for the second subject; January's 100 and February's 30 go to the
    // earlier months below. The payments of April and of year 101 appear in neither column.
    EXPECT_EQ(numbers(s->rptsear, "sumout_now"), (std::vector<double>{0, 40, 0}));
    EXPECT_EQ(numbers(s->rptsear, "sumout_last"), (std::vector<double>{30, 100, 0}));
    // 500 + 800 + 0; the 99 of year 101 is not in it.
    EXPECT_EQ(s->sumBudget, 1300);
    // The payment under a name that is no subject counts in the total only.
    EXPECT_EQ(s->tout, 177);
    // No receipts were given, so the balance is 0 - 177, with 177 = 100 + 40 + 7 + 30.
    EXPECT_EQ(s->tinNow, 0);
    EXPECT_EQ(s->remain, "-177");
}

TEST(MonthlyStatement, JanuaryHasNoEarlierMonthsAndAMonthWithoutOutlayIsFlagged) {
    const std::vector<IncomeRow> income = receipts({{" 99/01/15", "0000000001", {{3, 1000}}}});
    const std::vector<OutlayRow> outlay =
        payments({{" 99/01/20", "郵電費", 80}, {" 98/12/20", "郵電費", 5}});
    // The helpers bring typed text to the stored form: "99" becomes " 99" and "1" becomes "01", as
    // the named values show.
    Result<MonthlyStatement> jan =
        buildMonthlyStatement(statementYear("99"), statementMonth("1"), income, outlay,
                              subjectsOf(" 99", {{"郵電費", 1}}));
    GO_ASSERT_OK(jan.status());
    EXPECT_EQ(jan->values.find("ty")->asText(), " 99");
    EXPECT_EQ(jan->values.find("tm")->asText(), "01");
    EXPECT_EQ(jan->tinNow, 1000);
    EXPECT_EQ(jan->tinLast, 0);
    // December of year 98 is the month before, but earlier months count within the year only, so
    // its 5 is left out.
    EXPECT_EQ(numbers(jan->rptsear, "sumout_last"), (std::vector<double>{0}));
    EXPECT_EQ(numbers(jan->rptsear, "sumout_now"), (std::vector<double>{80}));

    // January's payment of 80 does not count for December: the flag looks at the chosen month
    // alone, not at the year so far.
    Result<MonthlyStatement> dec =
        buildMonthlyStatement(statementYear("99"), statementMonth("12"), income, outlay, {});
    GO_ASSERT_OK(dec.status());
    EXPECT_FALSE(dec->monthHasOutlay);
    // A month that does not exist is no error here; it finds no payments and is flagged like an
    // empty month.
    Result<MonthlyStatement> thirteen = buildMonthlyStatement(" 99", "13", income, outlay, {});
    GO_ASSERT_OK(thirteen.status());
    EXPECT_FALSE(thirteen->monthHasOutlay);
}

}  // namespace
}  // namespace go::ledger_reports
