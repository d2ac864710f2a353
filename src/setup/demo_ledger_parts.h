#pragma once
// Internal to the demo generator: the pieces of one ledger year. The receipts of a year are made
// first; its payments are then sized so that they take the share of the year's income that the
// year's budget plan gives them; the report pages of what was printed are stamped last.

#include <array>
#include <string>
#include <vector>

#include "setup/demo_parts.h"

namespace go::setup::demo {

// The eleven income headings in the order of their fields.
inline constexpr std::array<const char*, 11> kHeadings = {
    "in1", "in2", "in3", "in4", "in7", "in8", "in9", "in10", "in11", "in12", "in13"};
enum Heading { In1, In2, In3, In4, In7, In8, In9, In10, In11, In12, In13 };

struct Receipt {
    std::string date;
    std::string indx;
    std::string payer;  // UTF-8
    std::string note;   // UTF-8
    std::array<long long, kHeadings.size()> amounts{};

    long long total() const;
};

long long roundTo(long long value, long long unit);

// The receipts of a ROC year other than the balance brought forward, in date order: the fee
// receipts of the members' paid years (with the insurance premiums for kind 04) and others up to
// the yearly count.
std::vector<Receipt> yearReceipts(Context& ctx, const DemoOptions& options,
                                  const std::vector<MemberFacts>& members, int year);

struct Payment {
    std::string date;
    std::string subject;  // UTF-8
    std::string detail;   // UTF-8
    long long out = 0;
    std::string note;  // UTF-8
};

// The payments of a ROC year in date order: rent and salaries every month, the premiums that an
// association of kind 04 collected passed on every month, and other payments whose amounts are
// scaled so that all but the premiums add up to about `target`.
std::vector<Payment> yearPayments(Context& ctx, const DemoOptions& options, int year,
                                  long long target, const std::vector<Receipt>& receipts);

// The subjects an association of the context's kind pays under, in their sort order.
std::vector<std::string> subjectNames(const Context& ctx);

// A range of dates printed in one run of a report, as ROC date text.
struct DateRange {
    std::string from;
    std::string to;
};
// The ranges of a ROC year printed `monthsEach` months at a time, up to the last whole range
// before today's month.
std::vector<DateRange> printedRanges(int rocYear, int monthsEach, const CalendarDate& today);

// Stamps the income rows [begin, end) of one ROC year as the report screen does for each range
// printed: the cash receipt voucher's page (24 rows a page) and, for each income kind, the page of
// the income-by-kind report (26 rows a page).
void stampIncome(std::vector<Row>& rows, size_t begin, size_t end,
                 const std::vector<DateRange>& vouchers, const std::vector<DateRange>& classified);
// The same for outlay rows: the cash outlay voucher's page, the new cash outlay voucher's number
// (five payments of a date to a voucher, from " 94/08/01") and the outlay-by-subject page.
void stampOutlay(std::vector<Row>& rows, size_t begin, size_t end, int rocYear,
                 const std::vector<DateRange>& vouchers, const std::vector<DateRange>& classified);

}  // namespace go::setup::demo
