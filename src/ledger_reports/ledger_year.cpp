/*
 * Copies the rows of an income or outlay table into plain structs that no longer depend on the
 * table. Each reader lists its field names, resolves them once through Fields, and lets readRows
 * scan, filter by year and add record numbers. Rows keep the order of the scan.
 */
#include "ledger_reports/ledger_year.h"

#include <map>

#include "ledger_reports/ledger_rows.h"

namespace go::ledger_reports {
namespace {

// The numbers for which an income row has an amount and a page field. The largest, 13, must stay
// below kIncomeFieldSlots; slots not listed here, such as in[5], remain 0.
constexpr size_t kKindNumbers[] = {1, 2, 3, 4, 7, 11, 12, 13};

// The fields a reader takes, each looked up once per table.
class Fields {
public:
    Fields(const xbase::Table& table, const std::vector<std::string>& names) {
        for (const std::string& n : names) m_readers.emplace(n, FieldReader(table.schema(), n));
    }
    std::string text(const xbase::RecordView& row, const std::string& name) const {
        // at() throws for a name that was not given to the constructor, so a field read below must
        // also be in its reader's name list.
        return std::string(m_readers.at(name).text(row));
    }
    double number(const xbase::RecordView& row, const std::string& name) const {
        return m_readers.at(name).number(row);
    }
    bool inYear(const xbase::RecordView& row, std::string_view year) const {
        // The first three bytes are the year: "113/04/09" matches "113", and a year below 100
        // needs its leading blank, as in " 99". An empty year lets every row through. The name
        // list must include "date".
        return year.empty() || m_readers.at("date").text(row).substr(0, 3) == year;
    }

private:
    std::map<std::string, FieldReader> m_readers;
};

template <typename Row, typename Read>
std::vector<Row> readRows(const xbase::Handle& handle, const Fields& fields, std::string_view year,
                          Read read) {
    std::vector<Row> rows;
    handle.scan([&](const xbase::RecordView& view, uint32_t recno) {
        // Returning true goes on with the scan, so a row of another year is passed over and does
        // not end it.
        if (!fields.inYear(view, year)) return true;
        Row row = read(view);
        row.recno = recno;
        rows.push_back(std::move(row));
        return true;
    });
    return rows;
}

std::string amountField(size_t k) {
    return "in" + std::to_string(k);
}
std::string pageField(size_t k) {
    return "kpage" + std::to_string(k);
}

}  // namespace

std::vector<IncomeRow> readIncomeRows(const xbase::Handle& income, std::string_view year) {
    std::vector<std::string> names = {"date", "ino", "company", "rptpage", "out"};
    for (size_t k : kKindNumbers) {
        names.push_back(amountField(k));
        names.push_back(pageField(k));
    }
    const Fields f(income.table(), names);
    return readRows<IncomeRow>(income, f, year, [&f](const xbase::RecordView& v) {
        IncomeRow row;
        row.date = f.text(v, "date");
        row.ino = f.text(v, "ino");
        row.company = f.text(v, "company");
        for (size_t k : kKindNumbers) {
            row.in[k] = f.number(v, amountField(k));
            row.kpage[k] = f.number(v, pageField(k));
        }
        row.rptpage = f.number(v, "rptpage");
        row.out = f.number(v, "out");
        return row;
    });
}

std::vector<OutlayRow> readOutlayRows(const xbase::Handle& outlay, std::string_view year) {
    const Fields f(outlay.table(), {"date", "subject", "detail", "note", "out", "rptpage",
                                    "rptflag", "kindpage", "nrptpage"});
    return readRows<OutlayRow>(outlay, f, year, [&f](const xbase::RecordView& v) {
        OutlayRow row;
        row.date = f.text(v, "date");
        row.subject = f.text(v, "subject");
        row.detail = f.text(v, "detail");
        row.note = f.text(v, "note");
        row.out = f.number(v, "out");
        row.rptpage = f.number(v, "rptpage");
        row.rptflag = f.text(v, "rptflag") == "T";
        row.kindpage = f.number(v, "kindpage");
        row.nrptpage = f.number(v, "nrptpage");
        return row;
    });
}

double countedIncome(const IncomeRow& row) {
    // in12 and in13 are read into the row but do not count as income here.
    return row.in[1] + row.in[2] + row.in[3] + row.in[4] + row.in[7] + row.in[11];
}

}  // namespace go::ledger_reports
