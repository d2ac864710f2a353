/*
 * Sorts an expression value into the report's four types and prints it when no format is given.
 * Both asText and displayText decide by type(), so a date follows the text path in each.
 */
#include "platform/report_writer/value.h"

#include <cmath>
#include <cstdio>

namespace go::report {

ValueType Value::type() const {
    switch (m_v.kind) {
        case expr::Value::Kind::Text:
        case expr::Value::Kind::Date:
            return ValueType::Text;
        case expr::Value::Kind::Number:
            return ValueType::Number;
        case expr::Value::Kind::Logical:
            return ValueType::Logical;
        case expr::Value::Kind::Null:
            break;
    }
    return ValueType::Null;
}

const std::string& Value::asText() const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string kEmpty;
    return type() == ValueType::Text ? m_v.text : kEmpty;
}

std::string displayText(const Value& v) {
    switch (v.type()) {
        case ValueType::Null:
            return {};
        case ValueType::Text:
            return v.asText();
        case ValueType::Logical:
            return v.asLogical() ? "T" : "F";
        case ValueType::Number:
            break;
    }
    const double n = v.asNumber();
    char buf[64];
    if (std::nearbyint(n) == n && std::fabs(n) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", n);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.6f", n);
    // The point stops this loop, so zeros before it survive: 2.5 goes from "2.500000" to "2.5",
    // and 0.0000001 from "0.000000" through "0." to "0".
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace go::report
