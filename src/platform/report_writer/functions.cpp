/*
 * Keeps functions and named values in maps under upper-cased names, which makes lookups ignore
 * ASCII case, and collects the writes that functions ask for.
 */
#include "platform/report_writer/functions.h"

#include "platform/text/big5_text.h"

namespace go::report {

void CallContext::write(std::string column, Value value) const {
    // Without a current row there is no record number to file the write under.
    if (counting || !writes || !rows || rows->atEnd()) return;
    writes->push_back(RowWrite{rows->recordNumber(), std::move(column), std::move(value)});
}

void FunctionRegistry::add(std::string_view name, Function f) {
    m_functions[text::upperAscii(name)] = std::move(f);
}

// The pointer leads into the map, so a later add() under the same name changes what it shows.
const Function* FunctionRegistry::find(std::string_view name) const {
    auto it = m_functions.find(text::upperAscii(name));
    return it == m_functions.end() ? nullptr : &it->second;
}

void NamedValues::set(std::string_view name, Value v) {
    m_values[text::upperAscii(name)] = std::move(v);
}

const Value* NamedValues::find(std::string_view name) const {
    auto it = m_values.find(text::upperAscii(name));
    return it == m_values.end() ? nullptr : &it->second;
}

Status setCursorValues(NamedValues& values, std::string_view cursorName, const RowSource& rows) {
    const auto& columns = rows.columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        Value v;
        if (!rows.atEnd()) {
            auto cell = rows.value(i);
            // Stops at the first failed read; columns before it already have their new values.
            if (!cell) return cell.status();
            v = std::move(*cell);
        }
        values.set(std::string(cursorName) + "_" + columns[i].name, std::move(v));
    }
    return Status::ok();
}

}  // namespace go::report
