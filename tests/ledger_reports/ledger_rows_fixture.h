#pragma once
// Ledger rows written in a test as a few readable fields: receipts and payments of the report
// year with their record numbers in the order given, Big5 text from UTF-8.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ledger_reports/ledger_year.h"
#include "platform/xbase/cursor.h"
#include "tests/support/big5.h"

namespace go::ledger_reports::testing {

struct Receipt {
    const char* date;
    const char* ino;
    std::vector<std::pair<size_t, double>> amounts;     // {3, 2000}: in3 = 2000
    std::vector<std::pair<size_t, double>> pages = {};  // {1, 4}: kpage1 = 4
    double rptpage = 0;
    const char* company = "王小明";
};

inline std::vector<IncomeRow> receipts(std::initializer_list<Receipt> list) {
    std::vector<IncomeRow> rows;
    for (const Receipt& r : list) {
        IncomeRow row;
        row.recno = static_cast<uint32_t>(rows.size() + 1);
        row.date = r.date;
        row.ino = r.ino;
        row.company = testing_support::big5(r.company);
        for (auto [k, v] : r.amounts) row.in.at(k) = v;
        for (auto [k, v] : r.pages) row.kpage.at(k) = v;
        row.rptpage = r.rptpage;
        rows.push_back(std::move(row));
    }
    return rows;
}

struct Payment {
    const char* date;
    const char* subject;
    double out;
    double kindpage = 0;
    const char* detail = "文具";
};

inline std::vector<OutlayRow> payments(std::initializer_list<Payment> list) {
    std::vector<OutlayRow> rows;
    for (const Payment& p : list) {
        OutlayRow row;
        row.recno = static_cast<uint32_t>(rows.size() + 1);
        row.date = p.date;
        row.subject = testing_support::big5(p.subject);
        row.subject.resize(60, ' ');
        row.detail = testing_support::big5(p.detail);
        row.out = p.out;
        row.kindpage = p.kindpage;
        rows.push_back(std::move(row));
    }
    return rows;
}

// A column of every row of a cursor in its order: text right-trimmed, numbers as numbers.
inline std::vector<std::string> texts(const xbase::Cursor& c, const char* column) {
    std::vector<std::string> out;
    const int i = c.columnIndex(column);
    for (size_t r = 0; r < c.rowCount(); ++r) {
        const std::string& t = c.cell(r, static_cast<size_t>(i))->text;
        out.push_back(t.substr(0, t.find_last_not_of(' ') + 1));
    }
    return out;
}
inline std::vector<double> numbers(const xbase::Cursor& c, const char* column) {
    std::vector<double> out;
    const int i = c.columnIndex(column);
    for (size_t r = 0; r < c.rowCount(); ++r)
        out.push_back(c.cell(r, static_cast<size_t>(i))->number);
    return out;
}

}  // namespace go::ledger_reports::testing
