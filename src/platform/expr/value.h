#pragma once
// The one value of expressions and of the table engine: text (Big5 bytes as stored), a number,
// a date, a logical, or null (a cell that holds nothing). A date is held as its text YYYYMMDD,
// 8 blanks for no date, so that it reads and writes as a D field's bytes.
//
// Values are made with the factories below. Value stays an aggregate, so a value can also be
// written out whole: Value{Value::Kind::Logical, "", 0, true}.

#include <cstdint>
#include <string>
#include <string_view>

namespace go::expr {

struct Value {
    enum class Kind { Text, Number, Date, Logical, Null };
    Kind kind = Kind::Text;
    std::string text;      // Text: the bytes; Date: YYYYMMDD or 8 blanks
    double number = 0;     // Number
    bool logical = false;  // Logical

    bool isNull() const { return kind == Kind::Null; }
    bool operator==(const Value&) const = default;
};

inline Value textValue(std::string bytes) {
    return Value{Value::Kind::Text, std::move(bytes), 0, false};
}
inline Value numberValue(double n) {
    return Value{Value::Kind::Number, {}, n, false};
}
// `yyyymmdd` as stored: YYYYMMDD or 8 blanks.
inline Value dateValue(std::string yyyymmdd) {
    return Value{Value::Kind::Date, std::move(yyyymmdd), 0, false};
}
inline Value logicalValue(bool b) {
    return Value{Value::Kind::Logical, {}, 0, b};
}
inline Value nullValue() {
    return Value{Value::Kind::Null, {}, 0, false};
}

// The neutral readings of a value of any kind: the bytes of text or a date (nothing else), the
// number (0 else), the logical (false else).
inline void appendTextOf(const Value& v, std::string& out) {
    if (v.kind == Value::Kind::Text || v.kind == Value::Kind::Date) out.append(v.text);
}
inline double numberOf(const Value& v) {
    return v.kind == Value::Kind::Number ? v.number : 0;
}
inline bool logicalOf(const Value& v) {
    return v.kind == Value::Kind::Logical && v.logical;
}

// Dates: YYYYMMDD text <-> Julian day number; 0 stands for a blank or impossible date.
bool isDate(std::string_view yyyymmdd);  // a real day of the years 1 to 9999
int64_t julianDay(std::string_view yyyymmdd);
void appendDateText(int64_t day, std::string& out);  // 8 blanks for 0 or a day past 9999

}  // namespace go::expr
