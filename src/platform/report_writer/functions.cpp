#include "platform/report_writer/functions.h"

#include "platform/text/big5_text.h"

namespace go::report {

void CallContext::write(std::string column, Value value) const {
    if (counting || !writes || !rows || rows->atEnd()) return;
    writes->push_back(RowWrite{rows->recordNumber(), std::move(column), std::move(value)});
}

void FunctionRegistry::add(std::string_view name, Function f) {
    m_functions[text::upperAscii(name)] = std::move(f);
}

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

}  // namespace go::report
