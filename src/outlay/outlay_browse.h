#pragma once
// The outlay browse screen `obrow` ("支出帳資料瀏覽"): the rows of `temptst` in a read-only grid,
// one line per row in the outlay table's stored order, with the columns 日期, 會計科目, 摘　　要,
// 支出金額 and 備註. "結束瀏覽" ends it and names the row under the grid's cursor, which the entry
// screen then makes current.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/table_source.h"
#include "platform/xbase/cursor.h"

namespace go::outlay {

class OutlayBrowse final : public ui::TableSource {
public:
    explicit OutlayBrowse(xbase::Cursor results);

    // The grid's cursor moved to `row`.
    void choose(int row);
    // 結束瀏覽: the record number of the row under the grid's cursor (0 when there is none).
    uint32_t finish();

    int current() const { return m_current; }
    bool finished() const { return m_finished; }

    int columnCount() const override;
    ui::ColumnInfo column(int index) const override;
    int rowCount() const override;
    std::string cell(int row, int column) const override;

private:
    xbase::Cursor m_results;
    int m_current = 0;
    bool m_finished = false;
};

}  // namespace go::outlay
