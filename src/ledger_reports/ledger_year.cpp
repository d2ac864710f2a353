#include "ledger_reports/ledger_year.h"

#include "ledger_reports/ledger_rows.h"

namespace go::ledger_reports {
namespace {

constexpr size_t kKindNumbers[] = {1, 2, 3, 4, 7, 11, 12, 13};

template <typename Row, typename Read>
std::vector<Row> readRows(const xbase::Handle& handle, Read read) {
    std::vector<Row> rows;
    handle.scan([&](const xbase::RecordView& view, uint32_t recno) {
        Row row = read(view);
        row.recno = recno;
        rows.push_back(std::move(row));
        return true;
    });
    return rows;
}

}  // namespace

std::vector<IncomeRow> readIncomeRows(const xbase::Handle& income) {
    return readRows<IncomeRow>(income, [](const xbase::RecordView& v) {
        IncomeRow row;
        row.date = fieldText(v, "date");
        row.ino = fieldText(v, "ino");
        row.company = fieldText(v, "company");
        for (size_t k : kKindNumbers) {
            row.in[k] = fieldNumber(v, "in" + std::to_string(k));
            row.kpage[k] = fieldNumber(v, "kpage" + std::to_string(k));
        }
        row.rptpage = fieldNumber(v, "rptpage");
        row.out = fieldNumber(v, "out");
        return row;
    });
}

std::vector<OutlayRow> readOutlayRows(const xbase::Handle& outlay) {
    return readRows<OutlayRow>(outlay, [](const xbase::RecordView& v) {
        OutlayRow row;
        row.date = fieldText(v, "date");
        row.subject = fieldText(v, "subject");
        row.detail = fieldText(v, "detail");
        row.note = fieldText(v, "note");
        row.out = fieldNumber(v, "out");
        row.rptpage = fieldNumber(v, "rptpage");
        row.rptflag = fieldText(v, "rptflag") == "T";
        row.kindpage = fieldNumber(v, "kindpage");
        row.nrptpage = fieldNumber(v, "nrptpage");
        return row;
    });
}

double countedIncome(const IncomeRow& row) {
    return row.in[1] + row.in[2] + row.in[3] + row.in[4] + row.in[7] + row.in[11];
}

}  // namespace go::ledger_reports
