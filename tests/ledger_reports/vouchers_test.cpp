// The report screen's vouchers over a data directory made by the setup: the range rules, the
// questions, the page stamps of the cash vouchers and the numbers of the new cash outlay voucher,
// with a printer that lays each report out as the preview would and answers as the user did.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/roc_date.h"
#include "data/table_layouts.h"
#include "ledger_reports/cash_vouchers.h"
#include "ledger_reports/ioreport_screen.h"
#include "ledger_reports/new_voucher.h"
#include "platform/report_writer/report_run.h"
#include "platform/text/big5_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/xbase/engine.h"
#include "tests/support/big5.h"
#include "tests/support/data_directory.h"
#include "tests/support/status_assert.h"

namespace go::ledger_reports {
namespace {

using testing_support::big5;

// Lays the report out as the preview does (every function of the layout runs) and says the user
// printed it or closed the preview, as scripted.
class LayingOutPrinter final : public ReportPrinter {
public:
    // What one run was given and how it came out. The -1 in maxpg and cnt means the run had no
    // such value, which differs from a value of 0.
    struct Shown {
        std::string layout;  // the file name
        double maxpg = -1;
        double cnt = -1;
        size_t pages = 0;
        size_t rows = 0;                        // rows of the cursor or table printed
        std::map<std::string, double> numbers;  // every number value the run had
    };

    Result<report::PrintResult> print(const report::RunInput& in, const std::string&) override {
        Shown s;
        // Walks the source itself, so the count is of the rows offered to the report, before the
        // layout does anything with them.
        for (Status st = in.rows->first(); st && !in.rows->atEnd(); st = in.rows->next()) ++s.rows;
        // The real layout runs, because the page numbers to be stamped come out of it as the
        // document's writes.
        Result<report::Document> doc = report::layOutFile(in);
        if (!doc) return doc.status();
        s.layout = in.layoutPath.substr(in.layoutPath.find_last_of('/') + 1);
        s.pages = doc->pages.size();
        for (const char* name : {"maxpg", "cnt", "tout", "tin1", "tin2", "tin8", "tin9", "tin10",
                                 "totin11", "cashpgno"}) {
            // A name that the run did not set stays out of the map, so a test can tell a missing
            // sum from a sum of 0.
            if (const report::Value* v = in.values->find(name)) s.numbers[name] = v->asNumber();
        }
        if (const report::Value* v = in.values->find("maxpg")) s.maxpg = v->asNumber();
        if (const report::Value* v = in.values->find("cnt")) s.cnt = v->asNumber();
        shown.push_back(s);
        report::PrintResult r;
        r.outcome = outcome;
        // The writes are handed back only when the report went out. A closed preview returns none,
        // and so the caller has no page to stamp.
        if (r.wentOut()) r.writes = std::move(doc->writes);
        return r;
    }

    // Read at each print, so a test can change the user's answer between two presses on the same
    // screen.
    report::PrintOutcome outcome = report::PrintOutcome::Printed;
    std::vector<Shown> shown;
};

struct Row {
    std::string date;
    double amount = 0;
    double page = 0;  // rptpage, or nrptpage for the outlay numbers
};

// Holds one data directory and one screen per test. Tests fill the ledgers of association 03,
// press a report through print, and then read the stamps back from the tables, the questions from
// the dialogs and the runs from the printer.
class Vouchers : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_data.ok()) << m_data.message(); }

    // Appends rows to i03 (amount in in3) or o03 (amount in out, subject and detail numbered).
    void addRows(char ledger, const std::vector<Row>& rows, const char* pageField = "rptpage") {
        xbase::Workspace ws(m_engine);
        auto h = ws.use(m_data.path(), std::string(1, ledger) + "03");
        ASSERT_TRUE(h.isOk()) << h.status().message();
        // Starts again with each call, so rows added by two calls repeat the same receipt numbers
        // and details.
        int n = 0;
        for (const Row& r : rows) {
            GO_ASSERT_OK((*h)->appendBlank());
            GO_ASSERT_OK((*h)->putText("date", r.date));
            if (ledger == 'i') {
                GO_ASSERT_OK((*h)->putNumber("in3", r.amount));
                // The total is kept equal to the one amount, as in3 is the only kind filled.
                GO_ASSERT_OK((*h)->putNumber("total", r.amount));
                GO_ASSERT_OK((*h)->putText("ino", std::to_string(1000000000 + ++n)));
            } else {
                GO_ASSERT_OK((*h)->putNumber("out", r.amount));
                GO_ASSERT_OK((*h)->putText("subject", big5("文具費")));
                GO_ASSERT_OK((*h)->putText("detail", "item " + std::to_string(++n)));
            }
            // A page of 0 is not written, so the field stays blank as in a row that was not yet
            // printed.
            if (r.page > 0) GO_ASSERT_OK((*h)->putNumber(pageField, r.page));
        }
    }

    // Every row of the ledger in record order: date and the number in `field`.
    std::vector<std::pair<std::string, double>> column(char ledger, const char* field) {
        // Record order is the order of appending, which need not be date order; a test that cares
        // about dates has to sort the pairs.
        std::vector<std::pair<std::string, double>> out;
        xbase::Workspace ws(m_engine);
        auto h = ws.use(m_data.path(), std::string(1, ledger) + "03");
        EXPECT_TRUE(h.isOk());
        if (!h) return out;
        for (Status s = (*h)->goTop(); s && !(*h)->eof(); s = (*h)->skip(1))
            out.emplace_back(*(*h)->text("date"), *(*h)->number(field));
        return out;
    }
    // The field of a row without a stamp reads as 0 here.
    std::vector<double> numbers(char ledger, const char* field) {
        std::vector<double> out;
        for (const auto& [date, n] : column(ledger, field)) out.push_back(n);
        return out;
    }

    // Sets the kind of association 03 in the catalogue.
    void setKind(const std::string& kind) {
        xbase::Workspace ws(m_engine);
        auto h = ws.use(m_data.path(), "citem1");
        ASSERT_TRUE(h.isOk());
        // Writes the first record of the catalogue only. A screen that is already open should be
        // dropped afterwards, so that the next print opens one with the new kind.
        GO_ASSERT_OK((*h)->goTop());
        GO_ASSERT_OK((*h)->putText("item_no", kind));
    }

    // Each opening makes a new printer, so the earlier list of runs is gone and the outcome is
    // Printed again. The count variable is handed over as well, and a report leaves its count of
    // stamped rows there.
    IoReportScreen& open() {
        auto printer = std::make_unique<LayingOutPrinter>();
        m_printer = printer.get();
        auto screen = openIoReportScreen(m_engine, m_data.path(), m_clock, m_dialogs,
                                         std::move(printer), m_cnt);
        EXPECT_TRUE(screen.isOk()) << screen.status().message();
        m_screen = *screen;
        return *m_screen;
    }

    // Types both dates (three-digit years) and presses a button.
    void print(Report r, const std::string& start, const std::string& end) {
        // Uses the screen that is open and opens one only when there is none. Earlier dates,
        // messages and runs therefore stay, unless a test resets the screen or clears the dialogs.
        IoReportScreen& s = m_screen ? *m_screen : open();
        s.edit(DateField::Start, start);
        // Leaving an entry runs its checks, as moving the focus would. The result is not looked
        // at, so the button is pressed even after a refused date.
        s.leave(DateField::Start);
        s.edit(DateField::End, end);
        s.leave(DateField::End);
        s.press(r);
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const ui::Message& m : m_dialogs.messages()) out.push_back(m.text);
        return out;
    }

    testing_support::DataDirectory m_data{"1234", {2011, 12, 1}};
    xbase::Engine m_engine;
    // The year 2011 is year 100 of the ledgers' dates.
    data::FixedClock m_clock{{2011, 12, 1}};
    ui::ScriptedDialogs m_dialogs;
    // Stays at -1 until a report counts the stamped rows of its range, which shows whether a press
    // got that far.
    double m_cnt = -1;
    // Declared after the engine, clock, dialogs and count it was opened with, so it is destroyed
    // before them.
    std::shared_ptr<IoReportScreen> m_screen;
    // Not owned; points to the printer of the latest open, and is null before the first.
    LayingOutPrinter* m_printer = nullptr;
};

std::vector<Row> days(const std::string& month, int count, double page = 0) {
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i) {
        // Days stop at 28, so the dates are valid in February too. With 30 rows the last two are
        // again days 01 and 02, which puts the records out of date order.
        const int day = 1 + i % 28;
        rows.push_back(
            {month + "/" + (day < 10 ? "0" : "") + std::to_string(day), 100.0 + i, page});
    }
    return rows;
}

// Writes runs of equal pages briefly: {{1, 24}, {2, 6}} is twenty-four 1s followed by six 2s.
std::vector<double> repeated(std::initializer_list<std::pair<double, int>> runs) {
    std::vector<double> out;
    for (auto [value, count] : runs) out.insert(out.end(), static_cast<size_t>(count), value);
    return out;
}

TEST_F(Vouchers, TheFirstVoucherOfAYearStartsAtPageOneTwentyFourRowsAPage) {
    addRows('i', days("100/01", 30));
    print(Report::CashIncome, "100/01/01", "100/01/31");
    EXPECT_TRUE(m_dialogs.messages().empty()) << texts().front();
    ASSERT_EQ(m_printer->shown.size(), 1u);
    EXPECT_EQ(m_printer->shown[0].layout, "icashrpt_m.rpt.json");
    // The highest page used before the range; with nothing stamped it is 0 and the numbering
    // starts at 1.
    EXPECT_EQ(m_printer->shown[0].maxpg, 0);
    EXPECT_EQ(m_printer->shown[0].cnt, 0);
    EXPECT_EQ(m_printer->shown[0].pages, 2u);
    EXPECT_EQ(m_printer->shown[0].rows, 30u);  // the ledger restricted to the range
    // In date order: the rows were added in day order 1..28, then days 1 and 2 again.
    std::map<std::string, int> perPage;
    std::vector<std::pair<std::string, double>> stamped = column('i', "rptpage");
    // Sorted by date because pages are filled in date order. Days 01 and 02 occur twice, so page 1
    // takes 4 rows for them and 20 for days 03 to 22; the remaining 6 go to page 2.
    std::sort(stamped.begin(), stamped.end());
    std::vector<double> pages;
    for (const auto& [date, page] : stamped) pages.push_back(page);
    EXPECT_EQ(pages, repeated({{1, 24}, {2, 6}}));
    xbase::Workspace ws(m_engine);
    auto h = ws.use(m_data.path(), "i03");
    ASSERT_TRUE(h.isOk());
    GO_ASSERT_OK((*h)->goTop());
    EXPECT_TRUE(*(*h)->logical("rptflag"));
    // The silent pass left its empty text file.
    EXPECT_TRUE(FileSystem::real().exists(m_data.file("rptmp.txt")));
}

TEST_F(Vouchers, MarchGoesOnAfterJanuaryAndFebruaryWithoutTheReprintQuestion) {
    addRows('i', days("100/01", 72, 0));
    addRows('i', days("100/02", 72, 0));
    print(Report::CashIncome, "100/01/01", "100/02/28");
    ASSERT_EQ(m_printer->shown.size(), 1u);
    const std::vector<double> first = numbers('i', "rptpage");
    // 144 rows at 24 to a page fill exactly 6 pages, so the next voucher has to begin on a new
    // one.
    EXPECT_EQ(*std::max_element(first.begin(), first.end()), 6);
    addRows('i', days("100/03", 5));
    print(Report::CashIncome, "100/03/01", "100/03/31");
    // Earlier stamped rows of the year are no reason to ask; only the range itself and what
    // follows it are.
    EXPECT_TRUE(m_dialogs.messages().empty()) << texts().front();
    ASSERT_EQ(m_printer->shown.size(), 2u);
    EXPECT_EQ(m_printer->shown[1].maxpg, 6);
    const std::vector<double> pages = numbers('i', "rptpage");
    // The March rows were appended last, so they are the last five records.
    EXPECT_EQ(std::vector<double>(pages.end() - 5, pages.end()), repeated({{7, 5}}));
}

TEST_F(Vouchers, TheSameRangeTwiceAsksWithTheNextPageAndNoLeavesEveryRow) {
    addRows('i', days("100/01", 10, 3));
    addRows('i', days("100/02", 4));
    print(Report::CashIncome, "100/02/01", "100/02/28");
    ASSERT_TRUE(m_dialogs.messages().empty());
    // January already ends at page 3, so February starts at 4.
    EXPECT_EQ(numbers('i', "rptpage"), repeated({{3, 10}, {4, 4}}));

    // The answer is queued first because the question is asked during the press.
    m_dialogs.answerNext(ui::Answer::No);
    print(Report::CashIncome, "100/02/01", "100/02/28");
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
    const ui::Message asked = m_dialogs.messages()[0];
    // The offered page is again 4: numbering restarts after the last page before the range, not
    // after the range's own old stamps.
    EXPECT_EQ(asked.text,
              "部分資料已列印過,請確認日期是否正確?\r\r日期[ 100/02/01 ]到[ 100/02/28 ]\r\r"
              "列印傳票將重第[ 4 ]頁開始\r\r您確定要列印[ 現金收入傳票 ]嗎?");
    EXPECT_EQ(asked.caption, "警告");
    EXPECT_EQ(asked.defaultButton, ui::Answer::No);
    EXPECT_EQ(asked.icon, ui::Icon::Exclamation);
    EXPECT_EQ(m_cnt, 4);  // set right after counting the stamped rows of the range
    // Still the first run alone: after No the printer is not called.
    EXPECT_EQ(m_printer->shown.size(), 1u);

    m_dialogs.answerNext(ui::Answer::Yes);
    print(Report::CashIncome, "100/02/01", "100/02/28");
    EXPECT_EQ(m_printer->shown.size(), 2u);
    // A reprint over the same rows gives them the same page and does not count on to 5.
    EXPECT_EQ(numbers('i', "rptpage"), repeated({{3, 10}, {4, 4}}));
}

TEST_F(Vouchers, AClosedPreviewStampsNothing) {
    addRows('i', days("100/01", 30));
    addRows('o', days("100/01", 8));
    // The printer exists only after opening, and its outcome has to be set before the first press.
    open();
    m_printer->outcome = report::PrintOutcome::Closed;
    for (Report r : {Report::CashIncome, Report::CashOutlay, Report::NewCashOutlay})
        print(r, "100/01/01", "100/01/31");
    // Each of the three reports was shown, so the missing stamps come from the closing and not
    // from a report that did not run.
    EXPECT_EQ(m_printer->shown.size(), 3u);
    EXPECT_EQ(numbers('i', "rptpage"), repeated({{0, 30}}));
    EXPECT_EQ(numbers('o', "rptpage"), repeated({{0, 8}}));
    EXPECT_EQ(numbers('o', "nrptpage"), repeated({{0, 8}}));
    // Saving as PDF counts as printing.
    m_printer->outcome = report::PrintOutcome::SavedPdf;
    print(Report::CashOutlay, "100/01/01", "100/01/31");
    // The closed runs used up no page, so the eight rows begin at 1.
    EXPECT_EQ(numbers('o', "rptpage"), repeated({{1, 8}}));
}

TEST_F(Vouchers, LaterStampedRowsOfTheYearAskBeforeNumbering) {
    addRows('o', days("100/01", 3));
    // March is already on page 5 while January was not printed. Numbering January now would start
    // at 1, behind pages that are already out.
    addRows('o', days("100/03", 2, 5));
    m_dialogs.answerNext(ui::Answer::No);
    print(Report::CashOutlay, "100/01/01", "100/01/31");
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
    EXPECT_NE(m_dialogs.messages()[0].text.find("列印傳票將重第[ 1 ]頁開始"), std::string::npos);
    EXPECT_NE(m_dialogs.messages()[0].text.find("[ 現金支出傳票 ]"), std::string::npos);
    // No row of the range itself is stamped, so it is the later rows alone that raise the
    // question.
    EXPECT_EQ(m_cnt, 0);
    EXPECT_TRUE(m_printer->shown.empty());
    EXPECT_EQ(numbers('o', "rptpage"), repeated({{0, 3}, {5, 2}}));
}

TEST_F(Vouchers, NewVouchersNumberFivePaymentsToASheetWithoutGaps) {
    // Three payments on one day and seven on the next; then five and one.
    std::vector<Row> rows;
    for (int i = 0; i < 3; ++i) rows.push_back({"100/03/01", 10.0 + i});
    // Seven payments on one day do not fit one sheet, and a sheet does not mix days: the ten
    // payments make sheets of 3, 5 and 2.
    for (int i = 0; i < 7; ++i) rows.push_back({"100/03/02", 20.0 + i});
    addRows('o', rows);
    print(Report::NewCashOutlay, "100/03/01", "100/03/02");
    ASSERT_EQ(m_printer->shown.size(), 1u);
    EXPECT_EQ(m_printer->shown[0].layout, "voucher.rpt.json");
    // The printed cursor has one row for a sheet, not one for a payment.
    EXPECT_EQ(m_printer->shown[0].rows, 3u);
    EXPECT_EQ(m_printer->shown[0].numbers.at("tout"), 0);
    // Year 100 gives the base 1000000, and the first sheet takes the number after it.
    EXPECT_EQ(numbers('o', "nrptpage"), repeated({{1000001, 3}, {1000002, 5}, {1000003, 2}}));

    std::vector<Row> more;
    for (int i = 0; i < 5; ++i) more.push_back({"100/03/05", 1});
    more.push_back({"100/03/06", 1});
    addRows('o', more);
    print(Report::NewCashOutlay, "100/03/05", "100/03/06");
    EXPECT_TRUE(m_dialogs.messages().empty()) << texts().front();
    // The payments before the range, 33 + 161 = 194, are carried in as the opening sum.
    EXPECT_EQ(m_printer->shown[1].numbers.at("tout"),
              10 + 11 + 12 + 20 + 21 + 22 + 23 + 24 + 25 + 26);
    const std::vector<double> n = numbers('o', "nrptpage");
    // The numbers go on from 1000003 without a gap: five payments fill one sheet and the next day
    // opens another.
    EXPECT_EQ(std::vector<double>(n.end() - 6, n.end()), repeated({{1000004, 5}, {1000005, 1}}));
}

TEST_F(Vouchers, VoucherSheetsOfTheProgramAndTheScreen) {
    struct Case {
        const char* name;
        std::vector<const char*> dates;
        // The last number already used; the first sheet gets the one after it. A value of -1 asks
        // for sheets without numbers, which then carry 0.
        long long last;
        std::vector<size_t> sizes;
        std::vector<long long> numbers;
    };
    const std::vector<Case> cases = {
        {"three then seven",
         {" 99/01/02", " 99/01/02", " 99/01/02", " 99/01/03", " 99/01/03", " 99/01/03", " 99/01/03",
          " 99/01/03", " 99/01/03", " 99/01/03"},
         voucherBase(" 99"),
         {3, 5, 2},
         {990001, 990002, 990003}},
        {"five then one",
         {"100/01/02", "100/01/02", "100/01/02", "100/01/02", "100/01/02", "100/01/05"},
         1000041,
         {5, 1},
         {1000042, 1000043}},
        {"unnumbered", {"100/01/02", "100/01/03"}, -1, {1, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<Payment> payments;
        for (const char* d : c.dates) payments.push_back({0, d, "s", "d", 1});
        // Splits in the order given, so the dates of each case are listed in ascending order.
        const std::vector<VoucherSheet> sheets = voucherSheets(payments, c.last);
        std::vector<size_t> sizes;
        std::vector<long long> numbers;
        for (const VoucherSheet& s : sheets) {
            sizes.push_back(s.payments.size());
            numbers.push_back(s.number);
        }
        EXPECT_EQ(sizes, c.sizes) << c.name;
        EXPECT_EQ(numbers, c.numbers) << c.name;
    }
    // The year times 10000, which leaves four digits for the sheets of a year.
    EXPECT_EQ(voucherBase("100"), 1000000);
}

TEST_F(Vouchers, TheVoucherProgramPrintsEveryPaymentOfAssociationThreeUnnumbered) {
    std::vector<Row> rows;
    for (int i = 0; i < 7; ++i) rows.push_back({"100/03/02", 20.0 + i});
    // The older payments are appended last, so the sheets of 3, 5 and 2 come out only if the
    // program orders by date.
    for (int i = 0; i < 3; ++i) rows.push_back({" 99/12/30", 10.0 + i});
    addRows('o', rows);
    LayingOutPrinter printer;
    // Takes neither a range nor a screen: the payments of both years go into one run.
    GO_ASSERT_OK(runVoucherProgram(m_engine, m_data.path(), printer, "20111201"));
    ASSERT_EQ(printer.shown.size(), 1u);
    EXPECT_EQ(printer.shown[0].layout, "voucher.rpt.json");
    // Three sheets (3, 5 and 2 payments), two to a page.
    EXPECT_EQ(printer.shown[0].rows, 3u);
    EXPECT_EQ(printer.shown[0].pages, 2u);
    // The printer reported the run as printed, and still no number is written to the ledger.
    EXPECT_EQ(numbers('o', "nrptpage"), repeated({{0, 10}}));
}

TEST_F(Vouchers, TheVoucherCursorCutsASubjectOnAWholeCharacter) {
    // 29 ASCII bytes and a Chinese character: 31 bytes, cut to the 29 that end on a character.
    const std::string subject = std::string(29, 'a') + big5("費");
    // Only one of the five places on the sheet is filled, so the other four show what an unused
    // place holds.
    VoucherSheet sheet{"100/01/02", 1000001, {{7, "100/01/02", subject, big5("影印紙"), 350}}};
    Result<xbase::Cursor> c = voucherCursor({sheet});
    ASSERT_TRUE(c.isOk());
    c->goTop();
    // The column is 30 wide. Cutting at 30 would keep the first half of the two-byte character, so
    // the cut is made at 29 and a blank fills the column.
    EXPECT_EQ(*c->text("sub1"), std::string(29, 'a') + " ");
    EXPECT_EQ(text::rtrim(*c->text("det1")), big5("影印紙"));
    EXPECT_EQ(*c->number("out1"), 350);
    // Unused places are blank text and 0, so the layout finds all its columns on a sheet that is
    // not full.
    EXPECT_EQ(text::rtrim(*c->text("sub2")), "");
    EXPECT_EQ(*c->number("out5"), 0);
    EXPECT_EQ(*c->number("nrptpage"), 1000001);
}

TEST_F(Vouchers, TheTenThousandthVoucherOfAYearIsRefused) {
    // Leaves 1009999 as the only free number of year 100; the one after it, 1010000, would run
    // into the base of year 101.
    addRows('o', {{"100/03/01", 5, 1009998}}, "nrptpage");
    // Two days need two sheets, one more than is left.
    addRows('o', {{"100/03/02", 5}, {"100/03/03", 5}});
    print(Report::NewCashOutlay, "100/03/02", "100/03/03");
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
    EXPECT_EQ(m_dialogs.messages()[0].caption, "警告");
    EXPECT_NE(m_dialogs.messages()[0].text.find("1009999"), std::string::npos);
    EXPECT_TRUE(m_printer->shown.empty());
    // Refused as a whole: the first sheet would still have had a number, but neither payment gets
    // one.
    EXPECT_EQ(numbers('o', "nrptpage"), (std::vector<double>{1009998, 0, 0}));
    EXPECT_EQ(m_screen->focus(), DateField::Start);

    // One more voucher still fits.
    print(Report::NewCashOutlay, "100/03/02", "100/03/02");
    // A single day needs one sheet, which takes the last number.
    EXPECT_EQ(numbers('o', "nrptpage"), (std::vector<double>{1009998, 1009999, 0}));
}

TEST_F(Vouchers, AnOutlayTableOfTheEarlierLayoutGetsNoVoucherNumbers) {
    // o03 replaced by a table of the earlier layout (no nrptpage), with one payment.
    m_data.removeTable("o03");
    // Takes the fields of the earlier layout and gives the table a tag on the date.
    xbase::TableSpec old;
    old.fields = data::findLayout("o03_old")->fields;
    old.tags = {{"date", "date", "", false, false}};
    GO_ASSERT_OK(m_engine.create(m_data.path(), "o03", old));
    addRows('o', {{"100/03/02", 5}});
    print(Report::NewCashOutlay, "100/03/01", "100/03/31");
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
    // The message names the missing field, and the report stops before anything is shown.
    EXPECT_NE(m_dialogs.messages()[0].text.find("nrptpage"), std::string::npos);
    EXPECT_TRUE(m_printer->shown.empty());
    // The cash outlay voucher still prints from it.
    print(Report::CashOutlay, "100/03/01", "100/03/31");
    // This voucher stamps rptpage, which the earlier layout has, so it is not affected.
    EXPECT_EQ(numbers('o', "rptpage"), (std::vector<double>{1}));
}

TEST_F(Vouchers, TheNewVoucherRefusesDatesBeforeItsFirstDay) {
    // A two-digit year is stored with a leading blank, and the same form is typed into the
    // entries. The date is the last one before the limit.
    addRows('o', {{" 94/07/31", 5}});
    print(Report::NewCashOutlay, " 94/07/31", " 94/07/31");
    ASSERT_EQ(
        texts(),
        (std::vector<std::string>{"[  94/07/31 ] 日期小於 [ 94/08/01 ] 無法執行，請重新輸入"}));
    EXPECT_EQ(m_screen->focus(), DateField::Start);
    EXPECT_TRUE(m_printer->shown.empty());
}

TEST_F(Vouchers, RangeRules) {
    addRows('i', {{"100/03/05", 1}, {"100/03/06", 2}, {"100/12/31", 3}, {"101/01/02", 4}});
    struct Case {
        const char* name;
        std::string start, end;
        std::vector<double> pages;  // the rows' pages afterwards
    };
    // Each case on a fresh copy of the four rows.
    const std::vector<Case> cases = {
        {"start blank: one day", "   /  /  ", "100/03/05", {1, 0, 0, 0}},
        {"end blank: one day", "100/03/06", "   /  /  ", {0, 1, 0, 0}},
        {"swapped", "100/03/31", "100/03/01", {1, 1, 0, 0}},
        {"over two years: the start's year", "100/12/01", "101/01/31", {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        {
            // The block closes this workspace before the screen of the case is opened.
            xbase::Workspace ws(m_engine);
            auto h = ws.use(m_data.path(), "i03");
            ASSERT_TRUE(h.isOk());
            for (Status s = (*h)->goTop(); s && !(*h)->eof(); s = (*h)->skip(1))
                GO_ASSERT_OK((*h)->putNumber("rptpage", 0));
        }
        // Cleared for each case, so the check after the loop sees the messages of the last case
        // only.
        m_dialogs.clear();
        // A new screen starts with empty entries and does not keep the dates of the case before.
        m_screen.reset();
        print(Report::CashIncome, c.start, c.end);
        EXPECT_EQ(numbers('i', "rptpage"), c.pages) << c.name;
    }
    // The range over two years was warned about as the end date was left.
    EXPECT_EQ(texts(), (std::vector<std::string>{"年度輸入錯誤 ( 跨年度 )，請重新輸入"}));
}

TEST_F(Vouchers, BothDatesBlankDoNothingAndAnEmptyRangeAsks) {
    IoReportScreen& s = open();
    s.press(Report::CashIncome);
    EXPECT_EQ(s.focus(), DateField::Start);
    EXPECT_TRUE(m_dialogs.messages().empty());
    // The count was not touched: with both dates blank the press ends before any row is looked at.
    EXPECT_EQ(m_cnt, -1);

    // Yes means going on with other dates: the screen stays open with the focus on the start.
    m_dialogs.answerNext(ui::Answer::Yes);
    print(Report::CashOutlay, "100/01/01", "100/01/31");
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
    EXPECT_EQ(m_dialogs.messages()[0],
              (ui::Message{"＊＊　查無相關收款資料,是否繼續?　＊＊", "找不到記錄",
                           ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::Yes}));
    EXPECT_EQ(s.focus(), DateField::Start);
    EXPECT_FALSE(s.closeRequested());

    // No asks the screen to close; the same question serves the new voucher as well.
    m_dialogs.answerNext(ui::Answer::No);
    print(Report::NewCashOutlay, "100/01/01", "100/01/31");
    EXPECT_TRUE(s.closeRequested());
    EXPECT_TRUE(m_printer->shown.empty());
}

TEST_F(Vouchers, AnInvalidDateIsRefusedAndCleared) {
    IoReportScreen& s = open();
    s.edit(DateField::Start, "100/02/30");
    // False means the entry was refused. Its text is then put back to the blank date, so that the
    // wrong one cannot be used by a press.
    EXPECT_FALSE(s.leave(DateField::Start));
    EXPECT_EQ(texts(), (std::vector<std::string>{"[ 100/02/30 ]日期錯誤，請重新輸入"}));
    EXPECT_EQ(s.text(DateField::Start), "   /  /  ");
    // A date without its year is refused, and so is one with a month and day of a single digit;
    // the parts have to be written in full.
    s.edit(DateField::End, "   /03/01");
    EXPECT_FALSE(s.leave(DateField::End));
    s.edit(DateField::End, "100/3/1  ");
    EXPECT_FALSE(s.leave(DateField::End));
    s.edit(DateField::End, "100/03/01");
    EXPECT_TRUE(s.leave(DateField::End));
}

TEST_F(Vouchers, KindFourPrintsTheInsuranceVoucherWithItsOpeningSums) {
    setKind("04");
    {
        xbase::Workspace ws(m_engine);
        auto h = ws.use(m_data.path(), "i03");
        ASSERT_TRUE(h.isOk());
        // Two January receipts before the printed range; they are not on the voucher themselves
        // but make up its opening sums.
        for (const auto& [date, premium] : {std::pair{"100/01/05", 700}, {"100/01/06", 800}}) {
            GO_ASSERT_OK((*h)->appendBlank());
            GO_ASSERT_OK((*h)->putText("date", date));
            GO_ASSERT_OK((*h)->putNumber("in8", premium));
            GO_ASSERT_OK((*h)->putNumber("in11", 50));
        }
    }
    addRows('i', days("100/02", 2));
    print(Report::CashIncome, "100/02/01", "100/02/28");
    ASSERT_EQ(m_printer->shown.size(), 1u);
    EXPECT_EQ(m_printer->shown[0].layout, "icashrpt1.rpt.json");
    // 700 + 800 from in8; the line below adds 50 twice from in11.
    EXPECT_EQ(m_printer->shown[0].numbers.at("tin8"), 1500);
    EXPECT_EQ(m_printer->shown[0].numbers.at("totin11"), 100);
    // Absent and not 0: this voucher does not carry the sum that belongs to another form.
    EXPECT_EQ(m_printer->shown[0].numbers.count("tin2"), 0u);
    EXPECT_EQ(m_printer->shown[0].numbers.at("cashpgno"), 24);

    setKind("02");
    // The kind has changed, so a new screen is opened by the next print.
    m_screen.reset();
    // The first run stamped February, so printing the range again asks and needs a Yes.
    m_dialogs.answerNext(ui::Answer::Yes);
    print(Report::CashIncome, "100/02/01", "100/02/28");
    // The first entry again, because the new screen came with a new printer.
    EXPECT_EQ(m_printer->shown[0].layout, "icashrpt_m.rpt.json");
    EXPECT_EQ(m_printer->shown[0].numbers.count("tin8"), 0u);
}

TEST_F(Vouchers, APluggedReportGetsTheRangeInOrder) {
    IoReportScreen& s = open();
    // Empty until the report is called, so it also shows that the press reached it.
    std::optional<ReportRange> seen;
    s.setReport(Report::Journal, [&seen](ReportRun& run) {
        seen = run.range();
        // Makes the screen ask its question about an empty range, which the No queued below
        // answers.
        run.noRows();
    });
    m_dialogs.answerNext(ui::Answer::No);
    print(Report::Journal, "100/01/31", "100/01/01");
    ASSERT_TRUE(seen.has_value());
    // The dates were typed in reverse; the report receives them in order, together with the year
    // they fall in.
    EXPECT_EQ(seen->start, "100/01/01");
    EXPECT_EQ(seen->end, "100/01/31");
    EXPECT_EQ(seen->year, "100");
    EXPECT_TRUE(s.closeRequested());
}

}  // namespace
}  // namespace go::ledger_reports
