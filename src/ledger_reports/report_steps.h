#pragma once
// The steps that every button of the report screen `ioreport_m` shares, apart from what each
// report reads and prints. A report is a function over a ReportRun; the screen makes the run
// when a button is pressed and the two date fields give a range. What a run offers:
//
//  - ReportDates: the start and end date fields: the check when the focus leaves one (an invalid
//    date is refused; an end date in another year than the start is warned about, the focus going
//    back to the start, and does not stop a print), and the range they give (both blank: none,
//    the focus goes to the start; one blank: that one day; a start later than the end: swapped).
//    The report year is the start's; rows of another year are never in the range.
//  - the no-rows question (No closes the screen, Yes puts the focus back on the start date) and
//    the reprint question of the numbered reports (the next page or number in its third line);
//  - the ledgers of the current association, opened in the screen's own workspace in the order of
//    their tag `date`, and closed when the run ends;
//  - printing through a ReportPrinter (the preview, or a scripted run's PDF), optionally after the
//    silent pass into "rptmp.txt", and then committing, in one commit and only when the user
//    printed or saved the report, the writes the layout's functions asked for (the page stamps of
//    rpt_no) together with the numbers the report assigned itself. A preview closed without
//    either leaves every row as it was.
//
// Nothing here uses Qt; the preview printer lives in the view library.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/association_selector.h"
#include "data/roc_date.h"
#include "forms/date_field.h"
#include "platform/report_writer/functions.h"
#include "platform/report_writer/print_result.h"
#include "platform/report_writer/report_run.h"
#include "platform/ui/dialogs.h"
#include "platform/xbase/workspace.h"

namespace go::ledger_reports {

// A range of dates of one ROC year, as 9-byte ROC date texts (the year right-aligned in three
// bytes, so that byte order is date order).
struct ReportRange {
    std::string start;
    std::string end;
    std::string year;  // the start's three-byte year part
    // A date of the report year from start to end.
    bool holds(std::string_view date) const;
    // A date of the report year before the start.
    bool precedes(std::string_view date) const;
    // A date of the report year after the end.
    bool follows(std::string_view date) const;
};

enum class DateField { Start, End };

// The two date fields of a report screen; texts in the field's form (eight bytes with a two-digit
// year before 2011 by the clock, nine bytes from 2011).
class ReportDates {
public:
    explicit ReportDates(const data::Clock& clock);

    forms::DateForm form() const { return m_form; }
    const std::string& text(DateField f) const { return f == DateField::Start ? m_start : m_end; }
    void edit(DateField f, std::string text);

    // The check as the focus leaves `f`. An invalid date shows "[ text ]日期錯誤，請重新輸入",
    // clears the field and returns the field (the focus stays); a valid end date whose year
    // differs from the start's shows the cross-year warning and returns Start. nullopt: the
    // focus moves on.
    std::optional<DateField> leave(DateField f, ui::Dialogs& dialogs);

    // The range of the two fields; nullopt when both are blank.
    std::optional<ReportRange> range() const;

private:
    std::string stored(DateField f) const;

    forms::DateForm m_form;
    std::string m_start;
    std::string m_end;
};

// The association's name, code and kind as the layouts read them: tst1_orvel, tst1_db, tst1_no.
void setAssociationValues(report::NamedValues& values, const data::Tst1Row& association);

// The clock's day as the layouts' date() gives it: YYYYMMDD.
std::string layoutToday(const data::Clock& clock);

// "＊＊　查無相關收款資料,是否繼續?　＊＊" (Yes/No, question icon, "找不到記錄"); true for Yes.
bool askContinueWithoutRows(ui::Dialogs& dialogs);

// The reprint question (Yes/No, exclamation icon, No the default, "警告"): some rows already
// carry a page or number; printing goes on from `next`; `title` is the report's caption
// ("現金收入傳票"). True for Yes.
bool askReprint(ui::Dialogs& dialogs, const ReportRange& range, long long next,
                std::string_view title);

// Shows a laid-out run to the user: the preview from which the user prints or saves it, or the
// PDF file of a scripted run. Returns when that is over, with the outcome and the layout's writes.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    virtual Result<report::PrintResult> print(const report::RunInput& in,
                                              const std::string& captionUtf8) = 0;
};

// Writes `writes` into the rows of `ledger` named by their record numbers, in one commit. The
// handle must have table buffering; on a failure nothing is written and the buffer is dropped.
Status commitWrites(xbase::Handle& ledger, const std::vector<report::RowWrite>& writes);

// What a run works with, given by the screen.
struct ReportContext {
    xbase::Workspace* workspace = nullptr;  // the screen's own
    std::string dataDir;
    data::Tst1Row association;  // the current one: `db` names the ledgers, `no` is the kind
    ui::Dialogs* dialogs = nullptr;
    ReportPrinter* printer = nullptr;
    double* cnt = nullptr;       // the run-wide count the layouts may read
    report::NamedValues values;  // set when the screen opened (cashpgno, kindpgno)
    std::string today;           // YYYYMMDD, what the layouts' date() gives
};

// Where the screen goes after a report.
enum class AfterReport { Stay, FocusStart, CloseScreen };

// One print of a layout and what it commits.
struct PrintJob {
    std::string layout;       // the layout's name: NAME.rpt.json in the data directory
    std::string captionUtf8;  // the preview's caption
    report::RowSource* rows = nullptr;
    const report::NamedValues* values = nullptr;
    const report::FunctionRegistry* functions = nullptr;
    // The ledger the layout's writes (and `own`) go to; null: a report that writes nothing.
    xbase::Handle* ledger = nullptr;
    bool silentFirst = false;           // the silent pass into rptmp.txt before the preview
    std::vector<report::RowWrite> own;  // numbers the report assigned itself
};

class ReportRun {
public:
    ReportRun(ReportContext& context, ReportRange range)
        : m_c(context), m_range(std::move(range)) {}
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    const ReportRange& range() const { return m_range; }
    const data::Tst1Row& association() const { return m_c.association; }
    ui::Dialogs& dialogs() { return *m_c.dialogs; }
    // The screen's values with the ones every report gets: tdate1, tdate2, tyear and cnt.
    report::NamedValues values() const;

    // Opens the ledger `prefix` + code ('i': income, 'o': outlay) as `alias` in the screen's
    // workspace, in the order of its tag `date`, with table buffering so that stamps go in one
    // commit; it is closed when the run ends. The errors of opening.
    Result<xbase::Handle*> openLedger(char prefix, std::string_view alias);

    // The range holds no row: asks whether to go on (No closes the screen).
    void noRows();
    // Sets the run-wide count.
    void setCount(double n) { *m_c.cnt = n; }
    // The focus goes back to the start date (a report refused its range).
    void focusStart() { m_after = AfterReport::FocusStart; }

    // Prints the job: the silent pass first when asked, then the printer; when the pages went out
    // the writes go into the job's ledger in one commit. True when they went out. NotFound
    // "找不到報表格式檔 NAME.rpt.json", the errors of the run and of the commit.
    Result<bool> print(const PrintJob& job);

    // A fault the user should hear of: shown as a stop box.
    void fail(const Status& s);

    AfterReport after() const { return m_after; }

private:
    ReportContext& m_c;
    ReportRange m_range;
    std::vector<std::string> m_opened;
    AfterReport m_after = AfterReport::Stay;
};

}  // namespace go::ledger_reports
