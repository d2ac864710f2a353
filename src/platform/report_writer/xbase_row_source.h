#pragma once
// The report writer's row sources over the table engine: a table handle in its current order
// and filter (deleted rows hidden), and an in-memory cursor in its order.

#include <vector>

#include "platform/report_writer/row_source.h"
#include "platform/xbase/cursor.h"
#include "platform/xbase/handle.h"

namespace go::report {

class HandleRowSource final : public RowSource {
public:
    // The handle's visible fields become the columns, named in lower case.
    explicit HandleRowSource(xbase::Handle& handle);

    const std::vector<Column>& columns() const override { return m_columns; }
    Status first() override;
    Status next() override;
    Status previous() override;
    bool atEnd() const override { return m_h.eof(); }
    bool atFirst() const override { return m_atFirst; }
    Result<Value> value(size_t column) const override;
    uint32_t recordNumber() const override { return m_h.eof() ? 0 : m_h.recno(); }

private:
    xbase::Handle& m_h;
    std::vector<Column> m_columns;
    std::vector<int> m_fields;  // column -> field index
    bool m_atFirst = false;
};

class CursorRowSource final : public RowSource {
public:
    explicit CursorRowSource(xbase::Cursor& cursor);

    const std::vector<Column>& columns() const override { return m_columns; }
    Status first() override;
    Status next() override;
    Status previous() override;
    bool atEnd() const override { return m_c.eof(); }
    bool atFirst() const override { return !m_c.eof() && m_c.position() == 1; }
    Result<Value> value(size_t column) const override;
    // The cursor's own row number (its rows in the order they were made), from 1.
    uint32_t recordNumber() const override;

private:
    xbase::Cursor& m_c;
    std::vector<Column> m_columns;
};

}  // namespace go::report
