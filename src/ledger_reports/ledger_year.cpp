#include "ledger_reports/ledger_year.h"

#include "platform/xbase/field_value.h"

namespace go::ledger_reports {
namespace {

constexpr size_t kKindNumbers[] = {1, 2, 3, 4, 7, 11, 12, 13};

// Reads field values of the rows a scan visits; a field the table lacks is kept as the failure.
class RowReader {
public:
    RowReader(const xbase::Table& table, const xbase::RecordView& row)
        : m_table(table), m_row(row) {}
    std::string text(std::string_view field) { return decode(field).text; }
    double number(std::string_view field) { return expr::numberOf(decode(field)); }
    bool logical(std::string_view field) { return expr::logicalOf(decode(field)); }
    const Status& status() const { return m_status; }

private:
    xbase::Value decode(std::string_view field) {
        const int f = m_row.fieldIndex(field);
        if (f < 0) {
            if (m_status.isOk())
                m_status = notFound(m_table.path() + ": no field " + std::string(field));
            return expr::nullValue();
        }
        return xbase::decodeField(m_row.field(f), m_row.raw(f));
    }
    const xbase::Table& m_table;
    const xbase::RecordView& m_row;
    Status m_status;
};

template <typename Row, typename Read>
Result<std::vector<Row>> readRows(const xbase::Handle& handle, Read read) {
    std::vector<Row> rows;
    Status failure;
    handle.scan([&](const xbase::RecordView& view, uint32_t recno) {
        RowReader reader(handle.table(), view);
        Row row = read(reader);
        row.recno = recno;
        if (!reader.status().isOk()) {
            failure = reader.status();
            return false;
        }
        rows.push_back(std::move(row));
        return true;
    });
    if (!failure.isOk()) return failure;
    return rows;
}

}  // namespace

bool isIncomeKindNumber(size_t number) {
    for (size_t k : kKindNumbers)
        if (k == number) return true;
    return false;
}

Result<std::vector<IncomeRow>> readIncomeRows(const xbase::Handle& income) {
    return readRows<IncomeRow>(income, [](RowReader& r) {
        IncomeRow row;
        row.date = r.text("date");
        row.ino = r.text("ino");
        row.company = r.text("company");
        for (size_t k : kKindNumbers) {
            row.in[k] = r.number("in" + std::to_string(k));
            row.kpage[k] = r.number("kpage" + std::to_string(k));
        }
        row.rptpage = r.number("rptpage");
        row.out = r.number("out");
        return row;
    });
}

Result<std::vector<OutlayRow>> readOutlayRows(const xbase::Handle& outlay) {
    return readRows<OutlayRow>(outlay, [](RowReader& r) {
        OutlayRow row;
        row.date = r.text("date");
        row.subject = r.text("subject");
        row.detail = r.text("detail");
        row.note = r.text("note");
        row.out = r.number("out");
        row.rptpage = r.number("rptpage");
        row.rptflag = r.logical("rptflag");
        row.kindpage = r.number("kindpage");
        row.nrptpage = r.number("nrptpage");
        return row;
    });
}

double countedIncome(const IncomeRow& row) {
    return row.in[1] + row.in[2] + row.in[3] + row.in[4] + row.in[7] + row.in[11];
}

}  // namespace go::ledger_reports
