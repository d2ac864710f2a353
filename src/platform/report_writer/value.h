#pragma once
// The values that report expressions compute with: nothing (a null cell), text (Big5 bytes),
// a number, or a logical. Text stays Big5 until a page is painted, so that widths, substrings
// and lengths count bytes as every stored text does.

#include <string>
#include <string_view>
#include <variant>

namespace go::report {

enum class ValueType { Null, Text, Number, Logical };

class Value {
public:
    Value() = default;
    static Value text(std::string bytes) { return Value(std::move(bytes)); }
    static Value number(double n) { return Value(n); }
    static Value logical(bool b) { return Value(Tag{}, b); }

    ValueType type() const { return static_cast<ValueType>(m_data.index()); }
    bool isNull() const { return type() == ValueType::Null; }

    // Each accessor gives the neutral value (empty text, 0, false) for a value of another type,
    // so a null cell prints as nothing and sums as 0.
    const std::string& asText() const;
    double asNumber() const;
    bool asLogical() const;

    bool operator==(const Value&) const = default;

private:
    struct Tag {};
    explicit Value(std::string s) : m_data(std::move(s)) {}
    explicit Value(double n) : m_data(n) {}
    Value(Tag, bool b) : m_data(b) {}

    std::variant<std::monostate, std::string, double, bool> m_data;
};

// The text a value prints as when a field gives no format: text as it is, a whole number
// without decimals, other numbers with up to six decimals and no trailing zeros, logicals as
// "T"/"F", null as nothing.
std::string displayText(const Value& v);

}  // namespace go::report
