/*
 * Presents a table handle or an in-memory cursor to the report writer as rows and columns. Each
 * constructor builds the column list once; value() then asks the engine for a cell by column name
 * and converts it through fromEngine. The sources hold references and move the engine object
 * itself, so it must outlive them, and moving it elsewhere moves the report's row too.
 */
#include "platform/report_writer/xbase_row_source.h"

#include <cctype>

namespace go::report {
namespace {

std::string lower(std::string s) {
    // tolower is undefined for negative values other than EOF, which bytes above 0x7F would be
    // where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

ColumnType columnTypeOf(char type) {
    switch (type) {
        case 'N':
        case 'F':
        case 'I':
        case 'B':
        case 'Y':
            return ColumnType::Number;
        case 'L':
            return ColumnType::Logical;
        case 'D':
            return ColumnType::Date;
        case 'M':
            return ColumnType::Memo;
        default:
            return ColumnType::Text;
    }
}

Value fromEngine(const xbase::Value& v, ColumnType t) {
    switch (v.kind) {
        case xbase::Value::Kind::Number:
            return Value::number(v.number);
        case xbase::Value::Kind::Logical:
            return Value::logical(v.logical);
        case xbase::Value::Kind::Text:
        case xbase::Value::Kind::Date:
            // A cell of a number column that arrives as text still has to count as a number; atof
            // gives 0 when no number leads the text.
            if (t == ColumnType::Number) return Value::number(std::atof(v.text.c_str()));
            return Value::text(v.text);
        case xbase::Value::Kind::Null:
            break;
    }
    return {};
}

}  // namespace

HandleRowSource::HandleRowSource(xbase::Handle& handle) : m_h(handle) {
    const auto& schema = handle.table().schema();
    for (int i = 0; i < schema.fieldCount(); ++i) {
        const xbase::FieldDef& f = schema.field(i);
        if (f.flags & 0x01) continue;  // hidden system column
        m_columns.push_back({lower(f.name), columnTypeOf(f.type), f.length, f.decimals});
        m_fields.push_back(i);
    }
}

Status HandleRowSource::first() {
    m_atFirst = true;
    return m_h.goTop();
}

Status HandleRowSource::next() {
    m_atFirst = false;
    return m_h.skip(1);
}

Status HandleRowSource::previous() {
    if (m_atFirst) return invalid("no row before the first");
    // The flag is false until first() is called, so the start of the table can still be met here.
    GO_TRY(m_h.skip(-1));
    if (m_h.bof()) {
        m_atFirst = true;
        return invalid("no row before the first");
    }
    // On the first row now when nothing comes before it.
    GO_TRY(m_h.skip(-1));
    // bof() tells of the start only after a step past it, so the second step back is a probe. From
    // row 3 the moves are 2, then 1, no bof, and forward to 2 again. From row 2 they are 1, then
    // bof, which marks row 1 as the first.
    m_atFirst = m_h.bof();
    if (!m_atFirst) return m_h.skip(1);
    return Status::ok();
}

Result<Value> HandleRowSource::value(size_t column) const {
    if (column >= m_columns.size() || m_h.eof()) return invalid("no such cell");
    const std::string& name = m_columns[column].name;
    auto v = m_h.value(name);
    if (!v) return v.status();
    // A read that succeeds without a value is a null cell, not an error.
    if (!v->has_value()) return Value();
    return fromEngine(**v, m_columns[column].type);
}

CursorRowSource::CursorRowSource(xbase::Cursor& cursor) : m_c(cursor) {
    for (const auto& c : cursor.columns())
        m_columns.push_back({lower(c.name), columnTypeOf(c.type), c.width, c.decimals});
}

Status CursorRowSource::first() {
    m_c.goTop();
    // Success says nothing about whether there is a row; atEnd() tells that.
    return Status::ok();
}

Status CursorRowSource::next() {
    m_c.skip(1);
    return Status::ok();
}

Status CursorRowSource::previous() {
    if (atFirst()) return invalid("no row before the first");
    // Past the end, the row before is the last one, so goBottom takes the place of a step back.
    if (m_c.eof())
        m_c.goBottom();
    else
        m_c.skip(-1);
    return Status::ok();
}

Result<Value> CursorRowSource::value(size_t column) const {
    if (column >= m_columns.size() || m_c.eof()) return invalid("no such cell");
    auto cell = m_c.value(m_columns[column].name);
    if (!cell) return cell.status();
    if (!cell->has_value()) return Value();
    return fromEngine(**cell, m_columns[column].type);
}

uint32_t CursorRowSource::recordNumber() const {
    auto row = m_c.currentRow();
    // Row indexes start at 0, and 0 is kept to mean no current row, so index 0 becomes 1.
    return row ? static_cast<uint32_t>(*row + 1) : 0;
}

}  // namespace go::report
