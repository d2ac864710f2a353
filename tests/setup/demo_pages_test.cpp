// The demo's printed vouchers and classified reports: every page stamp as the report screen
// leaves it after printing month by month (vouchers) and quarter by quarter (classified reports)
// up to the last whole month before today.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "setup/demo_data.h"
#include "tests/setup/demo_rows.h"

namespace go::setup {
namespace {

using test_support::DemoRows;

const CalendarDate kToday{2025, 6, 30};

const DemoData& demo() {
    static const DemoData data = [] {
        DemoOptions o;
        o.today = kToday;
        return generateDemoData(o);
    }();
    return data;
}

// A printed row: its date and the page it got.
struct Stamp {
    std::string date;
    long long page;
};

std::string month(const std::string& date) {
    return date.substr(0, 6);
}

// Pages of one sequence in print order: printed rows first, from page 1, each page the same as the
// one before or the next, at most `perPage` rows a page, and a page short of that only where a
// printed range ends, so that the next page begins in a later month.
void expectPageRuns(const std::vector<Stamp>& stamps, int perPage, const std::string& what) {
    std::map<long long, std::vector<std::string>> pages;
    long long last = 0;
    bool unprinted = false;
    for (const Stamp& s : stamps) {
        if (s.page == 0) {
            unprinted = true;
            continue;
        }
        ASSERT_FALSE(unprinted) << what << ": a printed row after an unprinted one, " << s.date;
        ASSERT_TRUE(s.page == last || s.page == last + 1)
            << what << ": page " << s.page << " after " << last << " on " << s.date;
        last = s.page;
        pages[s.page].push_back(s.date);
    }
    for (const auto& [page, dates] : pages) {
        EXPECT_LE(dates.size(), static_cast<size_t>(perPage)) << what << " page " << page;
        const auto next = pages.find(page + 1);
        if (dates.size() < static_cast<size_t>(perPage) && next != pages.end()) {
            EXPECT_GT(month(next->second.front()), month(dates.back()))
                << what << ": short page " << page << " within a printed range";
        }
    }
}

// The stamps of the rows of `rows` that `pick` selects, per ROC year, in record order.
std::map<int, std::vector<Stamp>> stampsByYear(const DemoRows& rows, const char* pageField,
                                               const std::function<bool(size_t)>& pick) {
    std::map<int, std::vector<Stamp>> out;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (pick(r)) out[rows.year(r)].push_back({rows.text(r, "date"), rows.number(r, pageField)});
    }
    return out;
}

TEST(DemoPages, CashVoucherPagesHold24RowsAndRunOnThroughTheYear) {
    for (const TableRows* table : {&demo().income, &demo().outlay}) {
        const DemoRows rows(*table);
        for (const auto& [year, stamps] :
             stampsByYear(rows, "rptpage", [](size_t) { return true; })) {
            expectPageRuns(stamps, kVoucherRowsPerPage, table->table + " " + std::to_string(year));
            EXPECT_GT(stamps.front().page, 0) << table->table << " " << year;
        }
        for (size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(rows.logical(r, "rptflag"), rows.number(r, "rptpage") > 0);
        }
    }
}

TEST(DemoPages, IncomeByKindPagesHold26RowsOfEachKind) {
    const DemoRows in(demo().income);
    const std::vector<std::pair<const char*, const char*>> kinds = {
        {"in1", "kpage1"},   {"in2", "kpage2"},   {"in3", "kpage3"}, {"in4", "kpage4"},
        {"in12", "kpage12"}, {"in13", "kpage13"}, {"in7", "kpage7"}, {"in11", "kpage11"}};
    for (const auto& [amount, page] : kinds) {
        const auto byYear = stampsByYear(
            in, page, [&, amount = amount](size_t r) { return in.number(r, amount) != 0; });
        for (const auto& [year, stamps] : byYear) {
            expectPageRuns(stamps, kClassifiedRowsPerPage,
                           std::string(page) + " " + std::to_string(year));
        }
        for (size_t r = 0; r < in.size(); ++r) {
            if (in.number(r, amount) == 0) {
                EXPECT_EQ(in.number(r, page), 0) << page;
            }
        }
    }
}

TEST(DemoPages, OutlayBySubjectPagesHold26RowsOfEachSubject) {
    const DemoRows out(demo().outlay);
    std::set<std::string> subjects;
    for (size_t r = 0; r < out.size(); ++r) subjects.insert(out.text(r, "subject"));
    for (const std::string& subject : subjects) {
        const auto byYear = stampsByYear(
            out, "kindpage", [&](size_t r) { return out.text(r, "subject") == subject; });
        for (const auto& [year, stamps] : byYear) {
            expectPageRuns(stamps, kClassifiedRowsPerPage, "kindpage " + std::to_string(year));
        }
    }
}

TEST(DemoPages, NewCashOutlayVouchersHoldFivePaymentsOfOneDate) {
    const DemoRows out(demo().outlay);
    std::map<int, long long> lastNumber;
    std::string voucherDate;
    int places = 0;
    for (size_t r = 0; r < out.size(); ++r) {
        const long long number = out.number(r, "nrptpage");
        if (number == 0) continue;
        const std::string& date = out.text(r, "date");
        long long& last = lastNumber.try_emplace(out.year(r), out.year(r) * 10000LL).first->second;
        const bool newVoucher = date != voucherDate || places == 5;
        EXPECT_EQ(number, newVoucher ? last + 1 : last) << date;
        last = number;
        places = newVoucher ? 1 : places + 1;
        voucherDate = date;
    }
    EXPECT_EQ(lastNumber.size(), 10u);
}

TEST(DemoPages, WhatWasPrintedEndsBeforeTodaysMonthForVouchersAndQuarterForReports) {
    const DemoRows in(demo().income);
    std::string lastVoucher, lastReport;
    for (size_t r = 0; r < in.size(); ++r) {
        if (in.number(r, "rptpage") > 0) lastVoucher = std::max(lastVoucher, in.text(r, "date"));
        if (in.number(r, "kpage3") > 0) lastReport = std::max(lastReport, in.text(r, "date"));
    }
    EXPECT_EQ(month(lastVoucher), "114/05");
    EXPECT_EQ(month(lastReport), "114/03");
}

}  // namespace
}  // namespace go::setup
