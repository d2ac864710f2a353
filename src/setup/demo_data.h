#pragma once
// Demo data for association 03: members with practice data and certificates, fee years, change
// log, income receipts, accounting subjects with budgets, payments, and both letter registers,
// over the ten ROC years up to today's. Deterministic: the same options give the same rows.
// Rows are in the field order of the layouts (data/table_layouts.h); text is Big5.

#include <cstdint>
#include <vector>

#include "data/roc_date.h"
#include "data/table_rows.h"

namespace go::setup {

// The setup is written in the data directory's own terms.
using namespace data;

struct DemoOptions {
    uint64_t seed = 20110101;
    CalendarDate today{2025, 6, 30};  // the last day that may carry data
    int years = 10;
    int members = 1500;
    int receiptsPerYear = 3000;
    int paymentsPerYear = 800;
    int lettersPerYear = 500;
    int changeLogRows = 24;
};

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
