// The journal and the classified reports from the report screen's buttons, over the tables of a
// data directory and the installed layouts: what is printed, on which pages, and what is stamped.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "ledger_reports/classified_run.h"
#include "ledger_reports/statement_screen.h"
#include "platform/report_writer/report_run.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/big5.h"
#include "tests/support/data_directory.h"
#include "tests/support/status_assert.h"

namespace go::ledger_reports {
namespace {

using testing_support::big5;
using Fields = std::vector<std::pair<const char*, std::string>>;

// Lays each report out with its installed layout and answers as the user did; keeps, for every
// page, the texts printed on it (UTF-8, blanks trimmed).
class PagePrinter final : public ReportPrinter {
public:
    // A layout that fails returns before anything is recorded, so an empty `layouts` proves that
    // no report was laid out.
    Result<report::PrintResult> print(const report::RunInput& in, const std::string&) override {
        Result<report::Document> doc = report::layOutFile(in);
        if (!doc) return doc.status();
        // The directory is cut off because the data directory's path differs from the bare file
        // name the tests compare with.
        layouts.push_back(in.layoutPath.substr(in.layoutPath.find_last_of('/') + 1));
        // Pages belong to the latest print alone, while `layouts` grows with each one and so also
        // counts the prints.
        pages.clear();
        for (const report::Page& p : doc->pages) {
            std::vector<std::string> texts;
            for (const report::PageItem& item : p.items)
                for (const std::string& line : item.lines)
                    texts.push_back(text::decodeToUtf8(text::trim(line)));
            pages.push_back(std::move(texts));
        }
        // Left as it was when the report passes no "cnt"; the starting -1 therefore means none was
        // ever passed.
        if (const report::Value* v = in.values->find("cnt")) cnt = v->asNumber();
        report::PrintResult r;
        r.outcome = outcome;
        return r;
    }
    // How often `text` stands on each page.
    std::vector<int> countOnPages(const std::string& text) const {
        // Compares whole printed lines, not parts of them: a total of 27,000 does not count as a
        // "7,000" or a "1,000".
        std::vector<int> out;
        for (const auto& page : pages)
            out.push_back(int(std::count(page.begin(), page.end(), text)));
        return out;
    }
    bool onPage(size_t page, const std::string& text) const {
        // at() throws for a page that was not printed, so tests assert the page count or know it
        // first.
        return std::count(pages.at(page).begin(), pages.at(page).end(), text) > 0;
    }

    // What the user is taken to have done with the preview; set it before pressing a button, since
    // it decides whether pages are stamped.
    report::PrintOutcome outcome = report::PrintOutcome::Printed;
    std::vector<std::string> layouts;
    std::vector<std::vector<std::string>> pages;
    double cnt = -1;
};

// Opens the report screen over a fresh data directory with a fixed clock, scripted answers and a
// recording printer. A test appends ledger rows, presses a report button through print(), then
// looks at the pages the printer kept and at the columns of the tables.
class ClassifiedPrint : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.ok()) << data.message();
        auto p = std::make_unique<PagePrinter>();
        // The screen takes ownership of the printer below; this plain pointer is kept to read the
        // results and is valid while the screen holds the printer.
        printer = p.get();
        Result<std::shared_ptr<IoReportScreen>> opened =
            openIoReportScreen(engine, data.path(), clock, dialogs, std::move(p), cnt);
        GO_ASSERT_OK(opened.status());
        screen = *opened;
    }
    void append(const char* table, const std::vector<Fields>& rows) {
        // The workspace lives for this one call, so rows are added apart from whatever the screen
        // has open.
        xbase::Workspace w(engine);
        Result<xbase::Handle*> h = w.use(data.path(), table);
        GO_ASSERT_OK(h.status());
        for (const Fields& row : rows) {
            GO_ASSERT_OK((*h)->appendBlank());
            // Fields not named stay blank, which is how an unstamped page column starts out.
            for (const auto& [field, value] : row) GO_ASSERT_OK((*h)->putString(field, value));
        }
    }
    // The value of `field` in every row of `table`, in record order, blanks trimmed.
    std::vector<std::string> column(const char* table, const char* field) {
        std::vector<std::string> out;
        xbase::Workspace w(engine);
        Result<xbase::Handle*> h = w.use(data.path(), table);
        EXPECT_TRUE(h.isOk());
        if (!h) return out;
        // Ends at the end of the table or at the first failing step, so after an error the list is
        // shorter, and a comparison with a full list fails.
        for (Status s = (*h)->goTop(); s && !(*h)->eof(); s = (*h)->skip())
            out.push_back(text::trim(*(*h)->text(field)));
        return out;
    }
    // Both dates are entered anew each time, so a range from an earlier print does not carry over.
    void print(Report r, const char* start, const char* end) {
        screen->edit(DateField::Start, start);
        screen->edit(DateField::End, end);
        screen->press(r);
    }

    // Members are destroyed in reverse order, so `screen`, declared last, lets go before the
    // dialogs, clock, engine and directory it was opened with.
    testing_support::DataDirectory data;
    xbase::Engine engine{FileSystem::real()};
    data::FixedClock clock{{2025, 6, 30}};
    ui::ScriptedDialogs dialogs;
    // Handed to the screen when it is opened and updated by it; the journal test reads the row
    // count here.
    double cnt = 0;
    PagePrinter* printer = nullptr;
    std::shared_ptr<IoReportScreen> screen;
};

// A page takes 26 lines, so 27 receipts need two pages for each of the two kinds. The entrance
// fees get pages 1 and 2; the annual fees go on after the stored 7 with pages 8 and 9.
TEST_F(ClassifiedPrint, IncomeByKindPrintsAndStampsEachKindsPagesAlike) {
    // 27 entrance fees in March, each with an annual fee; annual fees printed up to page 7 before.
    std::vector<Fields> rows;
    for (int i = 1; i <= 27; ++i)
        rows.push_back({{"date", "100/03/05"},
                        {"ino", std::to_string(1000000000 + i)},
                        {"in1", "1000"},
                        {"in3", "2000"},
                        {"company", big5("藥局")}});
    // Dated before the printed range, so it is not listed; it supplies the last annual-fee page.
    // Being stored last, it is the final entry of every column compared below.
    rows.push_back({{"date", "100/02/05"}, {"ino", "0900000000"}, {"in3", "5"}, {"kpage3", "7"}});
    append("i03", rows);

    // A preview closed without printing must leave both page columns untouched, otherwise the
    // second print would start from the wrong page.
    printer->outcome = report::PrintOutcome::Closed;
    print(Report::IncomeByKind, "100/03/01", "100/03/31");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(printer->layouts, std::vector<std::string>{"ikindrpt.rpt.json"});
    std::vector<std::string> unstamped(28, "");
    unstamped.back() = "7";
    EXPECT_EQ(column("i03", "kpage3"), unstamped);
    EXPECT_EQ(column("i03", "kpage1"), std::vector<std::string>(28, ""));

    printer->outcome = report::PrintOutcome::Printed;
    print(Report::IncomeByKind, "100/03/01", "100/03/31");
    // Each kind starts a page; the pages printed are the pages stamped.
    ASSERT_EQ(printer->pages.size(), 4u);
    // 26 and 1 entrance fees on the first two pages, and none of them on the annual-fee pages.
    EXPECT_EQ(printer->countOnPages("1,000"), (std::vector<int>{26, 1, 0, 0}));
    EXPECT_EQ(printer->countOnPages("2,000"), (std::vector<int>{0, 0, 26, 1}));
    EXPECT_TRUE(printer->onPage(0, "第 1 頁"));
    EXPECT_TRUE(printer->onPage(1, "第 2 頁"));
    EXPECT_TRUE(printer->onPage(2, "第 8 頁"));
    EXPECT_TRUE(printer->onPage(3, "第 9 頁"));
    EXPECT_TRUE(printer->onPage(3, "承前頁"));  // the kind's header again on its second page
    // Expected per record: 26 receipts on page 1, the 27th on page 2, and the February row still
    // blank because it has no entrance fee and was not printed.
    std::vector<std::string> entrance(26, "1");
    entrance.push_back("2");
    entrance.push_back("");
    EXPECT_EQ(column("i03", "kpage1"), entrance);
    std::vector<std::string> annual(26, "8");
    // The 27th receipt is on the second annual-fee page, 8 + 1; the February row keeps its own 7.
    annual.push_back("9");
    annual.push_back("7");
    EXPECT_EQ(column("i03", "kpage3"), annual);
}

// The 26 payments of 郵電費 exactly fill one page, so 雜支 starting on a second sheet comes from the
// change of subject. Its number is 4, one after the 3 stored in January, not 2.
TEST_F(ClassifiedPrint, OutlayBySubjectRestartsPagesPerSubjectAndStampsOnlyWhenPrinted) {
    std::vector<Fields> rows;
    for (int i = 0; i < 26; ++i)
        rows.push_back({{"date", "100/03/10"}, {"subject", big5("郵電費")}, {"out", "10"}});
    rows.push_back({{"date", "100/03/11"}, {"subject", big5("雜支")}, {"out", "5"}});
    rows.push_back(
        {{"date", "100/01/11"}, {"subject", big5("雜支")}, {"out", "7"}, {"kindpage", "3"}});
    append("o03", rows);

    printer->outcome = report::PrintOutcome::Closed;
    print(Report::OutlayBySubject, "100/03/01", "100/03/31");
    std::vector<std::string> before(28, "");
    before.back() = "3";
    EXPECT_EQ(column("o03", "kindpage"), before);

    // Saving as PDF counts as having gone out, so this outcome stamps like a print does.
    printer->outcome = report::PrintOutcome::SavedPdf;
    print(Report::OutlayBySubject, "100/03/01", "100/03/31");
    ASSERT_EQ(printer->pages.size(), 2u);
    EXPECT_TRUE(printer->onPage(0, "郵電費"));
    EXPECT_TRUE(printer->onPage(0, "第 1 頁"));
    EXPECT_TRUE(printer->onPage(1, "雜支"));
    EXPECT_TRUE(printer->onPage(1, "第 4 頁"));
    // 26 payments on page 1, the March 雜支 on page 4, and January's earlier stamp of 3 left alone.
    std::vector<std::string> after(26, "1");
    after.push_back("4");
    after.push_back("3");
    EXPECT_EQ(column("o03", "kindpage"), after);
}

TEST_F(ClassifiedPrint, JournalPrintsBothLedgersWritesNothingAndAnEmptyRangeAsks) {
    append("i03", {{{"date", "100/03/05"},
                    {"ino", "0000000001"},
                    {"in1", "1000"},
                    {"company", big5("藥局甲")}}});
    append("o03", {{{"date", "100/03/05"}, {"subject", big5("郵電費")}, {"out", "300"}}});
    // The end date is left empty, and the rows of the start day are still printed.
    print(Report::Journal, "100/03/05", "");
    EXPECT_EQ(printer->layouts, std::vector<std::string>{"dayrpt_m.rpt.json"});
    // One receipt and one payment. The count has to reach both the caller's variable and the
    // values handed to the layout.
    EXPECT_EQ(cnt, 2);
    EXPECT_EQ(printer->cnt, 2);
    ASSERT_EQ(printer->pages.size(), 1u);
    EXPECT_TRUE(printer->onPage(0, "藥局甲"));
    EXPECT_TRUE(printer->onPage(0, "郵電費"));
    EXPECT_EQ(column("i03", "kpage1"), std::vector<std::string>{""});

    // The answer is queued first because the question is asked, and answered, inside print().
    dialogs.answerNext(ui::Answer::Yes);
    print(Report::OutlayBySubject, "100/04/01", "100/04/30");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].caption, "找不到記錄");
    // Still the journal's single entry: with nothing in the range, the printer is not called.
    EXPECT_EQ(printer->layouts.size(), 1u);
    // Answering Yes puts the user back on the start date to enter another range.
    EXPECT_EQ(screen->focus(), DateField::Start);
}

TEST_F(ClassifiedPrint, AMissingLayoutIsAStopBoxAndStampsNothing) {
    append("i03", {{{"date", "100/03/05"}, {"ino", "0000000001"}, {"in1", "1000"}}});
    // Both ledgers have a row in March, so none of the three reports can stop early at the
    // question for an empty range.
    append("o03", {{{"date", "100/03/05"}, {"subject", big5("郵電費")}, {"out", "300"}}});
    const std::pair<Report, const char*> cases[] = {{Report::Journal, "dayrpt_m"},
                                                    {Report::IncomeByKind, "ikindrpt"},
                                                    {Report::OutlayBySubject, "okindrpt"}};
    for (const auto& [report, layout] : cases) {
        SCOPED_TRACE(layout);
        // Each report must bring exactly one message of its own, so the previous one is dropped.
        dialogs.clear();
        // The layouts are looked up in the data directory, so removing the copy there is enough to
        // make one missing.
        std::filesystem::remove(data.file(std::string(layout) + ".rpt.json"));
        print(report, "100/03/01", "100/03/31");
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text,
                  "找不到報表格式檔 " + std::string(layout) + ".rpt.json");
        EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Stop);
    }
    EXPECT_TRUE(printer->layouts.empty());
    EXPECT_EQ(column("i03", "kpage1"), std::vector<std::string>{""});
    EXPECT_EQ(column("o03", "kindpage"), std::vector<std::string>{""});
}

// Adds the monthly statement screen, with a printer of its own, to the same tables. The inherited
// SetUp still opens the report screen; the statement screen waits for open(), which each test
// calls once its rows and layout files are arranged.
class StatementScreenTest : public ClassifiedPrint {
protected:
    void open() {
        auto p = std::make_unique<PagePrinter>();
        // Taken before the move for the same reason as in SetUp; `parts` keeps the screen alive.
        statementPrinter = p.get();
        Result<std::shared_ptr<StatementParts>> opened =
            openStatementScreen(engine, data.path(), clock, dialogs, std::move(p));
        GO_ASSERT_OK(opened.status());
        parts = *opened;
    }
    StatementScreen& statement() { return *parts->screen; }
    PagePrinter* statementPrinter = nullptr;
    std::shared_ptr<StatementParts> parts;
};

// Income is 1000 + 2000 = 3000 before March and 500 in March, 3500 together. Less the outlay of
// 800 that leaves 2700, and the budget of 1200 less 800 leaves 400.
TEST_F(StatementScreenTest, PrintsTheMonthFromTheTablesOfAssociation03) {
    append("i03", {{{"date", "100/01/05"}, {"ino", "0000000001"}, {"in3", "1000"}},
                   {{"date", "100/02/05"}, {"ino", "0000000002"}, {"in3", "2000"}},
                   {{"date", "100/03/05"}, {"ino", "0000000003"}, {"in3", "500"}}});
    append("o03", {{{"date", "100/03/06"}, {"subject", big5("郵電費")}, {"out", "800"}}});
    // The subject table's 40-byte name meets the outlay's 60-byte subject.
    append("subject", {{{"subject", big5("郵電費")}, {"year", "100"}, {"budget", "1200"}}});
    open();
    statement().edit(StatementScreen::Field::Year, "100");
    // Typed without a leading zero; it must still find the rows dated 100/03.
    statement().edit(StatementScreen::Field::Month, "3");
    statement().confirm();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(statementPrinter->layouts, std::vector<std::string>{"year_iorpt.rpt.json"});
    // A successful print closes the screen by itself.
    EXPECT_TRUE(statement().closed());
    ASSERT_EQ(statementPrinter->pages.size(), 1u);
    for (const char* shown : {"郵電費", "1,200", "800", "400", "3,500", "2,700", "500", "3,000"})
        EXPECT_TRUE(statementPrinter->onPage(0, shown)) << shown;
}

TEST_F(StatementScreenTest, BlankFieldsDoNothingAndAMonthWithoutOutlayAsks) {
    append("i03", {{{"date", "100/03/05"}, {"ino", "0000000001"}, {"in3", "3500"}}});
    open();
    // With year and month blank, confirming neither asks, prints nor closes.
    statement().confirm();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FALSE(statement().closed());

    statement().edit(StatementScreen::Field::Year, "100");
    statement().edit(StatementScreen::Field::Month, "03");
    dialogs.answerNext(ui::Answer::Yes);
    statement().confirm();
    // The month has income but no outlay, and that alone brings up the question.
    const ui::Message asked{StatementScreen::kNoOutlay, "找不到記錄", ui::Icon::Question,
                            ui::Buttons::YesNo, ui::Answer::Yes};
    EXPECT_EQ(dialogs.messages(), std::vector<ui::Message>{asked});
    EXPECT_FALSE(statement().closed());
    EXPECT_EQ(statement().focus(), StatementScreen::Field::Year);
    EXPECT_TRUE(statementPrinter->layouts.empty());

    // The year and month are still filled in, so confirming again asks again; No closes the screen
    // without printing.
    dialogs.answerNext(ui::Answer::No);
    statement().confirm();
    EXPECT_TRUE(statement().closed());
    EXPECT_TRUE(statementPrinter->layouts.empty());
}

TEST_F(StatementScreenTest, AMissingLayoutIsAMessageAndTheScreenStaysOpen) {
    // An outlay in the month is needed to get past the question and as far as the layout.
    append("o03", {{{"date", "100/03/06"}, {"subject", big5("郵電費")}, {"out", "800"}}});
    std::filesystem::remove(data.file("year_iorpt.rpt.json"));
    open();
    statement().edit(StatementScreen::Field::Year, "100");
    statement().edit(StatementScreen::Field::Month, "3");
    statement().confirm();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "找不到報表格式檔 year_iorpt.rpt.json");
    // Unlike a successful print, a failed one leaves the screen open with the entries made.
    EXPECT_FALSE(statement().closed());
    EXPECT_TRUE(statementPrinter->layouts.empty());
}

}  // namespace
}  // namespace go::ledger_reports
