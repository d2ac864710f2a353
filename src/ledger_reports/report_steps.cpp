/*
 * Turns the two typed date fields into a range within one year and carries a report from opening
 * its ledger to committing its numbers. ReportDates normalises the texts and yields a ReportRange,
 * whose year test separates the report year's rows from others. A ReportRun then opens ledgers,
 * hands out the values for the layout and prints; the writes collected while printing reach the
 * ledger through commitWrites. The run borrows the screen's context, which must outlive it.
 */
#include "ledger_reports/report_steps.h"

#include "platform/base/file_system.h"
#include "platform/text/big5_text.h"

namespace go::ledger_reports {
namespace {

// The bytes before the first slash of a stored date: " 94/08/01" gives " 94" and "100/01/01" gives
// "100".
constexpr size_t kYearWidth = 3;

// The result is a view into `date` and is valid only as long as that text is. A text shorter than
// three bytes comes back whole.
std::string_view yearOf(std::string_view date) {
    return date.substr(0, std::min(date.size(), kYearWidth));
}

Status putValue(xbase::Handle& h, const report::RowWrite& w) {
    switch (w.value.type()) {
        case report::ValueType::Number:
            return h.putNumber(w.column, w.value.asNumber());
        case report::ValueType::Logical:
            return h.putLogical(w.column, w.value.asLogical());
        case report::ValueType::Text:
            return h.putText(w.column, w.value.asText());
        // Null leaves the switch and ends in putNull below.
        case report::ValueType::Null:
            break;
    }
    return h.putNull(w.column);
}

}  // namespace

// Both ends count as inside. The year is tested apart from the end: with " 94/08/01" to "
// 95/01/31" the year is " 94", so " 95/01/02" is refused although it lies before the end.
bool ReportRange::holds(std::string_view date) const {
    return yearOf(date) == year && date >= start && date <= end;
}

bool ReportRange::precedes(std::string_view date) const {
    return yearOf(date) == year && date < start;
}

bool ReportRange::follows(std::string_view date) const {
    return yearOf(date) == year && date > end;
}

// The blank texts depend on m_form, which is initialised first because it is declared first in the
// class; keep that order.
ReportDates::ReportDates(const data::Clock& clock)
    : m_form(data::typesTwoDigitYear(clock) ? forms::DateForm::TwoDigitYear
                                            : forms::DateForm::ThreeDigitYear),
      m_start(forms::blankDateIn(m_form)),
      m_end(forms::blankDateIn(m_form)) {}

void ReportDates::edit(DateField f, std::string text) {
    (f == DateField::Start ? m_start : m_end) = std::move(text);
}

std::optional<DateField> ReportDates::leave(DateField f, ui::Dialogs& dialogs) {
    std::string& t = f == DateField::Start ? m_start : m_end;
    const forms::DateCheck c = forms::checkDateField(t, m_form, {true});
    // The checker's text replaces the typed one whether or not the date was accepted, so this must
    // stay ahead of the early return.
    t = c.text;
    if (!c.accepted) {
        if (c.message) dialogs.message(*c.message);
        return f;
    }
    // Years are compared only once both fields hold a date. The end date stays in its field; only
    // the focus is sent back.
    if (f == DateField::End && !forms::holdsOnlySeparators(m_end) &&
        !forms::holdsOnlySeparators(m_start) && forms::crossesYears(m_start, m_end, m_form)) {
        dialogs.message(forms::crossYearMessage());
        return DateField::Start;
    }
    return std::nullopt;
}

std::string ReportDates::stored(DateField f) const {
    std::string t = text(f);
    // "94/08/01" becomes " 94/08/01", so both forms compare byte by byte with the ledger's dates.
    if (m_form == forms::DateForm::TwoDigitYear) t.insert(t.begin(), ' ');
    return t;
}

std::optional<ReportRange> ReportDates::range() const {
    std::string start = stored(DateField::Start);
    std::string end = stored(DateField::End);
    const bool startBlank = data::isBlankDate(start);
    const bool endBlank = data::isBlankDate(end);
    if (startBlank && endBlank) return std::nullopt;
    // Blanks are filled before the comparison, since a blank text would otherwise take part in the
    // swap as if it were a date.
    if (startBlank) start = end;
    if (endBlank) end = start;
    if (start > end) std::swap(start, end);
    // The year is read after the swap. Fields "100/02/01" and " 99/12/01" are exchanged, because a
    // space sorts before "1", and the report year becomes " 99".
    ReportRange r{start, end, std::string(yearOf(start))};
    return r;
}

void setAssociationValues(report::NamedValues& values, const data::Tst1Row& association) {
    values.set("tst1_orvel", report::Value::text(association.orvel));
    values.set("tst1_db", report::Value::text(association.db));
    values.set("tst1_no", report::Value::text(association.no));
}

std::string layoutToday(const data::Clock& clock) {
    const data::CalendarDate d = clock.today();
    // The multiplication keeps the zeros of month and day: 5 March 2011 gives 20110000 + 300 + 5 =
    // 20110305.
    return std::to_string(d.year * 10000 + d.month * 100 + d.day);
}

bool askContinueWithoutRows(ui::Dialogs& dialogs) {
    return dialogs.askYesNo("＊＊　查無相關收款資料,是否繼續?　＊＊", "找不到記錄",
                            ui::Icon::Question);
}

bool askReprint(ui::Dialogs& dialogs, const ReportRange& range, long long next,
                std::string_view title) {
    const std::string text = "部分資料已列印過,請確認日期是否正確?\r\r日期[ " + range.start +
                             " ]到[ " + range.end + " ]\r\r列印傳票將重第[ " +
                             std::to_string(next) + " ]頁開始\r\r您確定要列印[ " +
                             std::string(title) + " ]嗎?";
    return dialogs.askYesNo(text, "警告", ui::Icon::Exclamation, ui::Answer::No);
}

Status commitWrites(xbase::Handle& ledger, const std::vector<report::RowWrite>& writes) {
    // Checked before the first move, because the rollback below relies on the changes of several
    // rows being held back until writeAll.
    if (ledger.buffering() != xbase::Buffering::Table)
        return invalid(ledger.alias() + ": stamps are committed through table buffering");
    // Writes are applied in list order. The first failing move or put drops what was buffered for
    // the earlier rows too.
    for (const report::RowWrite& w : writes) {
        Status s = ledger.gotoRecno(w.record);
        if (s) s = putValue(ledger, w);
        if (!s) {
            ledger.revertAll();
            return s;
        }
    }
    Status s = ledger.writeAll();
    if (!s) ledger.revertAll();
    return s;
}

ReportRun::~ReportRun() {
    // Closes just the aliases this run opened; other tables of the shared workspace stay open.
    for (const std::string& alias : m_opened) m_c.workspace->close(alias);
}

// Works on a copy, so the screen's own values stay unchanged. The count is read at the moment of
// the call: a report that uses setCount must do so before it asks for the values.
report::NamedValues ReportRun::values() const {
    report::NamedValues v = m_c.values;
    v.set("tdate1", report::Value::text(m_range.start));
    v.set("tdate2", report::Value::text(m_range.end));
    v.set("tyear", report::Value::text(m_range.year));
    v.set("cnt", report::Value::number(*m_c.cnt));
    setAssociationValues(v, m_c.association);
    return v;
}

Result<xbase::Handle*> ReportRun::openLedger(char prefix, std::string_view alias) {
    const std::string name = std::string(1, prefix) + m_c.association.db;
    Result<xbase::Handle*> h = m_c.workspace->use(m_c.dataDir, name, alias);
    if (!h) return h.status();
    // Noted as soon as the table is open, so that the destructor closes it even when setting the
    // order or the buffering fails.
    m_opened.emplace_back(alias);
    GO_TRY((*h)->setOrder("date"));
    GO_TRY((*h)->setBuffering(xbase::Buffering::Table));
    return h;
}

void ReportRun::noRows() {
    m_after =
        askContinueWithoutRows(*m_c.dialogs) ? AfterReport::FocusStart : AfterReport::CloseScreen;
}

Result<bool> ReportRun::print(const PrintJob& job) {
    FileSystem& fs = m_c.workspace->engine().fileSystem();
    const std::string file = job.layout + ".rpt.json";
    const std::string path = findIgnoringCase(fs, m_c.dataDir, file);
    // A missing layout ends the job before the silent pass or the printer has run.
    if (path.empty()) return notFound("找不到報表格式檔 " + file);
    report::RunInput in;
    in.layoutPath = path;
    in.rows = job.rows;
    in.values = job.values;
    in.functions = job.functions;
    in.fs = &fs;
    in.today = m_c.today;
    in.dataDirectory = m_c.dataDir;
    // Only a failure of the silent pass matters here; the writes committed below come from the
    // printer's result.
    if (job.silentFirst) GO_TRY(report::runSilent(in, m_c.dataDir + "/rptmp.txt", 9999, 9999));
    Result<report::PrintResult> shown = m_c.printer->print(in, job.captionUtf8);
    if (!shown) return shown.status();
    // Leaving here skips the commit, so neither the layout's writes nor the job's own numbers
    // reach the ledger.
    if (!shown->wentOut()) return false;
    if (job.ledger != nullptr) {
        std::vector<report::RowWrite> writes = std::move(shown->writes);
        // The report's own numbers follow the layout's writes in one list, so that both succeed or
        // are dropped together.
        writes.insert(writes.end(), job.own.begin(), job.own.end());
        GO_TRY(commitWrites(*job.ledger, writes));
    }
    return true;
}

void ReportRun::fail(const Status& s) {
    m_c.dialogs->inform(s.message(), "警告", ui::Icon::Stop);
}

}  // namespace go::ledger_reports
