#pragma once
// Demo data for association 03: members with practice data and certificates, fee years, change
// log, income receipts, accounting subjects with budgets, payments, and both letter registers,
// over the ten ROC years up to today's, as a secretariat would have kept them: entries on office
// days only, brought-forward balances that follow from the year before, and the vouchers and
// classified reports of the past months printed. Deterministic: the same options give the same
// rows. Rows are in the field order of the layouts (data/table_layouts.h); text is Big5.

#include <cstdint>
#include <string>
#include <vector>

#include "data/roc_date.h"
#include "data/table_rows.h"

namespace go::setup {

// The setup is written in the data directory's own terms.
using namespace data;

inline constexpr int kMaxDemoMembers = 9999;  // membership numbers have four digits

// Rows to a page of the printed cash vouchers (cashpgno) and classified reports (kindpgno): the
// counts by which the report screen stamps its pages.
inline constexpr int kVoucherRowsPerPage = 24;
inline constexpr int kClassifiedRowsPerPage = 26;

struct DemoOptions {
    uint64_t seed = 20110101;
    CalendarDate today{2025, 6, 30};  // the last day that may carry data
    std::string kind = "01";          // the association's kind
    std::string associationName;      // UTF-8; what the kind's name rules look at
    int years = 10;
    // The first covered years were kept with an earlier program, which alone entered change
    // fees and business-activity income (in12, in13).
    int earlierProgramYears = 4;
    int members = 1500;
    int receiptsPerYear = 3000;
    int paymentsPerYear = 800;
    int lettersPerYear = 500;
    int changeLogRows = 24;
};

// The options of a demo of `members` members (1 to kMaxDemoMembers), with receipts, payments
// and change log in proportion to the 1,500 members of the default.
DemoOptions demoOptionsFor(int members);

struct DemoData {
    TableRows members{"c03", {}};
    TableRows feeYears{"f03", {}};
    TableRows changeLog{"c03bak", {}};
    TableRows income{"i03", {}};
    TableRows subjects{"subject", {}};
    TableRows outlay{"o03", {}};
    TableRows incoming{"di03", {}};
    TableRows outgoing{"do03", {}};

    // Every table, in the order above.
    std::vector<const TableRows*> all() const {
        return {&members, &feeYears, &changeLog, &income, &subjects, &outlay, &incoming, &outgoing};
    }
};

DemoData generateDemoData(const DemoOptions& options);

}  // namespace go::setup
