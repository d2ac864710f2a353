#pragma once
// The ledger rows the journal, the classified reports and the monthly statement read: the rows of
// an income table `iNN` and an outlay table `oNN` with their record numbers, as plain values.
// Reading goes through the engine; everything built from the rows is plain computation over them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/xbase/handle.h"

namespace go::ledger_reports {

// Amount and kind page fields of an income row are indexed by their number: in[3] is `in3`,
// kpage[12] is `kpage12`.
inline constexpr size_t kIncomeFieldSlots = 14;

struct IncomeRow {
    uint32_t recno = 0;
    std::string date;  // 9 bytes
    std::string ino;
    std::string company;
    std::array<double, kIncomeFieldSlots> in{};
    std::array<double, kIncomeFieldSlots> kpage{};
    double rptpage = 0;
    double out = 0;
};

struct OutlayRow {
    uint32_t recno = 0;
    std::string date;     // 9 bytes
    std::string subject;  // as stored, blanks kept
    std::string detail;
    std::string note;
    double out = 0;
    double rptpage = 0;
    bool rptflag = false;
    double kindpage = 0;
    double nrptpage = 0;
};

// The visible rows of a ledger in its current order, only those of `year` (3-byte ROC year text)
// when one is given; a field the table lacks reads as blank or 0.
std::vector<IncomeRow> readIncomeRows(const xbase::Handle& income, std::string_view year = {});
std::vector<OutlayRow> readOutlayRows(const xbase::Handle& outlay, std::string_view year = {});

// The income of a row as the statements count it: in1 + in2 + in3 + in4 + in7 + in11.
double countedIncome(const IncomeRow& row);

}  // namespace go::ledger_reports
