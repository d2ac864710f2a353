#pragma once
// The cash income voucher ("現金收入傳票") and the cash outlay voucher ("現金支出傳票") of the
// report screen. Each prints the ledger rows of the range in date order, 24 to a page
// (`cashpgno`), numbered on from `maxpg`, the highest page that the year's rows before the range
// carry; the layout stamps every printed row with its page through rpt_no, and the stamps are
// committed only when the vouchers were printed or saved. When rows of the range, or later rows
// of the year, already carry a page, the reprint question comes first (a print would give pages
// that are already used). The layouts get the range, the year, `maxpg` and the opening sums of
// the year's rows before the range.

#include <string>
#include <vector>

#include "ledger_reports/report_steps.h"

namespace go::ledger_reports {

// What one voucher reads: its ledger, layout and opening sums.
struct CashVoucher {
    char ledgerPrefix = 'i';  // 'i' income, 'o' outlay
    std::string alias;        // "income", "outlay"
    std::string layout;       // icashrpt_m, icashrpt1, ocashrpt
    std::string title;        // the caption in the reprint question and the preview
    // Opening sums: named value and the field it sums over the rows before the start.
    std::vector<std::pair<std::string, std::string>> sums;
};

// The cash income voucher for an association of `kind` ("04": icashrpt1 with the insurance sums).
CashVoucher cashIncomeVoucher(const std::string& kind);
CashVoucher cashOutlayVoucher();

// What the year's rows tell a voucher about a range.
struct VoucherTally {
    size_t rows = 0;          // rows of the range
    size_t stamped = 0;       // rows of the range whose page field is > 0
    size_t laterStamped = 0;  // rows of the year after the range whose page field is > 0
    long long last = 0;       // the highest page field of the year's rows before the range
    std::vector<std::pair<std::string, double>> sums;  // the opening sums, in the voucher's order
    double totin11 = 0;  // in11 over the year's rows up to the end (income only)
};

// Tallies the visible rows of `ledger` for `range`, `pageField` being the field of the page or
// number ("rptpage", "nrptpage").
VoucherTally tallyLedger(const xbase::Handle& ledger, const ReportRange& range,
                         const std::string& pageField,
                         const std::vector<std::pair<std::string, std::string>>& sums);

// Runs the voucher over the run's range: the no-rows question, `cnt`, the reprint question, the
// silent pass and the preview, and the stamps once printed or saved.
void printCashVoucher(ReportRun& run, const CashVoucher& voucher);

}  // namespace go::ledger_reports
