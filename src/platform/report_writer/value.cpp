#include "platform/report_writer/value.h"

#include <cmath>
#include <cstdio>

namespace go::report {

const std::string& Value::asText() const {
    static const std::string kEmpty;
    const auto* s = std::get_if<std::string>(&m_data);
    return s ? *s : kEmpty;
}

double Value::asNumber() const {
    const auto* n = std::get_if<double>(&m_data);
    return n ? *n : 0.0;
}

bool Value::asLogical() const {
    const auto* b = std::get_if<bool>(&m_data);
    return b ? *b : false;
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
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace go::report
