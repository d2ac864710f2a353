/*
 * Describes the cash vouchers as data and runs one of them through a ReportRun. tallyLedger passes
 * over the ledger first, because its counts decide whether there is anything to print and whether
 * the reprint question is asked, and its sums become the layout's opening figures. After that the
 * ledger is filtered to the range and handed to the print job.
 */
#include "ledger_reports/cash_vouchers.h"

#include <algorithm>

#include "data/association_selector.h"
#include "ledger_reports/amount_text.h"
#include "ledger_reports/ledger_rows.h"
#include "ledger_reports/page_stamp.h"
#include "platform/report_writer/xbase_row_source.h"

namespace go::ledger_reports {
namespace {

// Pairs each field with its named value: {1, 3} gives ("tin1", "in1") and ("tin3", "in3").
std::vector<std::pair<std::string, std::string>> sumsOver(std::initializer_list<int> fields) {
    std::vector<std::pair<std::string, std::string>> sums;
    for (int f : fields) {
        const std::string n = std::to_string(f);
        sums.emplace_back("tin" + n, "in" + n);
    }
    return sums;
}

}  // namespace

CashVoucher cashIncomeVoucher(const std::string& kind) {
    if (data::isInsuranceKind(kind))
        return {'i', "income", "icashrpt1", "現金收入傳票",
                sumsOver({1, 3, 7, 8, 9, 10, 11, 12, 13})};
    return {'i', "income", "icashrpt_m", "現金收入傳票", sumsOver({1, 2, 3, 4, 7, 11, 12, 13})};
}

CashVoucher cashOutlayVoucher() {
    return {'o', "outlay", "ocashrpt", "現金支出傳票", {{"tout", "out"}}};
}

// Sorts rows by date into the range, before it and the rest. Say an earlier row has page 5 and
// in11 100, a range row page 6 and in11 50, a later row page 7 and in11 70: last is 5, stamped 1,
// laterStamped 1 and totin11 150, while an opening sum over in11 is 100.
VoucherTally tallyLedger(const xbase::Handle& ledger, const ReportRange& range,
                         const std::string& pageField,
                         const std::vector<std::pair<std::string, std::string>>& sums) {
    VoucherTally t;
    const xbase::Schema& schema = ledger.table().schema();
    const FieldReader date(schema, "date");
    const FieldReader page(schema, pageField);
    const FieldReader in11(schema, "in11");
    std::vector<FieldReader> summed;
    // t.sums and summed are filled in step, so index i means the same sum in both.
    for (const auto& [name, field] : sums) {
        t.sums.emplace_back(name, 0.0);
        summed.emplace_back(schema, field);
    }
    ledger.scan([&](const xbase::RecordView& row, uint32_t) {
        const std::string_view d = date.text(row);
        if (range.holds(d)) {
            ++t.rows;
            if (page.number(row) > 0) ++t.stamped;
        } else if (range.precedes(d)) {
            t.last = std::max(t.last, static_cast<long long>(page.number(row)));
            for (size_t i = 0; i < summed.size(); ++i) t.sums[i].second += summed[i].number(row);
        } else {
            if (range.follows(d) && page.number(row) > 0) ++t.laterStamped;
            // Returns before in11 is added, which keeps rows after the range out of totin11.
            return true;
        }
        t.totin11 += in11.number(row);
        return true;
    });
    return t;
}

void printCashVoucher(ReportRun& run, const CashVoucher& voucher) {
    Result<xbase::Handle*> opened = run.openLedger(voucher.ledgerPrefix, voucher.alias);
    if (!opened) return run.fail(opened.status());
    xbase::Handle& ledger = **opened;
    const ReportRange& range = run.range();
    // Must run before the range filter is set, because it needs the rows outside the range too.
    const VoucherTally tally = tallyLedger(ledger, range, "rptpage", voucher.sums);
    if (tally.rows == 0) return run.noRows();
    run.setCount(static_cast<double>(tally.stamped));
    // The question is given the first page this print would use: with last 5 that is 6. Declining
    // returns before the filter is set or anything is printed.
    if ((tally.stamped > 0 || tally.laterStamped > 0) &&
        !askReprint(run.dialogs(), range, tally.last + 1, voucher.title))
        return;

    report::NamedValues values = run.values();
    // The highest page already used, not the next one; it is 0 when no earlier row carries a page.
    values.set("maxpg", report::Value::number(static_cast<double>(tally.last)));
    for (const auto& [name, sum] : tally.sums) values.set(name, report::Value::number(sum));
    if (voucher.ledgerPrefix == 'i') values.set("totin11", report::Value::number(tally.totin11));
    report::FunctionRegistry functions;
    registerPageStamp(functions);
    registerAmountText(functions);

    // The ledger itself, restricted to the range, is what the layout prints and stamps.
    ledger.setFilter(
        [&range](const xbase::RowView& row) { return range.holds(fieldText(row, "date")); });
    report::HandleRowSource rows(ledger);
    // The job holds pointers to locals of this function, so it must not be used after this call
    // returns.
    PrintJob job;
    job.layout = voucher.layout;
    job.captionUtf8 = voucher.title;
    job.rows = &rows;
    job.values = &values;
    job.functions = &functions;
    job.ledger = &ledger;
    job.silentFirst = true;
    Result<bool> printed = run.print(job);
    // Cleared before the result is looked at, so a failed print does not leave the ledger
    // restricted.
    ledger.clearFilter();
    // Tests for an error, not for the bool inside: a result holding false is not reported as a
    // failure.
    if (!printed) run.fail(printed.status());
}

}  // namespace go::ledger_reports
