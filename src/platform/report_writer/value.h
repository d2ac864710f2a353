#pragma once
// The values that report expressions compute with: the expression core's value (platform/expr)
// as the report writer sees it: nothing (a null cell), text (Big5 bytes), a number, or a
// logical. Text stays Big5 until a page is painted, so that widths, substrings and lengths count
// bytes as every stored text does.

#include <string>
#include <string_view>

#include "platform/expr/value.h"

namespace go::report {

enum class ValueType { Null, Text, Number, Logical };

class Value {
public:
    Value() : m_v(expr::nullValue()) {}
    explicit Value(expr::Value v) : m_v(std::move(v)) {}
    static Value text(std::string bytes) { return Value(expr::textValue(std::move(bytes))); }
    static Value number(double n) { return Value(expr::numberValue(n)); }
    static Value logical(bool b) { return Value(expr::logicalValue(b)); }

    // A date of the core counts as its text YYYYMMDD.
    ValueType type() const;
    bool isNull() const { return m_v.isNull(); }

    // Each accessor gives the neutral value (empty text, 0, false) for a value of another type,
    // so a null cell prints as nothing and sums as 0.
    const std::string& asText() const;
    double asNumber() const { return expr::numberOf(m_v); }
    bool asLogical() const { return expr::logicalOf(m_v); }

    // The core's value, as expressions evaluate with it.
    const expr::Value& core() const& { return m_v; }
    expr::Value core() && { return std::move(m_v); }

    bool operator==(const Value&) const = default;

private:
    expr::Value m_v;
};

// The text a value prints as when a field gives no format: text as it is, a whole number
// without decimals, other numbers with up to six decimals and no trailing zeros, logicals as
// "T"/"F", null as nothing.
std::string displayText(const Value& v);

}  // namespace go::report
