// Demo payments of one year. Rent and the staff's salaries are paid every month at fixed amounts
// that grow with the association; the other payments are drawn by subject with amounts of their
// usual range, then scaled together so that the year's outlay is the share of its income that the
// ledgers planned. An association of kind 04 passes its members' premiums on every month.

#include <algorithm>

#include "setup/demo_calendar.h"
#include "setup/demo_ledger_parts.h"

namespace go::setup::demo {
namespace {

// The fixed payments take at most this share, in percent, of the year's planned outlay.
constexpr long long kFixedShare = 70;
// Amounts are whole tens of dollars. Rent and salaries are paid only where the year's plan leaves
// a thousand for each payment, and are then at least a hundred.
constexpr long long kLeastPayment = 10;
constexpr long long kLeastFixedPayment = 1000;

int staffCount(int members) {
    return std::clamp((members + 600) / 700, 1, 12);
}

long long monthlyRent(int members) {
    return roundTo(std::clamp(members * 20LL, 6000LL, 150000LL), 1000);
}

// The salary of staff member `s` in a year, raised two percent a year.
long long salary(int s, int yearsSinceFirst) {
    return roundTo((28000 + 3500LL * s) * (100 + 2 * yearsSinceFirst) / 100, 100);
}

std::string monthWord(int month) {
    return std::to_string(month) + "月份";
}

// Payments on the first office day from the 5th of every month up to today.
void monthly(Context& ctx, int year, const std::string& subject, const std::string& detail,
             long long amount, std::vector<Payment>& out) {
    for (int month = 1; month <= 12; ++month) {
        const std::string date = toRocText(officeDayOnOrAfter({year + kRocOffset, month, 5}));
        if (date > ctx.todayText) break;
        out.push_back({date, subject, monthWord(month) + detail, amount, {}});
    }
}

// The premiums collected in each half of the year, passed on in six monthly payments each, the
// last of them taking what the division left over.
void passPremiumsOn(Context& ctx, int year, const std::vector<Receipt>& receipts,
                    std::vector<Payment>& out) {
    struct Pass {
        const char* subject;
        const char* payee;
        std::vector<Heading> headings;
    };
    const std::vector<Pass> passes = {{kLabourInsuranceSubject, "勞保局", {In8}},
                                      {kHealthInsuranceSubject, "健保局", {In9, In10}}};
    for (const Pass& pass : passes) {
        for (int half = 0; half < 2; ++half) {
            long long collected = 0;
            for (const Receipt& r : receipts) {
                const int month = std::stoi(r.date.substr(4, 2));
                if ((month > 6) != (half == 1)) continue;
                for (Heading h : pass.headings) collected += r.amounts[h];
            }
            if (collected == 0) continue;
            for (int i = 0; i < 6; ++i) {
                const int month = half * 6 + i + 1;
                const std::string date =
                    toRocText(officeDayOnOrAfter({year + kRocOffset, month, 15}));
                if (date > ctx.todayText) break;
                const long long amount = i < 5 ? collected / 6 : collected - 5 * (collected / 6);
                out.push_back(
                    {date, pass.subject, monthWord(month) + "保險費", amount, pass.payee});
            }
        }
    }
}

// The other payments, by the subjects' weights, with amounts of their usual range; rent is only
// paid monthly.
std::vector<Payment> drawOthers(Context& ctx, int year, int count) {
    DemoRandom& rng = ctx.rng;
    static const std::vector<std::string> kNotes = {"統一發票", "收據", "簽收單"};
    static const std::vector<std::string> kStaffExtras = {"勞健保費", "年終獎金", "加班費"};
    std::vector<int> weights;
    for (const Subject& s : subjects()) weights.push_back(s.name == kRentSubject ? 0 : s.weight);
    std::vector<Payment> drawn;
    for (int i = 0; i < count; ++i) {
        const Subject& s = subjects()[rng.weighted(weights)];
        const std::string date = ctx.dateIn(year);
        if (date.empty()) continue;
        Payment p;
        p.date = date;
        p.subject = s.name;
        p.detail = s.name == kStaffSubject ? rng.pick(kStaffExtras) : rng.pick(s.details);
        p.out = rng.between(s.lowAmount, s.highAmount);
        if (rng.percent(20)) p.note = rng.pick(kNotes);
        drawn.push_back(std::move(p));
    }
    return drawn;
}

}  // namespace

std::vector<std::string> subjectNames(const Context& ctx) {
    std::vector<std::string> names;
    for (const Subject& s : subjects()) names.push_back(s.name);
    if (ctx.kind == "04") {
        names.push_back(kLabourInsuranceSubject);
        names.push_back(kHealthInsuranceSubject);
    }
    return names;
}

std::vector<Payment> yearPayments(Context& ctx, const DemoOptions& options, int year,
                                  long long target, const std::vector<Receipt>& receipts) {
    std::vector<Payment> fixed;
    const int staff = staffCount(options.members);
    monthly(ctx, year, kRentSubject, "會所租金", monthlyRent(options.members), fixed);
    for (int s = 0; s < staff; ++s) {
        monthly(ctx, year, kStaffSubject, "薪資", salary(s, year - ctx.firstYear), fixed);
    }
    // A small association pays less rent and part-time salaries; one too small for an office of
    // its own pays neither.
    const long long fixedCap = target * kFixedShare / 100;
    if (fixedCap < kLeastFixedPayment * static_cast<long long>(fixed.size())) fixed.clear();
    long long fixedSum = 0;
    for (const Payment& p : fixed) fixedSum += p.out;
    if (fixedSum > fixedCap) {
        const long long before = fixedSum;
        fixedSum = 0;
        for (Payment& p : fixed) {
            p.out = std::max(kLeastFixedPayment / 10, roundTo(p.out * fixedCap / before, 100));
            fixedSum += p.out;
        }
    }
    const long long rest = std::max(0LL, target - fixedSum);
    const int fixedPerYear = fixed.empty() ? 0 : 12 * (1 + staff);
    const long long room = options.paymentsPerYear - fixedPerYear - (ctx.kind == "04" ? 24 : 0);
    const long long count = std::max(0LL, std::min(room, rest / (kLeastPayment * 20)));
    std::vector<Payment> others = drawOthers(ctx, year, static_cast<int>(count));
    long long natural = 0;
    for (const Payment& p : others) natural += p.out;

    std::vector<Payment> payments = std::move(fixed);
    for (Payment& p : others) {
        if (natural > 0) p.out = std::max(kLeastPayment, roundTo(p.out * rest / natural, 10));
        payments.push_back(std::move(p));
    }
    if (ctx.kind == "04") passPremiumsOn(ctx, year, receipts, payments);
    std::stable_sort(payments.begin(), payments.end(),
                     [](const Payment& a, const Payment& b) { return a.date < b.date; });
    return payments;
}

}  // namespace go::setup::demo
