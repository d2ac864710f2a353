/*
 * Runs the three report builders on ledger rows made in memory, without tables, layouts or a
 * screen. Each builder takes a date range and rows and returns a LedgerReport: the rows to print,
 * named values such as opening sums, and the page stamps to write back. Helpers turn the stamps
 * into comparable records, and stampRows plays them back into the income rows so that a following
 * month can be built on them. Stamps address rows by record number, which must be a row's place
 * plus one for that to work.
 */
#include "ledger_reports/classified_reports.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ledger_reports/ledger_rows_fixture.h"
#include "tests/support/status_assert.h"

namespace go::ledger_reports {
namespace {

using namespace testing;
using testing_support::big5;

// First day, last day and year of the report; earlier rows of the same year supply the opening
// sums and last pages.
const ReportRange kMarch{"100/03/01", "100/03/31", "100"};
const ReportRange kApril{"100/04/01", "100/04/30", "100"};

double numberValue(const report::NamedValues& v, const char* name) {
    const report::Value* value = v.find(name);
    // -1 marks a value that is missing, so a check for 0 also proves that the name exists.
    return value ? value->asNumber() : -1;
}

struct PageStamp {
    uint32_t recno = 0;
    std::string field;
    int page = 0;
    // Compares all three fields, so a right page written to the wrong record or column fails too.
    bool operator==(const PageStamp&) const = default;
};

std::vector<PageStamp> stampsOf(const std::vector<report::RowWrite>& writes) {
    std::vector<PageStamp> out;
    // Keeps the order of the writes, which the tests on print order rely on.
    for (const report::RowWrite& w : writes)
        out.push_back({w.record, w.column, static_cast<int>(w.value.asNumber())});
    return out;
}

// The pages stamped into `field`, in stamping order.
std::vector<int> pagesOf(const std::vector<report::RowWrite>& stamps, const std::string& field) {
    std::vector<int> pages;
    for (const PageStamp& s : stampsOf(stamps))
        if (s.field == field) pages.push_back(s.page);
    return pages;
}

// Writes the stamps into the rows, as the ledger holds them after the report went out.
void stampRows(std::vector<IncomeRow>& rows, const std::vector<report::RowWrite>& stamps) {
    // "kpage3" without its first five letters gives index 3, and record 1 is rows[0]. at() throws
    // if the rows were not renumbered to match their places.
    for (const PageStamp& s : stampsOf(stamps))
        rows.at(s.recno - 1).kpage.at(std::stoul(s.field.substr(5))) = s.page;
}

// `n` entrance-fee receipts of one date, numbered from `first`.
std::vector<IncomeRow> entranceFees(const char* date, int n, int first = 1) {
    std::vector<IncomeRow> rows;
    for (int i = 0; i < n; ++i) {
        IncomeRow r;
        r.date = date;
        r.ino = std::to_string(first + i);
        // Padded to ten digits, 7 becoming 0000000007, so that comparing the numbers as text gives
        // their numeric order.
        r.ino.insert(0, 10 - r.ino.size(), '0');
        r.in[1] = 1000;
        rows.push_back(r);
    }
    return rows;
}

// Call it after any reversal or addition: the helpers above leave the record numbers unset, and
// stamps would otherwise point to the wrong rows.
void renumber(std::vector<IncomeRow>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) rows[i].recno = static_cast<uint32_t>(i + 1);
}

// The February receipt is not listed, but its 500 and its page 4 open the annual fee. The March
// receipt therefore gives two rows, stamped page 1 under entrance fees and page 4 + 1 = 5 under
// annual fees.
TEST(IncomeByKind, AReceiptOfTwoKindsIsListedAndStampedUnderBoth) {
    const std::vector<IncomeRow> income = receipts({
        {"100/03/05", "0000000001", {{1, 1000}, {3, 2000}}},
        {"100/02/10", "0000000002", {{3, 500}}, {{3, 4}}},
    });
    Result<LedgerReport> r = buildIncomeByKind(kMarch, income);
    GO_ASSERT_OK(r.status());
    const std::vector<std::string> kinds = {big5("　　入 會 費　　"), big5("　　常年會費　　")};
    EXPECT_EQ(texts(r->rows, "kind"), kinds);
    EXPECT_EQ(numbers(r->rows, "money"), (std::vector<double>{1000, 2000}));
    // The annual fee continues after page 4 of February; the entrance fee starts at page 1.
    EXPECT_EQ(numbers(r->rows, "kindpage"), (std::vector<double>{0, 4}));
    // The opening sum is text, set to the right in nine columns.
    EXPECT_EQ(texts(r->rows, "tmoney"), (std::vector<std::string>{"        0", "      500"}));
    EXPECT_EQ(stampsOf(r->stamps), (std::vector<PageStamp>{{1, "kpage1", 1}, {1, "kpage3", 5}}));
    EXPECT_EQ(numberValue(r->values, "mtin3"), 500);
    EXPECT_EQ(numberValue(r->values, "maxpg3"), 4);
}

TEST(IncomeByKind, EveryKindHasItsLabelInOrderAndInsuranceBelongsToNone) {
    std::vector<std::pair<size_t, double>> all;
    // Each amount equals its own index, so the amounts in the result show which field each label
    // was paired with.
    for (size_t k : {1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13}) all.push_back({k, double(k)});
    const std::vector<IncomeRow> income = receipts({{"100/03/05", "0000000001", all}});
    Result<LedgerReport> r = buildIncomeByKind(kMarch, income);
    GO_ASSERT_OK(r.status());
    std::vector<std::string> labels;
    for (const char* l :
         {"　　入 會 費　　", "　　樂  　捐　　", "　　常年會費　　", "　　應收會費　　",
          "　　異  動  費　　", "業務活動經費收入", "　　什 收 入　　", "　上年度結餘款　"})
        labels.push_back(big5(l));
    EXPECT_EQ(texts(r->rows, "kind"), labels);
    // Fields 12 and 13 come before 7 and 11, so the print order is not the field order; 8, 9 and
    // 10 give no row.
    EXPECT_EQ(numbers(r->rows, "money"), (std::vector<double>{1, 2, 3, 4, 12, 13, 7, 11}));
}

TEST(IncomeByKind, PagesRunPerKindAndContinueFromTheLastPrint) {
    std::vector<IncomeRow> income = entranceFees("100/03/02", 27);
    renumber(income);
    Result<LedgerReport> march = buildIncomeByKind(kMarch, income);
    GO_ASSERT_OK(march.status());
    // 26 rows to a page: the 27th receipt opens page 2.
    std::vector<int> expected(26, 1);
    expected.push_back(2);
    EXPECT_EQ(pagesOf(march->stamps, "kpage1"), expected);
    EXPECT_EQ(numberValue(march->values, "tcnt1"), 27);

    // April knows where March ended only through these stamps, so they must be in the rows before
    // the April report is built.
    stampRows(income, march->stamps);
    for (IncomeRow& r : entranceFees("100/04/03", 3, 28)) income.push_back(r);
    // The new receipts go at the end, so the March rows keep the numbers their stamps were made
    // for.
    renumber(income);
    Result<LedgerReport> april = buildIncomeByKind(kApril, income);
    GO_ASSERT_OK(april.status());
    // March ended on page 2 with 27 receipts of 1000, so April starts on page 3 and brings forward
    // 27000.
    EXPECT_EQ(pagesOf(april->stamps, "kpage1"), (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(numbers(april->rows, "kindpage"), (std::vector<double>{2, 2, 2}));
    EXPECT_EQ(texts(april->rows, "tmoney"), std::vector<std::string>(3, "    27000"));
}

TEST(IncomeByKind, StampsFollowThePrintOrderOfDateVoucherPageAndReceiptNumber) {
    // Stored newest receipt number first: the print order is by receipt number within the day.
    std::vector<IncomeRow> income = entranceFees("100/03/02", 27);
    // Receipt 27 becomes record 1 and receipt 1 record 27. Stamping in stored order would put page
    // 2 on record 27.
    std::reverse(income.begin(), income.end());
    renumber(income);
    Result<LedgerReport> r = buildIncomeByKind(kMarch, income);
    GO_ASSERT_OK(r.status());
    ASSERT_EQ(r->stamps.size(), 27u);
    // The last printed row, receipt 27, stored first, is the one on page 2.
    EXPECT_EQ(stampsOf(r->stamps).back(), (PageStamp{1, "kpage1", 2}));
    EXPECT_EQ(stampsOf(r->stamps).front(), (PageStamp{27, "kpage1", 1}));
}

// Three ways to be left out: a date in the year before, an amount of zero, and a date after the
// range. The page 9 stamped in year 99 must not carry over, so the last page is 0.
TEST(IncomeByKind, RowsOutsideTheYearOrWithoutTheKindAreNeitherListedNorCounted) {
    const std::vector<IncomeRow> income = receipts({
        {" 99/12/30", "0000000001", {{1, 700}}, {{1, 9}}},
        {"100/03/06", "0000000002", {{2, 0}}},
        {"100/04/01", "0000000003", {{1, 300}}},
    });
    Result<LedgerReport> r = buildIncomeByKind(kMarch, income);
    GO_ASSERT_OK(r.status());
    EXPECT_TRUE(r->empty());
    EXPECT_EQ(numberValue(r->values, "maxpg1"), 0);
    EXPECT_EQ(numberValue(r->values, "mtin1"), 0);
}

TEST(OutlayBySubject, EachSubjectRunsItsOwnPagesFromItsLastPrint) {
    std::vector<OutlayRow> outlay;
    // 郵電費: 26 payments in March, closing page 1; 文具費: page 3 before, continues at 4.
    for (int i = 0; i < 26; ++i)
        for (OutlayRow& r : payments({{"100/03/10", "郵電費", 10}})) outlay.push_back(r);
    for (OutlayRow& r : payments({{"100/02/01", "文具費", 40, 3},
                                  {"100/03/11", "文具費", 50},
                                  {"100/01/05", "文具費", 60, 2},
                                  {"100/03/01", "雜支", 5}}))
        outlay.push_back(r);
    // The two loops fill the list in turn, so numbers are given at the end: 1 to 26 for 郵電費, 27 to
    // 29 for 文具費 and 30 for 雜支.
    for (size_t i = 0; i < outlay.size(); ++i) outlay[i].recno = static_cast<uint32_t>(i + 1);
    Result<LedgerReport> r = buildOutlayBySubject(kMarch, outlay);
    GO_ASSERT_OK(r.status());
    // 26 + 1 + 1 payments in March; the two earlier ones of 文具費 only feed its opening values.
    ASSERT_EQ(r->rows.rowCount(), 28u);
    // By subject (Big5 byte order), then date.
    const std::vector<std::string> subjects = texts(r->rows, "subject");
    EXPECT_EQ(subjects.front(), big5("文具費"));
    EXPECT_EQ(subjects.back(), big5("雜支"));
    const std::vector<double> maxpage = numbers(r->rows, "maxpage");
    const std::vector<double> tmoney = numbers(r->rows, "tmoney");
    const std::vector<double> tcnt = numbers(r->rows, "tcnt");
    // The highest earlier page counts, not the last one stored: 3 from February, although
    // January's 2 follows it in the list.
    EXPECT_EQ(maxpage.front(), 3);
    // 40 from February and 60 from January.
    EXPECT_EQ(tmoney.front(), 100);
    EXPECT_EQ(tcnt.front(), 1);
    EXPECT_EQ(maxpage[1], 0);  // 郵電費 has nothing before March
    EXPECT_EQ(tmoney[1], 0);
    EXPECT_EQ(tcnt[1], 26);
    std::vector<int> expected = {4};
    expected.insert(expected.end(), 26, 1);
    expected.push_back(1);  // 雜支 starts at its own page 1, not page 2 of 郵電費
    EXPECT_EQ(pagesOf(r->stamps, "kindpage"), expected);
    EXPECT_EQ(r->stamps.front().record, 28u);  // 文具費 of 100/03/11
}

TEST(OutlayBySubject, SubjectsDifferingOnlyInTrailingBlanksAreOneSubject) {
    std::vector<OutlayRow> outlay =
        payments({{"100/02/01", "文具費", 40, 2}, {"100/03/11", "文具費", 50}});
    outlay[0].subject = big5("文具費");  // as a 40-byte field would have left it, unpadded
    Result<LedgerReport> r = buildOutlayBySubject(kMarch, outlay);
    GO_ASSERT_OK(r.status());
    // The February page 2 is found although the two subjects are padded differently. Taken as two
    // subjects, March would show 0 here and be stamped page 1 instead of 3.
    EXPECT_EQ(numbers(r->rows, "maxpage"), (std::vector<double>{2}));
    EXPECT_EQ(pagesOf(r->stamps, "kindpage"), (std::vector<int>{3}));
}

// Rows are merged by date, and on 100/03/05 the receipt stands before the payment. The payment on
// 100/03/01 is listed, not added to the opening sum, because the first day belongs to the range.
TEST(Journal, ListsIncomeAndOutlayOfADayTogetherWithOpeningSums) {
    const std::vector<IncomeRow> income = receipts({
        {"100/03/05", "0000000001", {{3, 2000}}, {}, 2, "藥局甲"},
        {"100/02/05", "0000000002", {{1, 100}, {12, 50}, {13, 70}, {11, 5}}},
        {"100/03/07", "0000000003", {{7, 30}}},
    });
    const std::vector<OutlayRow> outlay = payments({
        {"100/03/05", "郵電費", 300},
        {"100/01/20", "文具費", 80},
        {"100/03/01", "雜支", 9},
    });
    Result<LedgerReport> r = buildJournal(kMarch, income, outlay);
    GO_ASSERT_OK(r.status());
    EXPECT_EQ(texts(r->rows, "date"),
              (std::vector<std::string>{"100/03/01", "100/03/05", "100/03/05", "100/03/07"}));
    EXPECT_EQ(texts(r->rows, "subject"),
              (std::vector<std::string>{big5("雜支"), "", big5("郵電費"), ""}));
    EXPECT_EQ(texts(r->rows, "detail")[1], big5("藥局甲"));
    EXPECT_EQ(numbers(r->rows, "in3"), (std::vector<double>{0, 2000, 0, 0}));
    EXPECT_EQ(numbers(r->rows, "out"), (std::vector<double>{9, 0, 300, 0}));
    EXPECT_EQ(numbers(r->rows, "rptpage")[1], 2);
    EXPECT_EQ(numberValue(r->values, "cnt"), 4);
    // 100 from in1 and 5 from in11 of the February receipt.
    EXPECT_EQ(numberValue(r->values, "tin"), 105);  // in12 and in13 are not opening income
    EXPECT_EQ(numberValue(r->values, "tout"), 80);
    // The journal has no pages per kind to continue, so it returns nothing to write back.
    EXPECT_TRUE(r->stamps.empty());
}

}  // namespace
}  // namespace go::ledger_reports
