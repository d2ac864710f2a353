// Demo ledgers, year by year: the balance brought forward (what the year before left: its
// receipts, balance included, less its payments), the year's receipts numbered in date order on
// the running receipt books, the year's subjects with budgets, the payments sized against the
// year's income, and the pages of the vouchers and classified reports printed so far: vouchers
// month by month, classified reports quarter by quarter, up to the last whole month before today.

#include <map>
#include <string>
#include <vector>

#include "data/number_text.h"
#include "data/row_builder.h"
#include "data/table_layouts.h"
#include "setup/demo_calendar.h"
#include "setup/demo_ledger_parts.h"

namespace go::setup::demo {
namespace {

// Receipt books of fifty are used one after the other across the years; a new year often starts
// a new book, and a spoilt receipt now and then leaves a number out.
class ReceiptNumbers {
public:
    explicit ReceiptNumbers(DemoRandom& rng) : m_rng(rng), m_next(rng.between(20, 600) * 50 + 1) {}
    void newYear() {
        if (m_rng.percent(50)) m_next = (m_next + 48) / 50 * 50 + 1;
    }
    std::string take() {
        if (m_rng.percent(2)) m_next += m_rng.between(1, 2);
        return formReceiptNumber(std::to_string(m_next++));
    }

private:
    DemoRandom& m_rng;
    long long m_next;
};

// The share of the year's own income, in percent, that its payments take: a little less than
// all of it in most years, a little more now and then.
long long outlayShare(DemoRandom& rng) {
    return rng.percent(15) ? rng.between(101, 106) : rng.between(86, 97);
}

void writeReceipts(const std::vector<Receipt>& receipts, ReceiptNumbers& numbers, RowBuilder& row,
                   TableRows& out) {
    for (const Receipt& r : receipts) {
        row.start()
            .big5("date", r.date)
            .big5("ino", numbers.take())
            .big5("indx", r.indx)
            .utf8("company", r.payer)
            .utf8("note", r.note);
        for (size_t h = 0; h < kHeadings.size(); ++h) row.number(kHeadings[h], r.amounts[h]);
        row.number("total", r.total());
        out.rows.push_back(row.take());
    }
}

void writePayments(const std::vector<Payment>& payments, RowBuilder& row, TableRows& out) {
    for (const Payment& p : payments) {
        row.start()
            .big5("date", p.date)
            .utf8("subject", p.subject)
            .utf8("detail", p.detail)
            .number("out", p.out);
        if (!p.note.empty()) row.utf8("note", p.note);
        out.rows.push_back(row.take());
    }
}

// Budgets are planned from what a subject cost: for a past year what it cost that year, for the
// current year a little more than the year before.
void writeSubjects(Context& ctx, int year, const std::vector<Payment>& payments,
                   std::map<std::string, long long>& lastYearSpent, RowBuilder& row,
                   TableRows& out) {
    std::map<std::string, long long> spent;
    for (const Payment& p : payments) spent[p.subject] += p.out;
    int sortNo = 0;
    for (const std::string& name : subjectNames(ctx)) {
        const long long basis =
            year < ctx.lastYear || lastYearSpent[name] == 0 ? spent[name] : lastYearSpent[name];
        const long long rise = year < ctx.lastYear ? ctx.rng.between(95, 115) : 105;
        out.rows.push_back(
            row.start()
                .utf8("subject", name)
                .big5("year", rocYearText(year))
                .number("sort_no", ++sortNo)
                .number("budget", std::max(1000LL, roundTo(basis * rise / 100, 1000)))
                .take());
    }
    lastYearSpent = std::move(spent);
}

}  // namespace

void makeLedgers(Context& ctx, const DemoOptions& options, const std::vector<MemberFacts>& members,
                 DemoData& out) {
    RowBuilder receiptRow(*findLayout("income_base"));
    RowBuilder paymentRow(*findLayout("outlay_base"));
    RowBuilder subjectRow(*findLayout("subject_base"));
    ReceiptNumbers numbers(ctx.rng);
    std::map<std::string, long long> lastYearSpent;
    long long balance = 0;
    for (int year = ctx.firstYear; year <= ctx.lastYear; ++year) {
        std::vector<Receipt> receipts = yearReceipts(ctx, options, members, year);
        long long income = 0;
        long long premiums = 0;
        for (const Receipt& r : receipts) {
            income += r.total();
            premiums += r.amounts[In8] + r.amounts[In9] + r.amounts[In10];
        }
        if (year == ctx.firstYear) {
            balance = roundTo((income - premiums) * ctx.rng.between(25, 55) / 100, 1000);
        }

        Receipt brought;
        brought.date = toRocText(officeDayOnOrAfter({year + kRocOffset, 1, 1}));
        brought.payer = "上年度結餘";
        brought.note = yearWord(year - 1) + "年度結餘款";
        brought.amounts[In11] = balance;
        if (brought.date <= ctx.todayText) receipts.insert(receipts.begin(), brought);

        const long long target = (income - premiums) * outlayShare(ctx.rng) / 100;
        const std::vector<Payment> payments = yearPayments(ctx, options, year, target, receipts);
        long long outlay = 0;
        for (const Payment& p : payments) outlay += p.out;
        balance += income - outlay;

        writeSubjects(ctx, year, payments, lastYearSpent, subjectRow, out.subjects);
        const size_t firstReceipt = out.income.rows.size();
        const size_t firstPayment = out.outlay.rows.size();
        numbers.newYear();
        writeReceipts(receipts, numbers, receiptRow, out.income);
        writePayments(payments, paymentRow, out.outlay);

        const std::vector<DateRange> months = printedRanges(year, 1, ctx.today);
        const std::vector<DateRange> quarters = printedRanges(year, 3, ctx.today);
        stampIncome(out.income.rows, firstReceipt, out.income.rows.size(), months, quarters);
        stampOutlay(out.outlay.rows, firstPayment, out.outlay.rows.size(), year, months, quarters);
    }
}

}  // namespace go::setup::demo
