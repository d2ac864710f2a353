/*
 * Prints cash payments as voucher sheets, each holding a few payments of a single date. Payments
 * are grouped into sheets, the sheets become cursor rows, and a layout is run over that cursor.
 * There are two ways in: the report screen's button numbers the sheets and prepares a stamp for
 * each payment's row, while the maintenance program prints the whole of one table without numbers.
 * Both share the grouping, the cursor and the function registry, and differ in the print callback
 * they pass.
 */
#include "ledger_reports/new_voucher.h"

#include <algorithm>

#include "data/catalogue_reader.h"
#include "ledger_reports/amount_text.h"
#include "ledger_reports/cash_vouchers.h"
#include "ledger_reports/ledger_rows.h"
#include "platform/base/file_system.h"
#include "platform/report_writer/xbase_row_source.h"
#include "platform/text/big5_text.h"

namespace go::ledger_reports {
namespace {

// Payments per sheet. The cursor's columns, the filling of its cells and the sheet break all use
// it, and the layout reads columns numbered 1 to 5.
constexpr size_t kPlaces = 5;
constexpr long long kNumbersPerYear = 9999;
constexpr const char* kTitle = "新現金支出傳票";
// The association whose payments the program `voucher` prints.
constexpr const char* kVoucherAssociation = "03";

// One date, five groups of three and the number make 17 columns. voucherCursor fills its cells by
// position, so a change of order here must be made there as well.
std::vector<xbase::CursorColumn> voucherColumns() {
    std::vector<xbase::CursorColumn> c{{"date", 'C', 9, 0, false}};
    for (size_t k = 1; k <= kPlaces; ++k) {
        const std::string n = std::to_string(k);
        c.push_back({"sub" + n, 'C', 30, 0, false});
        c.push_back({"det" + n, 'C', 40, 0, false});
        c.push_back({"out" + n, 'N', 8, 0, false});
    }
    c.push_back({"nrptpage", 'N', 7, 0, false});
    return c;
}

Payment paymentOf(const xbase::RowView& row, uint32_t recno) {
    return {recno, fieldText(row, "date"), fieldText(row, "subject"), fieldText(row, "detail"),
            fieldNumber(row, "out")};
}

// The layout over the sheets, with the values the screen or the program gives.
Result<bool> printSheets(
    const std::vector<VoucherSheet>& sheets,
    const std::function<Result<bool>(report::RowSource&, const report::FunctionRegistry&)>& print) {
    Result<xbase::Cursor> cursor = voucherCursor(sheets);
    if (!cursor) return cursor.status();
    // Cursor, rows and functions live only in this call, so the callback has to finish printing
    // before it returns and must not keep pointers to them.
    report::CursorRowSource rows(*cursor);
    report::FunctionRegistry functions;
    registerAmountText(functions);
    return print(rows, functions);
}

}  // namespace

std::vector<VoucherSheet> voucherSheets(const std::vector<Payment>& payments, long long last) {
    std::vector<VoucherSheet> sheets;
    for (const Payment& p : payments) {
        // Only the latest sheet is compared, so payments must arrive grouped by date; a date that
        // comes back later would open another sheet.
        if (sheets.empty() || sheets.back().date != p.date ||
            sheets.back().payments.size() == kPlaces) {
            VoucherSheet s;
            s.date = p.date;
            // Sheets are numbered on from last: six payments of one date after 1130000 give
            // 1130001 with five and 1130002 with one. A negative last leaves every sheet at 0,
            // meaning unnumbered.
            s.number = last < 0 ? 0 : last + static_cast<long long>(sheets.size()) + 1;
            sheets.push_back(std::move(s));
        }
        sheets.back().payments.push_back(p);
    }
    return sheets;
}

long long voucherBase(std::string_view year) {
    long long n = 0;
    for (char c : year) {
        // Skips blanks, so " 99" gives 990000 and "113" gives 1130000; a year without digits gives
        // 0.
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    }
    return n * 10000;
}

Result<xbase::Cursor> voucherCursor(const std::vector<VoucherSheet>& sheets) {
    xbase::Cursor cursor("voucher", voucherColumns());
    for (const VoucherSheet& s : sheets) {
        std::vector<xbase::Cell> cells{expr::textValue(s.date)};
        for (size_t k = 0; k < kPlaces; ++k) {
            // Places beyond the sheet's payments are filled with blank text and 0, since each row
            // needs all its cells.
            const Payment* p = k < s.payments.size() ? &s.payments[k] : nullptr;
            // Trimmed and then cut to the column widths of 30 and 40, as the ledger's own text may
            // be longer.
            cells.push_back(expr::textValue(p ? text::cut(text::rtrim(p->subject), 30) : ""));
            cells.push_back(expr::textValue(p ? text::cut(text::rtrim(p->detail), 40) : ""));
            cells.push_back(expr::numberValue(p ? p->out : 0));
        }
        cells.push_back(expr::numberValue(static_cast<double>(s.number)));
        GO_TRY(cursor.appendRow(std::move(cells)));
    }
    return cursor;
}

void printNewCashOutlayVoucher(ReportRun& run) {
    const ReportRange& range = run.range();
    // A comparison of text, which follows date order only while both dates have the same width.
    if (range.start < kFirstNewVoucherDate) {
        run.dialogs().inform("[ " + range.start + " ] 日期小於 [ 94/08/01 ] 無法執行，請重新輸入",
                             "警告", ui::Icon::Exclamation);
        return run.focusStart();
    }
    Result<xbase::Handle*> opened = run.openLedger('o', "outlay");
    if (!opened) return run.fail(opened.status());
    xbase::Handle& outlay = **opened;
    // An outlay table of the earlier layout has no place for the numbers: printing would hand out
    // voucher numbers that no row keeps.
    if (outlay.table().schema().fieldIndex("nrptpage") < 0) {
        run.dialogs().inform("支出資料檔沒有傳票編號欄位 (nrptpage)，請先執行資料表結構更新",
                             "警告", ui::Icon::Exclamation);
        return;
    }
    const VoucherTally tally = tallyLedger(outlay, range, "nrptpage", {{"tout", "out"}});
    if (tally.rows == 0) return run.noRows();
    run.setCount(static_cast<double>(tally.stamped));
    const long long base = voucherBase(range.year);
    // Numbering goes on after the last number found, or starts at the base: the first sheet of
    // year 113 is then 1130001.
    const long long last = tally.last > 0 ? tally.last : base;
    if ((tally.stamped > 0 || tally.laterStamped > 0) &&
        !askReprint(run.dialogs(), range, last + 1, "現金支出傳票"))
        return;

    std::vector<Payment> payments;
    outlay.scan([&](const xbase::RecordView& row, uint32_t recno) {
        if (range.holds(fieldText(row, "date"))) payments.push_back(paymentOf(row, recno));
        return true;
    });
    const std::vector<VoucherSheet> sheets = voucherSheets(payments, last);
    // Numbers rise from sheet to sheet, so checking the last one is enough. For year 113 the limit
    // is 1130000 + 9999 = 1139999; one more would be 1140000, the base of year 114. The return on
    // zero rows above keeps back() from being called on an empty list.
    if (sheets.back().number > base + kNumbersPerYear) {
        run.dialogs().inform("[ " + range.year + " ]年度傳票編號已達 " +
                                 std::to_string(base + kNumbersPerYear) + " 號，無法再編號",
                             "警告", ui::Icon::Exclamation);
        return run.focusStart();
    }
    PrintJob job;
    for (const VoucherSheet& s : sheets) {
        // All payments of a sheet share its number, so a full sheet gives five stamps with the
        // same value, each for its own record.
        for (const Payment& p : s.payments)
            job.own.push_back(
                {p.recno, "nrptpage", report::Value::number(static_cast<double>(s.number))});
    }
    // A copy, so the total is added for this report alone. The job points to it, and it stays
    // alive until printing is done.
    report::NamedValues values = run.values();
    values.set("tout", report::Value::number(tally.sums.front().second));
    job.layout = "voucher";
    job.captionUtf8 = kTitle;
    job.values = &values;
    job.ledger = &outlay;
    // The rows and functions exist only inside printSheets, so the job gets its last two pointers
    // in the callback and is printed there.
    Result<bool> printed = printSheets(
        sheets, [&](report::RowSource& rows, const report::FunctionRegistry& functions) {
            job.rows = &rows;
            job.functions = &functions;
            return run.print(job);
        });
    if (!printed) run.fail(printed.status());
}

Status runVoucherProgram(xbase::Engine& engine, const std::string& dir, ReportPrinter& printer,
                         const std::string& today) {
    xbase::Workspace ws(engine);
    std::vector<Payment> payments;
    GO_TRY(
        xbase::scanOnce(ws, dir, "o03", "date", [&](const xbase::RecordView& row, uint32_t recno) {
            payments.push_back(paymentOf(row, recno));
            return true;
        }));
    // Rows of one date in the order they were stored, as the tag keeps them.
    std::stable_sort(payments.begin(), payments.end(),
                     [](const Payment& a, const Payment& b) { return a.date < b.date; });
    // The -1 asks for sheets without numbers, and nothing is written back to the table.
    const std::vector<VoucherSheet> sheets = voucherSheets(payments, -1);
    FileSystem& fs = engine.fileSystem();
    // Looked up without regard to case, so a file stored as VOUCHER.RPT.JSON is found as well.
    const std::string path = findIgnoringCase(fs, dir, "voucher.rpt.json");
    if (path.empty()) return notFound("找不到報表格式檔 voucher.rpt.json");
    report::NamedValues values;
    Result<std::vector<data::Tst1Row>> tst1 = data::loadTst1(ws, dir);
    if (!tst1) return tst1.status();
    for (const data::Tst1Row& row : *tst1) {
        // The heading values come from the association whose table is scanned above; if no row
        // matches, they are not set and printing goes on.
        if (row.db == kVoucherAssociation) setAssociationValues(values, row);
    }
    Result<bool> printed = printSheets(
        sheets,
        [&](report::RowSource& rows, const report::FunctionRegistry& functions) -> Result<bool> {
            report::RunInput in;
            in.layoutPath = path;
            in.rows = &rows;
            in.values = &values;
            in.functions = &functions;
            in.fs = &fs;
            in.today = today;
            in.dataDirectory = dir;
            Result<report::PrintResult> shown = printer.print(in, "voucher");
            if (!shown) return shown.status();
            return shown->wentOut();
        });
    // Only the status is passed on, so a preview closed without printing ends the program as
    // normally as a printed one.
    return printed.status();
}

}  // namespace go::ledger_reports
