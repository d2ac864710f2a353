#pragma once
// The voucher sheets of five payments: the new cash outlay voucher ("新現金支出傳票") of the
// report screen and the stand-alone program `voucher`. Payments are taken in date order; a sheet
// holds the payments of one date, five at most, so a new sheet begins at the first payment, at
// every change of date and after every fifth payment of a date. The report screen numbers its
// sheets through the year: the year times 10000 plus 1, 2, 3 ... with no number skipped, going on
// from the highest number the year's rows before the range carry. Each payment's `nrptpage`
// receives its sheet's number, committed together with nothing else and only when the vouchers
// were printed or saved. A year has at most 9999 numbers: a print that would need the 10000th is
// refused with a message.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ledger_reports/report_steps.h"
#include "platform/xbase/cursor.h"

namespace go::ledger_reports {

struct Payment {
    uint32_t recno = 0;
    std::string date;  // 9-byte ROC date text
    std::string subject;
    std::string detail;
    double out = 0;
};

struct VoucherSheet {
    std::string date;
    long long number = 0;           // 0: not numbered (the program `voucher`)
    std::vector<Payment> payments;  // one to five
};

// The sheets of `payments` (in date order); numbered last + 1, last + 2, ... when `last` is not
// negative, unnumbered (0) otherwise.
std::vector<VoucherSheet> voucherSheets(const std::vector<Payment>& payments, long long last);

// The year's base: the three-byte year text followed by "0000" as a number (" 99" -> 990000,
// "100" -> 1000000).
long long voucherBase(std::string_view year);

// The first date from which the new cash outlay voucher prints.
inline constexpr const char* kFirstNewVoucherDate = " 94/08/01";

// The cursor `voucher`: date, sub1/det1/out1 ... sub5/det5/out5 and nrptpage, one row a sheet; a
// subject is cut to 30 bytes on a whole character, a description to 40; places a sheet does not
// need stay blank and 0.
Result<xbase::Cursor> voucherCursor(const std::vector<VoucherSheet>& sheets);

// The report screen's button: the 94/08/01 limit, the no-rows question, `cnt`, the reprint
// question, the numbering, the preview and the commit of the numbers.
void printNewCashOutlayVoucher(ReportRun& run);

// The program `voucher`: every undeleted payment of the outlay table o03 of `dir` as voucher
// sheets in date order, printed through `printer`. The errors of reading and printing.
Status runVoucherProgram(xbase::Engine& engine, const std::string& dir, ReportPrinter& printer,
                         const std::string& today);

}  // namespace go::ledger_reports
