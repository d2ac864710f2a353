/*
 * Presents a result cursor as a grid source and turns the chosen grid row back into a record
 * number. The grid's row changes arrive through choose(), and finish() reads the rec column that
 * searchOutlay adds behind the table's own fields. Columns are found in the cursor by field name,
 * so their order there does not matter.
 */
#include "outlay/outlay_browse.h"

#include "platform/xbase/field_value.h"

namespace go::outlay {
namespace {

struct BrowseColumn {
    const char* field;
    ui::ColumnInfo info;
};

const std::vector<BrowseColumn>& browseColumns() {
    static const std::vector<BrowseColumn> kColumns = {
        {"date", {"日期", 9}},        {"subject", {"會計科目", 24}},
        {"detail", {"摘　　要", 26}}, {"out", {"支出金額", 9, ui::CellAlign::Right}},
        {"note", {"備註", 18}},
    };
    return kColumns;
}

}  // namespace

OutlayBrowse::OutlayBrowse(xbase::Cursor results) : m_results(std::move(results)) {}

void OutlayBrowse::choose(int row) {
    // A row outside the set is ignored and the last valid choice stands.
    if (row >= 0 && row < rowCount()) m_current = row;
}

uint32_t OutlayBrowse::finish() {
    m_finished = true;
    const int rec = m_results.columnIndex("rec");
    // m_current starts at 0, so with an empty set it equals rowCount() and the answer is 0, no
    // record.
    if (rec < 0 || m_current >= rowCount()) return 0;
    const xbase::Cell& c = m_results.cell(static_cast<size_t>(m_current), static_cast<size_t>(rec));
    return c ? static_cast<uint32_t>(c->number) : 0;
}

int OutlayBrowse::columnCount() const {
    return static_cast<int>(browseColumns().size());
}

ui::ColumnInfo OutlayBrowse::column(int index) const {
    return browseColumns()[static_cast<size_t>(index)].info;
}

int OutlayBrowse::rowCount() const {
    return static_cast<int>(m_results.rowCount());
}

std::string OutlayBrowse::cell(int row, int column) const {
    const int c = m_results.columnIndex(browseColumns()[static_cast<size_t>(column)].field);
    // A field missing from the set, like a cell without a value, shows as blank.
    if (c < 0) return {};
    const xbase::Cell& v = m_results.cell(static_cast<size_t>(row), static_cast<size_t>(c));
    if (!v) return {};
    return v->kind == xbase::Value::Kind::Number ? xbase::numberText(v->number) : v->text;
}

}  // namespace go::outlay
