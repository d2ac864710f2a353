// The reports over the tables of a data directory: what is read, printed and written back.
#include <gtest/gtest.h>

#include "ledger_reports/classified_run.h"
#include "ledger_reports/statement_screen.h"
#include "platform/text/big5_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/big5.h"
#include "tests/support/data_directory.h"
#include "tests/support/status_assert.h"

namespace go::ledger_reports {
namespace {

using testing_support::big5;

// Prints nothing: records what it was given and answers as the user closed the preview.
class RecordingPrinter final : public LedgerPrinter {
public:
    explicit RecordingPrinter(bool wentOut) : m_wentOut(wentOut) {}
    // The layouts pile up over the calls while the row count is overwritten, so `rows` tells about
    // the last job only. The answer is the scripted one, whatever the job holds.
    Result<bool> print(const LedgerPrintJob& job) override {
        layouts.push_back(job.layout);
        rows = job.rows->rowCount();
        return m_wentOut;
    }
    std::vector<std::string> layouts;
    size_t rows = 0;

private:
    bool m_wentOut;
};

// Gives each test its own data directory and an engine over the real file system; the helpers
// write and read the tables through short-lived workspaces of their own.
class LedgerTablesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(data.ok()) << data.message(); }

    // Values are given as text for number fields too, such as "1000" for in1. Fields that a row
    // does not name stay blank, which is how a test writes a receipt that has no page yet.
    void append(const char* table,
                const std::vector<std::vector<std::pair<const char*, std::string>>>& rows) {
        xbase::Workspace w(engine);
        Result<xbase::Handle*> h = w.use(data.path(), table);
        GO_ASSERT_OK(h.status());
        for (const auto& row : rows) {
            GO_ASSERT_OK((*h)->appendBlank());
            for (const auto& [field, value] : row) GO_ASSERT_OK((*h)->putString(field, value));
        }
    }
    // The value of `field` in every row of `table`, in record order.
    std::vector<std::string> column(const char* table, const char* field) {
        // Reads the field as trimmed text and not as a number, so a page that was not written
        // shows as "" and can be told from a written 0.
        std::vector<std::string> out;
        xbase::Workspace w(engine);
        Result<xbase::Handle*> h = w.use(data.path(), table);
        EXPECT_TRUE(h.isOk());
        if (!h) return out;
        // Stops at the end of the table or at the first failing move; a row that could not be
        // reached makes the list shorter and so fails the caller's comparison.
        for (Status s = (*h)->goTop(); s && !(*h)->eof(); s = (*h)->skip())
            out.push_back(text::trim(*(*h)->text(field)));
        return out;
    }

    // Declared before the engine, so the engine is destroyed first and the directory outlives it.
    testing_support::DataDirectory data;
    xbase::Engine engine{FileSystem::real()};
};

// One March row and one earlier, already numbered row in each ledger: the earlier one supplies the
// page to go on from and must itself stay as it was.
TEST_F(LedgerTablesTest, ClassifiedReportsStampOnlyWhatWentOut) {
    append("i03", {{{"date", "100/03/05"}, {"ino", "0000000001"}, {"in1", "1000"}, {"in3", "2000"}},
                   {{"date", "100/02/05"}, {"ino", "0000000002"}, {"in3", "5"}, {"kpage3", "7"}}});
    append("o03", {{{"date", "100/03/05"}, {"subject", big5("郵電費")}, {"out", "30"}},
                   {{"date", "100/01/05"}, {"subject", big5("郵電費")}, {"out", "9"}, {"kindpage", "2"}}});
    const LedgerRange march{"100/03/01", "100/03/31"};
    xbase::Workspace ws(engine);
    // Closed previews run before the printed ones, while the March rows are still blank, so that a
    // stamp written by mistake would show.
    for (LedgerReportKind kind : {LedgerReportKind::IncomeByKind, LedgerReportKind::OutlayBySubject}) {
        RecordingPrinter closed(false);
        Result<LedgerPrintOutcome> shown = printLedgerReport(kind, ws, data.path(), "03", march, closed);
        GO_ASSERT_OK(shown.status());
        EXPECT_EQ(*shown, LedgerPrintOutcome::Closed);
        EXPECT_EQ(closed.layouts, std::vector<std::string>{layoutOf(kind)});
        // The report works in the caller's workspace and has to leave no table open there, whether
        // or not it went out.
        EXPECT_TRUE(ws.aliases().empty());
    }
    // The same values as were appended: the closed runs changed neither ledger.
    EXPECT_EQ(column("i03", "kpage1"), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(column("i03", "kpage3"), (std::vector<std::string>{"", "7"}));
    EXPECT_EQ(column("o03", "kindpage"), (std::vector<std::string>{"", "2"}));

    RecordingPrinter printed(true);
    Result<LedgerPrintOutcome> income =
        printLedgerReport(LedgerReportKind::IncomeByKind, ws, data.path(), "03", march, printed);
    GO_ASSERT_OK(income.status());
    EXPECT_EQ(*income, LedgerPrintOutcome::WentOut);
    // One receipt makes two rows, since it has an amount under two kinds: 1000 in in1 and 2000 in
    // in3.
    EXPECT_EQ(printed.rows, 2u);
    Result<LedgerPrintOutcome> outlay =
        printLedgerReport(LedgerReportKind::OutlayBySubject, ws, data.path(), "03", march, printed);
    GO_ASSERT_OK(outlay.status());
    // Each kind counts its own pages. Kind 1 has no earlier page and starts at 1; kind 3 goes on
    // from the February page 7 and gets 8.
    EXPECT_EQ(column("i03", "kpage1"), (std::vector<std::string>{"1", ""}));
    EXPECT_EQ(column("i03", "kpage3"), (std::vector<std::string>{"8", "7"}));
    // The subject's January page was 2, so the March payment gets 3.
    EXPECT_EQ(column("o03", "kindpage"), (std::vector<std::string>{"3", "2"}));
}

// Covers the outcomes that write nothing: a range without rows, a journal that went out, and an
// association whose tables cannot be opened.
TEST_F(LedgerTablesTest, JournalWritesNothingAndAnEmptyRangeIsReported) {
    append("i03", {{{"date", "100/03/05"}, {"ino", "0000000001"}, {"in1", "1000"}}});
    xbase::Workspace ws(engine);
    RecordingPrinter printer(true);
    // Only i03 has a row, so the outlay report finds nothing and returns before the printer is
    // called.
    Result<LedgerPrintOutcome> empty = printLedgerReport(
        LedgerReportKind::OutlayBySubject, ws, data.path(), "03", {"100/03/01", "100/03/31"}, printer);
    GO_ASSERT_OK(empty.status());
    EXPECT_EQ(*empty, LedgerPrintOutcome::NoRows);
    EXPECT_TRUE(printer.layouts.empty());
    Result<LedgerPrintOutcome> journal = printLedgerReport(
        LedgerReportKind::Journal, ws, data.path(), "03", {"100/03/01", "100/03/31"}, printer);
    GO_ASSERT_OK(journal.status());
    EXPECT_EQ(*journal, LedgerPrintOutcome::WentOut);
    // The printer answered that the journal went out, yet the receipt has no page: this report
    // stamps nothing.
    EXPECT_EQ(column("i03", "kpage1"), (std::vector<std::string>{""}));
    // An association without tables is an error, not a crash.
    Result<LedgerPrintOutcome> missing = printLedgerReport(
        LedgerReportKind::Journal, ws, data.path(), "77", {"100/03/01", "100/03/31"}, printer);
    EXPECT_FALSE(missing.isOk());
}

// Adds the statement screen over the same tables, with scripted answers and the recording printer
// behind it. A test fills the tables, calls open and then works the screen through its controller,
// without widgets.
class StatementScreenTest : public LedgerTablesTest {
protected:
    // The raw pointer is taken before the move, because `p` is empty afterwards and the test still
    // needs to see what was printed.
    void open(bool wentOut = true) {
        auto p = std::make_unique<RecordingPrinter>(wentOut);
        printer = p.get();
        Result<std::shared_ptr<StatementParts>> opened =
            openStatementScreen(engine, data.path(), dialogs, std::move(p));
        GO_ASSERT_OK(opened.status());
        parts = *opened;
    }
    // Valid only after open has succeeded; until then `parts` is null.
    StatementScreen& screen() { return *parts->screen; }
    ui::ScriptedDialogs dialogs;
    // Not owned here: the printer was handed over when the screen was opened.
    RecordingPrinter* printer = nullptr;
    std::shared_ptr<StatementParts> parts;
};

TEST_F(StatementScreenTest, PrintsTheMonthFromTheTablesOfAssociation03) {
    append("i03", {{{"date", "100/03/05"}, {"ino", "0000000001"}, {"in3", "3500"}}});
    append("o03", {{{"date", "100/03/06"}, {"subject", big5("郵電費")}, {"out", "800"}}});
    // The subject table's 40-byte name meets the outlay's 60-byte subject.
    append("subject", {{{"subject", big5("郵電費")}, {"year", "100"}, {"budget", "1200"}}});
    open();
    screen().edit(StatementScreen::Field::Year, "100");
    // A month typed as one digit has to find rows dated 100/03.
    screen().edit(StatementScreen::Field::Month, "3");
    screen().confirm();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(printer->layouts, std::vector<std::string>{"year_iorpt"});
    EXPECT_TRUE(screen().closed());
    ASSERT_NE(screen().statement(), nullptr);
    // Receipts less payments: 3,500 - 800 = 2,700, kept as text with the thousands separator.
    EXPECT_EQ(screen().statement()->remain, "2,700");
    const xbase::Cursor& rptsear = screen().statement()->rptsear;
    ASSERT_EQ(rptsear.rowCount(), 1u);
    // The 800 reaches the subject's line only if the names match in spite of their different
    // padding.
    EXPECT_EQ(rptsear.cell(0, 2)->number, 800);
}

TEST_F(StatementScreenTest, BlankFieldsDoNothingAndAMonthWithoutOutlayAsks) {
    append("i03", {{{"date", "100/03/05"}, {"ino", "0000000001"}, {"in3", "3500"}}});
    open();
    // With both fields blank, confirming neither asks nor closes.
    screen().confirm();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FALSE(screen().closed());

    screen().edit(StatementScreen::Field::Year, "100");
    screen().edit(StatementScreen::Field::Month, "03");
    // Queued before confirming, since the question is asked and answered inside that call.
    dialogs.answerNext(ui::Answer::Yes);
    screen().confirm();
    const ui::Message asked{StatementScreen::kNoOutlay, "找不到記錄", ui::Icon::Question,
                            ui::Buttons::YesNo, ui::Answer::Yes};
    // Comparing the whole list also shows that the first, blank confirm left no message.
    EXPECT_EQ(dialogs.messages(), std::vector<ui::Message>{asked});
    EXPECT_FALSE(screen().closed());
    EXPECT_EQ(screen().focus(), StatementScreen::Field::Year);
    EXPECT_TRUE(printer->layouts.empty());

    // The fields are not typed again. Blank ones would make confirm do nothing, so the screen
    // closing on No shows that year and month survived the Yes.
    dialogs.answerNext(ui::Answer::No);
    screen().confirm();
    EXPECT_TRUE(screen().closed());
    EXPECT_TRUE(printer->layouts.empty());
}

}  // namespace
}  // namespace go::ledger_reports
