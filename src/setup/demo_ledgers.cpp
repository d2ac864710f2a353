// Demo ledgers: per covered year, the balance brought forward, one annual-fee receipt for every
// paid fee year (with the entrance fee in the year of joining), other receipts up to the yearly
// count, numbered in date order; the year's accounting subjects with budgets; the payments.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/number_text.h"
#include "data/row_builder.h"
#include "data/table_layouts.h"
#include "setup/demo_parts.h"
#include "setup/demo_vocabulary.h"

namespace go::setup::demo {
namespace {

constexpr long long kEntranceFee = 3000;
constexpr long long kAnnualFee = 2400;

// The eleven income headings in the order of their fields.
constexpr std::array<const char*, 11> kHeadings = {"in1", "in2",  "in3",  "in4",  "in7", "in8",
                                                   "in9", "in10", "in11", "in12", "in13"};
enum Heading { In1, In2, In3, In4, In7, In8, In9, In10, In11, In12, In13 };

struct Receipt {
    std::string date;
    std::string indx;
    std::string payer;  // UTF-8
    std::string note;   // UTF-8
    std::array<long long, kHeadings.size()> amounts{};
};

long long roundTo(long long value, long long unit) {
    return (value + unit / 2) / unit * unit;
}

// Receipts that are not annual fees: donations, arrears, miscellaneous and activity income,
// change fees.
Receipt otherReceipt(Context& ctx, int year, const std::vector<const MemberFacts*>& active) {
    DemoRandom& rng = ctx.rng;
    Receipt r;
    r.date = ctx.dateIn(year);
    const MemberFacts* member = active.empty() ? nullptr : active[rng.index(active.size())];
    switch (rng.weighted({15, 10, 40, 15, 20})) {
        case 0:
            r.amounts[In2] = roundTo(rng.between(500, 20000), 500);
            r.note = "樂捐";
            break;
        case 1:
            r.amounts[In4] = kAnnualFee;
            r.note = "補繳會費";
            break;
        case 2:
            member = rng.percent(60) ? member : nullptr;
            r.amounts[In7] = roundTo(rng.between(200, 3000), 100);
            r.note = rng.pick(miscIncomeNotes());
            break;
        case 3:
            r.amounts[In12] = rng.percent(70) ? 200 : 500;
            r.note = "執業異動";
            break;
        default:
            member = nullptr;
            r.amounts[In13] = roundTo(rng.between(5000, 60000), 1000);
            r.note = "研習活動贊助";
            break;
    }
    if (member) {
        r.indx = member->indx;
        r.payer = member->nameUtf8;
    } else {
        r.payer = rng.pick(otherPayers());
    }
    return r;
}

void writeReceipts(int year, std::vector<Receipt>& receipts, RowBuilder& row, TableRows& out) {
    std::stable_sort(receipts.begin(), receipts.end(),
                     [](const Receipt& a, const Receipt& b) { return a.date < b.date; });
    int serial = 0;
    for (const Receipt& r : receipts) {
        ++serial;
        row.start()
            .big5("date", r.date)
            .big5("ino", formReceiptNumber(std::to_string(year * 100000 + serial)))
            .big5("indx", r.indx)
            .utf8("company", r.payer)
            .utf8("note", r.note);
        long long total = 0;
        for (size_t h = 0; h < kHeadings.size(); ++h) {
            row.number(kHeadings[h], r.amounts[h]);
            total += r.amounts[h];
        }
        row.number("total", total);
        out.rows.push_back(row.take());
    }
}

void makeIncome(Context& ctx, const DemoOptions& options, const std::vector<MemberFacts>& members,
                DemoData& out) {
    RowBuilder row(*findLayout("income_base"));
    for (int year = ctx.firstYear; year <= ctx.lastYear; ++year) {
        std::vector<Receipt> receipts;
        std::vector<const MemberFacts*> active;
        Receipt balance;
        balance.date = toRocText({year + kRocOffset, 1, 2});
        balance.payer = "上年度結餘";
        balance.note = yearWord(year - 1) + "年度結餘款";
        balance.amounts[In11] = roundTo(ctx.rng.between(300000, 900000), 1000);
        if (balance.date <= ctx.todayText) receipts.push_back(balance);

        const std::string yearKey = rocYearText(year);
        for (const MemberFacts& m : members) {
            if (m.joinYear > year || m.lastActiveYear < year) continue;
            active.push_back(&m);
            for (const std::string& date : m.paidDates) {
                if (date.compare(0, 3, yearKey) != 0) continue;
                Receipt r;
                r.date = date;
                r.indx = m.indx;
                r.payer = m.nameUtf8;
                r.amounts[In3] = kAnnualFee;
                r.note = yearWord(year) + "年度常年會費";
                if (date == m.joinDate) {
                    r.amounts[In1] = kEntranceFee;
                    r.note = "入會費及" + r.note;
                }
                receipts.push_back(r);
            }
        }
        // Other receipts fill the year up to its usual count; those after today are not there yet.
        const int others = options.receiptsPerYear - 1 - static_cast<int>(active.size());
        for (int i = 0; i < others; ++i) {
            Receipt r = otherReceipt(ctx, year, active);
            if (!r.date.empty()) receipts.push_back(r);
        }
        writeReceipts(year, receipts, row, out.income);
    }
}

void makeSubjectsAndPayments(Context& ctx, const DemoOptions& options, DemoData& out) {
    DemoRandom& rng = ctx.rng;
    RowBuilder subjectRow(*findLayout("subject_base"));
    RowBuilder payment(*findLayout("outlay_base"));
    std::vector<int> weights;
    int weightSum = 0;
    for (const Subject& s : subjects()) {
        weights.push_back(s.weight);
        weightSum += s.weight;
    }
    static const std::vector<std::string> kNotes = {"統一發票", "收據", "簽收單"};
    for (int year = ctx.firstYear; year <= ctx.lastYear; ++year) {
        int sortNo = 0;
        for (const Subject& s : subjects()) {
            const long long expected = static_cast<long long>(options.paymentsPerYear) * s.weight /
                                       weightSum * (s.lowAmount + s.highAmount) / 2;
            const long long budget = roundTo(expected * rng.between(95, 125) / 100, 1000);
            out.subjects.rows.push_back(subjectRow.start()
                                            .utf8("subject", s.name)
                                            .big5("year", rocYearText(year))
                                            .number("sort_no", ++sortNo)
                                            .number("budget", budget)
                                            .take());
        }
        std::vector<std::pair<std::string, Row>> payments;
        for (int i = 0; i < options.paymentsPerYear; ++i) {
            const Subject& s = subjects()[rng.weighted(weights)];
            const std::string date = ctx.dateIn(year);
            if (date.empty()) continue;
            std::string detail = rng.pick(s.details);
            if (s.name == "人事費" || s.name == "房租") {
                detail = std::to_string(std::stoi(date.substr(4, 2))) + "月份" + detail;
            }
            payment.start()
                .big5("date", date)
                .utf8("subject", s.name)
                .utf8("detail", detail)
                .number("out", roundTo(rng.between(s.lowAmount, s.highAmount), 10));
            if (rng.percent(20)) payment.utf8("note", rng.pick(kNotes));
            payments.emplace_back(date, payment.take());
        }
        std::stable_sort(payments.begin(), payments.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& p : payments) out.outlay.rows.push_back(std::move(p.second));
    }
}

}  // namespace

void makeLedgers(Context& ctx, const DemoOptions& options, const std::vector<MemberFacts>& members,
                 DemoData& out) {
    makeIncome(ctx, options, members, out);
    makeSubjectsAndPayments(ctx, options, out);
}

}  // namespace go::setup::demo
