// Demo receipts of one year: an annual-fee receipt for every paid fee year (with the entrance fee
// in the year of joining), and donations, arrears, miscellaneous income and, in the years of the
// earlier program, change fees and business-activity income. An association of kind 04 collects
// its members' insurance premiums with the fee and again in the second half of the year, and its
// receipts name no member number.

#include <algorithm>

#include "setup/demo_ledger_parts.h"

namespace go::setup::demo {
namespace {

constexpr long long kEntranceFee = 3000;
constexpr long long kAnnualFee = 2400;

// Monthly premiums of a member of an association of kind 04.
struct Premiums {
    long long labour;
    long long health;
    int dependants;
};

Premiums premiumsOf(DemoRandom& rng) {
    return {rng.between(8, 20) * 100, rng.between(7, 17) * 100,
            static_cast<int>(rng.weighted({50, 30, 20}))};
}

// Six months of premiums on one receipt.
void addHalfYear(Receipt& r, const Premiums& p) {
    r.amounts[In8] = p.labour * 6;
    r.amounts[In9] = p.health * 6;
    r.amounts[In10] = p.health * p.dependants * 6;
}

// The receipts of the members who belong to the association in `year`.
void memberReceipts(Context& ctx, const std::vector<MemberFacts>& members, int year,
                    std::vector<Receipt>& out, std::vector<const MemberFacts*>& active) {
    const bool insurance = ctx.kind == "04";
    for (const MemberFacts& m : members) {
        if (m.joinYear > year || m.lastActiveYear < year) continue;
        active.push_back(&m);
        for (const std::string& date : m.paidDates) {
            if (rocYearOf(date) != year) continue;
            Receipt r;
            r.date = date;
            r.indx = insurance ? "" : m.indx;
            r.payer = m.payerUtf8;
            r.amounts[In3] = kAnnualFee;
            r.note = yearWord(year) + "年度常年會費";
            if (date == m.joinDate) {
                r.amounts[In1] = kEntranceFee;
                r.note = "入會費及" + r.note;
            }
            if (insurance) {
                const Premiums p = premiumsOf(ctx.rng);
                addHalfYear(r, p);
                out.push_back(r);
                Receipt second;
                second.date = ctx.dateBetween(std::max(date, toRocText({year + kRocOffset, 7, 1})),
                                              toRocText({year + kRocOffset, 9, 30}));
                second.payer = m.payerUtf8;
                second.note = "下半年勞健保費";
                addHalfYear(second, p);
                if (!second.date.empty()) out.push_back(second);
                continue;
            }
            out.push_back(r);
        }
    }
}

// A receipt that is not an annual fee, from a member who belongs to the association that year
// (never before the member joined) or from someone else.
Receipt otherReceipt(Context& ctx, int year, const std::vector<const MemberFacts*>& active) {
    DemoRandom& rng = ctx.rng;
    const bool earlier = year <= ctx.lastEarlierProgramYear;
    const bool allHeadings = ctx.kind != "04";  // kind 04 has no donation or arrears fields
    Receipt r;
    const MemberFacts* member = active.empty() ? nullptr : active[rng.index(active.size())];
    switch (rng.weighted(
        {allHeadings ? 10 : 0, allHeadings ? 10 : 0, 55, earlier ? 10 : 0, earlier ? 5 : 0})) {
        case 0:
            r.amounts[In2] = roundTo(rng.between(500, 6000), 500);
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
            r.amounts[In13] = roundTo(rng.between(3000, 30000), 1000);
            r.note = "研習活動贊助";
            break;
    }
    r.date = ctx.dateIn(year);
    if (member) {
        if (!r.date.empty() && r.date < member->joinDate) {
            r.date = ctx.dateBetween(member->joinDate, toRocText({year + kRocOffset, 12, 31}));
        }
        if (ctx.kind != "04") r.indx = member->indx;
        r.payer = member->payerUtf8;
    } else {
        r.payer = rng.pick(otherPayers());
    }
    return r;
}

}  // namespace

long long Receipt::total() const {
    long long sum = 0;
    for (long long a : amounts) sum += a;
    return sum;
}

long long roundTo(long long value, long long unit) {
    return (value + unit / 2) / unit * unit;
}

std::vector<Receipt> yearReceipts(Context& ctx, const DemoOptions& options,
                                  const std::vector<MemberFacts>& members, int year) {
    std::vector<Receipt> receipts;
    std::vector<const MemberFacts*> active;
    memberReceipts(ctx, members, year, receipts, active);
    // Other receipts fill the year up to its usual count; those after today are not there yet.
    const int others = options.receiptsPerYear - 1 - static_cast<int>(active.size());
    for (int i = 0; i < others; ++i) {
        Receipt r = otherReceipt(ctx, year, active);
        if (!r.date.empty()) receipts.push_back(r);
    }
    std::stable_sort(receipts.begin(), receipts.end(),
                     [](const Receipt& a, const Receipt& b) { return a.date < b.date; });
    return receipts;
}

}  // namespace go::setup::demo
