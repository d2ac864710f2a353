#pragma once
// The rows a clean-up tool hands to the user for review, as an editable grid over the engine's
// handle of the table they belong to. The handle buffers one row: an edit goes into the buffer,
// leaving the row (another row, or closing the grid) writes it, as a record screen's save does;
// a write that fails is shown in the stop box and the grid stays on the row with its edits,
// which the user may throw away, as a record screen's cancel does.
// Only the columns marked editable take edits; a text longer than its field is refused.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/dialogs.h"
#include "platform/ui/editable_rows.h"
#include "platform/xbase/handle.h"

namespace go::address_tools {

struct ReviewColumn {
    std::string field;    // "addr"
    std::string heading;  // UTF-8
    bool editable = false;
};

class ReviewRows final : public ui::EditableRows {
public:
    // The rows `recnos` of `handle`, which must be in row buffering (Invalid otherwise).
    ReviewRows(xbase::Handle& handle, std::vector<ReviewColumn> columns,
               std::vector<uint32_t> recnos, ui::Dialogs& dialogs);

    int columnCount() const override { return static_cast<int>(m_columns.size()); }
    ui::ColumnInfo column(int index) const override;
    int rowCount() const override { return static_cast<int>(m_recnos.size()); }
    std::string cell(int row, int column) const override;
    std::string fieldName(int column) const override;
    bool editable(int column) const override;
    bool edit(int row, int column, const std::string& big5) override;
    bool leaveRow() override;
    void revertRow() override { m_h.revert(); }

private:
    size_t widthOf(const std::string& field) const;

    xbase::Handle& m_h;
    std::vector<ReviewColumn> m_columns;
    std::vector<uint32_t> m_recnos;
    ui::Dialogs& m_dialogs;
};

}  // namespace go::address_tools
