#pragma once
// The journal (dayrpt_m), income by kind (ikindrpt) and outlay by subject (okindrpt) as data:
// the cursor each layout prints from, the named values it reads, and the page stamps a
// classified report writes back into its ledger once it has been printed or saved. Built from
// the ledger rows of the report year (ledger_rows.h); nothing here reads or writes a table.
//
// Page stamps: each kind (each subject) runs its own page sequence through the year, kindpgno
// rows to a page, continuing one page after the highest page stamped before the range. The
// stamps follow the rows in the order the report prints them, so the page a row is stamped with
// is the page it stands on.

#include <cstdint>
#include <string>
#include <vector>

#include "ledger_reports/ledger_year.h"
#include "ledger_reports/report_steps.h"
#include "platform/report_writer/functions.h"
#include "platform/xbase/cursor.h"

namespace go::ledger_reports {

// Rows per page of the classified reports.
inline constexpr int kKindPageRows = 26;

struct IncomeKind {
    size_t number;      // in<number>, kpage<number>
    const char* label;  // UTF-8, blanks as printed
};

// The eight kinds in the order the report lists them.
const std::vector<IncomeKind>& incomeKinds();
// The label of a kind as Big5 bytes.
std::string kindLabel(const IncomeKind& kind);

struct LedgerReport {
    xbase::Cursor rows;
    report::NamedValues values;
    // The page of each listed row: kpage1 ... kpage13 or kindpage; empty for the journal.
    std::vector<report::RowWrite> stamps;
    // No row of the range: the caller asks whether to go on and prints nothing.
    bool empty() const { return rows.rowCount() == 0; }
};

// Each builder starts its values from `base` (the values of the report screen and its range).
//
// The cursor `temp`: the range rows of both ledgers by date (income before outlay on one day),
// with `cnt` (its rows), `tin` (in1+in2+in3+in4+in7+in11 before the start) and `tout` (out
// before the start). Every builder fails only when a cell does not suit
// its column (Invalid).
Result<LedgerReport> buildJournal(const ReportRange& range, const std::vector<IncomeRow>& income,
                                  const std::vector<OutlayRow>& outlay,
                                  const report::NamedValues& base = {});

// The cursor `temprpt`: for every kind in order, one row per range receipt with an amount of
// that kind, receipts ordered by date, cash voucher page and receipt number; kindpage is the
// kind's last page before the range, tmoney its opening sum as 9 characters right-aligned,
// tcnt1 its rows in the range. Stamps kpage<k> of each listed row, in that order.
Result<LedgerReport> buildIncomeByKind(const ReportRange& range,
                                       const std::vector<IncomeRow>& income,
                                       const report::NamedValues& base = {});

// The cursor `temprpt`: the range payments with every outlay field, by subject then date, with
// maxpage and tmoney (last page and sum of the subject before the range, 0 without rows) and
// tcnt (the subject's rows in the range). Stamps kindpage of each row in that order.
Result<LedgerReport> buildOutlayBySubject(const ReportRange& range,
                                          const std::vector<OutlayRow>& outlay,
                                          const report::NamedValues& base = {});

}  // namespace go::ledger_reports
