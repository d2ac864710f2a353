#pragma once
// The monthly income and expenditure statement (year_iorpt) as data: the cursor `rptsear`, one
// row per accounting subject of the year in the subject table's stored order, and the values the
// layout reads. Income is in1 + in2 + in3 + in4 + in7 + in11 of a receipt; a subject's outlay is
// matched by equal name, trailing blanks aside (the subject table keeps 40 bytes, the outlay 60).
// Outlay under a name that is not a subject of the year counts in the totals only.

#include <string>
#include <vector>

#include "ledger_reports/ledger_year.h"
#include "platform/report_writer/functions.h"
#include "platform/xbase/cursor.h"

namespace go::ledger_reports {

struct SubjectRow {
    std::string subject;  // as stored
    std::string year;     // 3 bytes
    double budget = 0;
};

// The subject table's rows in stored order.
std::vector<SubjectRow> readSubjectRows(const xbase::Handle& subjects);

// The year as typed, right-aligned to 3 bytes ("99" -> " 99"); the month with a leading zero
// to 2 bytes ("3" -> "03").
std::string statementYear(std::string_view typed);
std::string statementMonth(std::string_view typed);

struct MonthlyStatement {
    xbase::Cursor rptsear;
    report::NamedValues values;  // ty tm tin_now tin_last tout total_in total_out remain sum_budget
    bool monthHasOutlay = false;  // false: the caller asks whether to go on and prints nothing
    double tinNow = 0;
    double tinLast = 0;
    double tout = 0;
    double sumBudget = 0;
    std::string totalIn, totalOut, remain;  // with thousands separators
};

// The statement of month `tm` of year `ty` (as statementYear and statementMonth give them).
// Fails only when a cell does not suit its column (Invalid).
Result<MonthlyStatement> buildMonthlyStatement(const std::string& ty, const std::string& tm,
                                               const std::vector<IncomeRow>& income,
                                               const std::vector<OutlayRow>& outlay,
                                               const std::vector<SubjectRow>& subjects);

}  // namespace go::ledger_reports
