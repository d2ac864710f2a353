// The report pages of what the demo's secretariat printed: for each range printed, the rows get
// the pages the report screen writes back, each range continuing from the highest page that the
// year's rows before it carry, and each page holding the report's rows per page.

#include <algorithm>
#include <map>

#include "data/table_layouts.h"
#include "setup/demo_ledger_parts.h"

namespace go::setup::demo {
namespace {

// The first date from which the new cash outlay voucher is printed.
constexpr const char* kFirstNewVoucherDate = " 94/08/01";

long long& number(Row& row, int column) {
    return std::get<long long>(row[column]);
}
const std::string& text(const Row& row, int column) {
    return std::get<std::string>(row[column]);
}

int column(const char* layout, const char* field) {
    return findLayout(layout)->fieldIndex(field);
}

// The rows of a year before a range and within it, in record order.
struct Split {
    std::vector<Row*> before;
    std::vector<Row*> within;
};

Split split(std::vector<Row>& rows, size_t begin, size_t end, const DateRange& range) {
    const int date = column("income_base", "date");  // the first field of both ledgers
    Split s;
    for (size_t i = begin; i < end; ++i) {
        const std::string& d = text(rows[i], date);
        if (d < range.from) s.before.push_back(&rows[i]);
        if (d >= range.from && d <= range.to) s.within.push_back(&rows[i]);
    }
    return s;
}

long long highest(const std::vector<Row*>& rows, int pageColumn) {
    long long page = 0;
    for (Row* r : rows) page = std::max(page, number(*r, pageColumn));
    return page;
}

// Pages of `perPage` rows, in the order given, after the last page used.
void stampPages(const std::vector<Row*>& rows, int pageColumn, long long lastPage, int perPage) {
    for (size_t i = 0; i < rows.size(); ++i) {
        number(*rows[i], pageColumn) = lastPage + 1 + static_cast<long long>(i) / perPage;
    }
}

void stampVoucherPages(const Split& s, const char* layout) {
    const int page = column(layout, "rptpage");
    const int flag = column(layout, "rptflag");
    stampPages(s.within, page, highest(s.before, page), kVoucherRowsPerPage);
    for (Row* r : s.within) r->at(flag) = true;
}

std::vector<Row*> withAmount(const std::vector<Row*>& rows, int amountColumn) {
    std::vector<Row*> out;
    for (Row* r : rows) {
        if (number(*r, amountColumn) != 0) out.push_back(r);
    }
    return out;
}

// The new cash outlay voucher: a new voucher at the first row, at every change of date and after
// every fifth payment of a date, numbered on from the year's last number or from its base.
void stampVoucherNumbers(const Split& s, int rocYear) {
    const int date = column("outlay_base", "date");
    const int voucher = column("outlay_base", "nrptpage");
    long long last = highest(s.before, voucher);
    if (last == 0) last = rocYear * 10000LL;
    std::string voucherDate;
    int places = 0;
    for (Row* r : s.within) {
        if (text(*r, date) != voucherDate || places == 5) {
            ++last;
            voucherDate = text(*r, date);
            places = 0;
        }
        number(*r, voucher) = last;
        ++places;
    }
}

// The outlay-by-subject report: by subject, then date (the order of the tag subdate), each
// subject continuing from its own last page.
void stampSubjectPages(const Split& s) {
    const int subject = column("outlay_base", "subject");
    const int page = column("outlay_base", "kindpage");
    std::map<std::string, std::vector<Row*>> before, within;
    for (Row* r : s.before) before[text(*r, subject)].push_back(r);
    for (Row* r : s.within) within[text(*r, subject)].push_back(r);
    for (const auto& [name, rows] : within) {
        stampPages(rows, page, highest(before[name], page), kClassifiedRowsPerPage);
    }
}

}  // namespace

std::vector<DateRange> printedRanges(int rocYear, int monthsEach, const CalendarDate& today) {
    std::vector<DateRange> ranges;
    const int year = rocYear + kRocOffset;
    for (int first = 1; first + monthsEach - 1 <= 12; first += monthsEach) {
        const int last = first + monthsEach - 1;
        const bool over = year < today.year || (year == today.year && last < today.month);
        if (!over) break;
        ranges.push_back(
            {toRocText({year, first, 1}), toRocText({year, last, daysInMonth(year, last)})});
    }
    return ranges;
}

void stampIncome(std::vector<Row>& rows, size_t begin, size_t end,
                 const std::vector<DateRange>& vouchers, const std::vector<DateRange>& classified) {
    static const std::vector<std::pair<const char*, const char*>> kKinds = {
        {"in1", "kpage1"},   {"in2", "kpage2"},   {"in3", "kpage3"}, {"in4", "kpage4"},
        {"in12", "kpage12"}, {"in13", "kpage13"}, {"in7", "kpage7"}, {"in11", "kpage11"}};
    for (const DateRange& range : vouchers) {
        stampVoucherPages(split(rows, begin, end, range), "income_base");
    }
    for (const DateRange& range : classified) {
        const Split s = split(rows, begin, end, range);
        for (const auto& [amountField, pageField] : kKinds) {
            const int amount = column("income_base", amountField);
            const int page = column("income_base", pageField);
            stampPages(withAmount(s.within, amount), page,
                       highest(withAmount(s.before, amount), page), kClassifiedRowsPerPage);
        }
    }
}

void stampOutlay(std::vector<Row>& rows, size_t begin, size_t end, int rocYear,
                 const std::vector<DateRange>& vouchers, const std::vector<DateRange>& classified) {
    for (const DateRange& range : vouchers) {
        const Split s = split(rows, begin, end, range);
        stampVoucherPages(s, "outlay_base");
        if (range.from >= kFirstNewVoucherDate) stampVoucherNumbers(s, rocYear);
    }
    for (const DateRange& range : classified) stampSubjectPages(split(rows, begin, end, range));
}

}  // namespace go::setup::demo
