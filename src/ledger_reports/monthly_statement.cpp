/*
 * Computes the monthly statement from ledger rows already in memory. Outlay is first summed by
 * subject for the month and for the earlier months of the year, and income is summed alongside.
 * The subject table then decides which rows the cursor gets, each looking up its two sums. Last,
 * the totals are set both as numbers and as separated text for the layout.
 */
#include "ledger_reports/monthly_statement.h"

#include <map>

#include "ledger_reports/amount_text.h"
#include "ledger_reports/ledger_rows.h"
#include "platform/text/big5_text.h"
#include "platform/xbase/field_value.h"

namespace go::ledger_reports {
namespace {

// Where a ledger date stands against the statement's month.
enum class Period { OtherYear, EarlierMonth, Month, LaterMonth };

// Compares by bytes, so ty must be 3 bytes and tm 2 with a leading zero. With "113" and "04", the
// date "113/04/09" is Month, "113/03/31" EarlierMonth and "113/11/02" LaterMonth. An unpadded "4"
// would break both the match and the order.
Period periodOf(std::string_view date, const std::string& ty, const std::string& tm) {
    if (date.substr(0, 3) != ty) return Period::OtherYear;
    if (date.substr(0, 6) == ty + "/" + tm) return Period::Month;
    return date.substr(4, 2) < tm ? Period::EarlierMonth : Period::LaterMonth;
}

std::string separated(double n) {
    return transdr(xbase::numberText(n));
}

}  // namespace

std::vector<SubjectRow> readSubjectRows(const xbase::Handle& subjects) {
    std::vector<SubjectRow> rows;
    subjects.scan([&](const xbase::RecordView& row, uint32_t) {
        rows.push_back(
            {fieldText(row, "subject"), fieldText(row, "year"), fieldNumber(row, "budget")});
        return true;
    });
    return rows;
}

std::string statementYear(std::string_view typed) {
    return text::padLeft(text::trim(typed), 3);
}

std::string statementMonth(std::string_view typed) {
    return text::padLeft(text::trim(typed), 2, '0');
}

Result<MonthlyStatement> buildMonthlyStatement(const std::string& ty, const std::string& tm,
                                               const std::vector<IncomeRow>& income,
                                               const std::vector<OutlayRow>& outlay,
                                               const std::vector<SubjectRow>& subjects) {
    MonthlyStatement s;
    s.rptsear = xbase::Cursor("rptsear", {{"subject", 'C', 40},
                                          {"budget", 'N', 9},
                                          {"sumout_now", 'N', 12},
                                          {"sumout_last", 'N', 12}});
    std::map<std::string, double> now;
    std::map<std::string, double> last;
    for (const OutlayRow& r : outlay) {
        const Period p = periodOf(r.date, ty, tm);
        // Trailing blanks go on both sides of the match, here and in the subject loop, because the
        // two tables store names at different widths.
        const std::string subject = text::rtrim(r.subject);
        if (p == Period::Month) {
            s.monthHasOutlay = true;
            now[subject] += r.out;
        }
        if (p == Period::EarlierMonth) last[subject] += r.out;
        // Summed apart from the subject maps, so the total does not depend on a subject being
        // listed.
        if (p == Period::Month || p == Period::EarlierMonth) s.tout += r.out;
    }
    for (const IncomeRow& r : income) {
        const Period p = periodOf(r.date, ty, tm);
        if (p == Period::Month) s.tinNow += countedIncome(r);
        // A blank or "00" month sorts before "01", so in January this test keeps such receipts out
        // of the earlier income.
        if (p == Period::EarlierMonth && tm != "01") s.tinLast += countedIncome(r);
    }
    auto sumOf = [](const std::map<std::string, double>& sums, const std::string& subject) {
        const auto it = sums.find(subject);
        // A subject without outlay gets 0 and still has its row with the budget.
        return it == sums.end() ? 0.0 : it->second;
    };
    for (const SubjectRow& subject : subjects) {
        if (subject.year != ty) continue;
        const std::string name = text::rtrim(subject.subject);
        s.sumBudget += subject.budget;
        // The cells must follow the column order given to the cursor above: name, budget, this
        // month, earlier months.
        GO_TRY(s.rptsear.appendRow(
            {expr::textValue(subject.subject), expr::numberValue(subject.budget),
             expr::numberValue(sumOf(now, name)), expr::numberValue(sumOf(last, name))}));
    }
    s.rptsear.goTop();
    s.totalIn = separated(s.tinNow + s.tinLast);
    s.totalOut = separated(s.tout);
    // With 500 this month, 1500 earlier and 800 spent, the remainder is 500 + 1500 - 800 = 1200.
    s.remain = separated(s.tinNow + s.tinLast - s.tout);
    const auto textOf = [](const std::string& t) { return report::Value::text(t); };
    const auto number = [](double n) { return report::Value::number(n); };
    s.values.set("ty", textOf(ty));
    s.values.set("tm", textOf(tm));
    s.values.set("tin_now", number(s.tinNow));
    s.values.set("tin_last", number(s.tinLast));
    s.values.set("tout", number(s.tout));
    s.values.set("total_in", textOf(s.totalIn));
    s.values.set("total_out", textOf(s.totalOut));
    s.values.set("remain", textOf(s.remain));
    s.values.set("sum_budget", number(s.sumBudget));
    return s;
}

}  // namespace go::ledger_reports
