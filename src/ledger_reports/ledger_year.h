#pragma once
// The ledger rows the journal, the classified reports and the monthly statement read: the rows of
// one ROC year of an income table `iNN` and an outlay table `oNN`, with their record numbers, as
// plain values, and the date range a report covers. Reading goes through the engine; everything
// built from the rows is plain computation over these values.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/xbase/handle.h"

namespace go::ledger_reports {

// A date range of one report year, both ends 9-byte ROC date texts in order. Dates compare as
// texts, which orders them because the year is right-aligned.
struct LedgerRange {
    std::string start;
    std::string end;

    // The report year: the start date's 3-byte year part.
    std::string year() const { return start.substr(0, 3); }
    bool inYear(std::string_view date) const { return date.substr(0, 3) == year(); }
    // A row of the range: of the report year, start <= date <= end.
    bool contains(std::string_view date) const {
        return inYear(date) && date >= start && date <= end;
    }
    // A row before the range: of the report year, date < start.
    bool before(std::string_view date) const { return inYear(date) && date < start; }
};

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

// The kinds of income the reports list; `number` names the fields in<number> and kpage<number>.
bool isIncomeKindNumber(size_t number);

// The visible rows of `income` in its current order. The errors of reading a field.
Result<std::vector<IncomeRow>> readIncomeRows(const xbase::Handle& income);
Result<std::vector<OutlayRow>> readOutlayRows(const xbase::Handle& outlay);

// The income of a row as the statements count it: in1 + in2 + in3 + in4 + in7 + in11.
double countedIncome(const IncomeRow& row);

}  // namespace go::ledger_reports
