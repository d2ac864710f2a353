#include "outlay/outlay_query.h"

#include "data/roc_date.h"
#include "platform/text/big5_text.h"
#include "platform/text/char_match.h"
#include "platform/xbase/field_value.h"

namespace go::outlay {
namespace {

bool fieldHolds(const xbase::RowView& row, const char* field, const std::string& part) {
    const int f = row.fieldIndex(field);
    return f >= 0 && text::matchesPattern(row.raw(f), "%" + text::trim(part) + "%");
}

std::vector<xbase::CursorColumn> resultColumns(const xbase::Table& table) {
    std::vector<xbase::CursorColumn> columns;
    for (const xbase::FieldDef& f : table.header().fields) {
        if (f.flags & 0x01) continue;  // the hidden null flags
        columns.push_back({f.name, f.type, f.length, f.decimals, false});
    }
    columns.push_back({"rec", 'N', 10, 0, false});
    return columns;
}

}  // namespace

bool matchesQuery(const xbase::RowView& row, const OutlayQuery& query) {
    if (!data::isBlankDate(query.date)) {
        const int f = row.fieldIndex("date");
        if (f < 0 || row.raw(f) != query.date) return false;
    }
    return fieldHolds(row, "subject", query.subject) && fieldHolds(row, "detail", query.detail);
}

Result<xbase::Cursor> searchOutlay(const xbase::Handle& outlay, const OutlayQuery& query) {
    const xbase::Table& table = outlay.table();
    xbase::Cursor set("temptst", resultColumns(table));
    Status failed;
    outlay.scan([&](const xbase::RecordView& row, uint32_t recno) {
        if (!matchesQuery(row, query)) return true;
        std::vector<xbase::Cell> cells;
        for (size_t i = 0; i < table.header().fields.size(); ++i) {
            const xbase::FieldDef& f = table.header().fields[i];
            if (f.flags & 0x01) continue;
            cells.emplace_back(xbase::decodeField(f, row.raw(static_cast<int>(i))));
        }
        cells.emplace_back(xbase::Value{xbase::Value::Kind::Number, {}, double(recno), false});
        failed = set.appendRow(std::move(cells));
        return failed.isOk();
    });
    if (!failed) return failed;
    set.goTop();
    return set;
}

}  // namespace go::outlay
