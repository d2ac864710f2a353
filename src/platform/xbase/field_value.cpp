/*
 * Turns stored field bytes into typed values and back, and brings screen text or values of another
 * kind to the kind a field takes. Reading through decodeField never fails: unreadable digits
 * become 0. Writing through encodeField refuses a value that does not suit the field. convertFor
 * is lenient and parseFieldText strict with the same texts, and what either returns still has to
 * pass encodeField for its width. Binary numbers are copied in the machine's own byte order, so
 * the code relies on a little-endian host.
 */
#include "platform/xbase/field_value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/text/big5_text.h"

namespace go::xbase {
namespace {

using expr::dateValue;
using expr::logicalValue;
using expr::numberValue;
using expr::textValue;

bool isNumericType(char t) {
    return t == 'N' || t == 'F' || t == 'I' || t == 'B' || t == 'Y';
}

// Takes the longest numeric start of the text: "12abc" gives 12, "abc" gives 0. strtod also reads
// "inf" and "nan", which the finite check turns into 0.
double leadingNumber(std::string_view s) {
    std::string t(text::trimmed(s));
    if (t.empty()) return 0;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (end == t.c_str() || !std::isfinite(v)) return 0;
    return v;
}

bool parseNumber(std::string_view s, double* out) {
    std::string t(text::trimmed(s));
    if (t.empty()) {
        *out = 0;
        return true;
    }
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // The whole trimmed text must be consumed, so "12abc" fails here where leadingNumber gives 12.
    if (end != t.c_str() + t.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

// Accepts eight blanks as no date; otherwise eight digits with the month in 01 to 12 and the day
// in 01 to 31.
bool validDateText(std::string_view d) {
    if (d.size() != 8) return false;
    if (text::isBlank(d)) return true;
    for (char c : d)
        if (c < '0' || c > '9') return false;
    const int m = (d[4] - '0') * 10 + (d[5] - '0');
    const int day = (d[6] - '0') * 10 + (d[7] - '0');
    return m >= 1 && m <= 12 && day >= 1 && day <= 31;
}

template <typename T>
T readLe(std::string_view raw) {
    T v{};
    // Too few bytes leave the value at zero. Copying avoids reading a number from an unaligned
    // address inside the row.
    if (raw.size() >= sizeof(T)) std::memcpy(&v, raw.data(), sizeof(T));
    return v;
}

// Counts years from March, so a leap day falls at the end of its year and needs no special case.
// For 2451545: b = 67, d = 99, e = 306, m = 10, which gives day 1, month 10 + 3 - 12 = 1 and year
// 6700 + 99 - 4800 + 1 = 2000, so "20000101".
std::string civilFromJulian(int64_t jd) {
    // Julian day number to proleptic Gregorian date.
    int64_t a = jd + 32044;
    int64_t b = (4 * a + 3) / 146097;
    int64_t c = a - 146097 * b / 4;
    int64_t d = (4 * c + 3) / 1461;
    int64_t e = c - 1461 * d / 4;
    int64_t m = (5 * e + 2) / 153;
    int64_t day = e - (153 * m + 2) / 5 + 1;
    int64_t month = m + 3 - 12 * (m / 10);
    int64_t year = 100 * b + d - 4800 + m / 10;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04lld%02lld%02lld", static_cast<long long>(year % 10000),
                  static_cast<long long>(month), static_cast<long long>(day));
    return buf;
}

}  // namespace

std::string numberText(double value) {
    if (value == 0) return "0";
    // Room for the fixed form of the largest double (309 digits and 6 decimals), which a shorter
    // buffer would cut to its first digits.
    char buf[400];
    // Stops at the fewest significant digits that read back as the same double, so 0.1 stays
    // "0.1"; 17 digits are enough for every finite double.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    std::string s = buf;
    // %g turns to an exponent when the precision is below the count of whole digits: 100 matches
    // at precision 1 as "1e+02". The fixed form "100.000000" is then trimmed to "100"; the decimal
    // point stops the loop before it reaches the zeros of the whole part.
    if (s.find('e') != std::string::npos) {
        std::snprintf(buf, sizeof buf, "%.6f", value);
        s = buf;
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

// A binary field must be blank as zero bytes, because spaces would decode as a real number; for T,
// decodeField reads all zeros as no date and time.
std::string blankField(const FieldDef& f) {
    switch (f.type) {
        case 'I':
        case 'B':
        case 'Y':
        case 'T':
        case '0':
            return std::string(f.length, '\0');
        default:
            return std::string(f.length, ' ');
    }
}

Value decodeField(const FieldDef& f, std::string_view raw) {
    switch (f.type) {
        case 'N':
        case 'F':
            return numberValue(leadingNumber(raw));
        case 'I':
            return numberValue(readLe<int32_t>(raw));
        case 'B':
            return numberValue(readLe<double>(raw));
        case 'Y':
            // Stored as a whole number of ten-thousandths: 123400 is 12.34.
            return numberValue(static_cast<double>(readLe<int64_t>(raw)) / 10000.0);
        case 'D':
            return dateValue(std::string(raw));
        case 'L':
            return logicalValue(!raw.empty() &&
                                (raw[0] == 'T' || raw[0] == 't' || raw[0] == 'Y' || raw[0] == 'y'));
        case 'T': {
            // The first four bytes hold the Julian day number, the next four the milliseconds
            // since midnight.
            const int32_t day = readLe<int32_t>(raw);
            const int32_t ms = raw.size() >= 8 ? readLe<int32_t>(raw.substr(4)) : 0;
            if (day == 0 && ms == 0) return textValue(std::string(14, ' '));
            // Rounds to the nearest second: 3599999 ms gives 3600 s, shown as 010000 and not
            // 005959.
            int64_t secs = (static_cast<int64_t>(ms) + 500) / 1000;
            char buf[16];
            std::snprintf(buf, sizeof buf, "%02d%02d%02d", static_cast<int>(secs / 3600 % 24),
                          static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
            return textValue(civilFromJulian(day) + buf);
        }
        default:
            return textValue(std::string(raw));
    }
}

namespace {

// Builds the bytes by type alone. The binary types, D and L come out at their natural size
// whatever the field's length says, so encodeField must check the width afterwards.
Result<std::string> encodeAnyWidth(const FieldDef& f, const Value& v) {
    const std::string what = "field " + f.name + ": ";
    using K = Value::Kind;
    switch (f.type) {
        case 'C':
            if (v.kind != K::Text) return invalid(what + "takes text");
            return text::padRight(v.text, f.length);
        case 'N':
        case 'F': {
            if (v.kind != K::Number) return invalid(what + "takes a number");
            if (!std::isfinite(v.number)) return invalid(what + "the number is not finite");
            char buf[512];
            double n = v.number;
            std::snprintf(buf, sizeof buf, "%.*f", f.decimals, n);
            std::string s = buf;
            // A small negative number can round to zero and keep its sign: -0.004 with 2 decimals
            // prints "-0.00" and is printed again as "0.00".
            if (s == "-0" || s.find_first_not_of("-0.") == std::string::npos) {
                std::snprintf(buf, sizeof buf, "%.*f", f.decimals, 0.0);
                s = buf;
            }
            // Decimals are not dropped to make a number fit: 1234.5 with 2 decimals is "1234.50",
            // 7 bytes, and is refused by a field of 6.
            if (s.size() > f.length)
                return invalid(what + "the number " + numberText(n) + " does not fit " +
                               std::to_string(f.length) + " bytes");
            return std::string(f.length - s.size(), ' ') + s;
        }
        case 'I': {
            if (v.kind != K::Number) return invalid(what + "takes a number");
            // Written as a negated range so that NaN, which fails every comparison, is refused
            // too. It must come before the cast below.
            if (!(v.number >= -2147483648.0 && v.number <= 2147483647.0))
                return invalid(what + "the number does not fit a 4-byte integer");
            int32_t i = static_cast<int32_t>(std::llround(v.number));
            return std::string(reinterpret_cast<const char*>(&i), 4);
        }
        case 'B': {
            if (v.kind != K::Number) return invalid(what + "takes a number");
            return std::string(reinterpret_cast<const char*>(&v.number), 8);
        }
        case 'Y': {
            if (v.kind != K::Number) return invalid(what + "takes a number");
            // Keeps the scaled amount under 9e18, within the range of int64_t; NaN is refused as
            // well.
            if (!(std::fabs(v.number) < 9e14)) return invalid(what + "the amount is too large");
            int64_t i = std::llround(v.number * 10000.0);
            return std::string(reinterpret_cast<const char*>(&i), 8);
        }
        case 'D': {
            if (v.kind != K::Date && v.kind != K::Text) return invalid(what + "takes a date");
            std::string d = v.text.empty() ? std::string(8, ' ') : v.text;
            if (!validDateText(d)) return invalid(what + "'" + d + "' is not a date YYYYMMDD");
            return d;
        }
        case 'L':
            if (v.kind != K::Logical) return invalid(what + "takes true or false");
            return std::string(1, v.logical ? 'T' : 'F');
        default:
            // A T value from decodeField is 14 characters of text, so it is refused for a field of
            // 8 bytes.
            if (v.kind != K::Text || v.text.size() != f.length)
                return invalid(what + "type " + std::string(1, f.type) +
                               " takes its stored bytes only");
            return v.text;
    }
}

}  // namespace

Result<std::string> encodeField(const FieldDef& f, const Value& v) {
    auto bytes = encodeAnyWidth(f, v);
    if (!bytes) return bytes;
    // Fields of an unusual width in a file written elsewhere: a logical is padded, anything else
    // that does not come out at the field's width is refused rather than written short.
    if (f.type == 'L' && bytes->size() < f.length) bytes->append(f.length - bytes->size(), ' ');
    if (bytes->size() != f.length)
        return invalid("field " + f.name + ": a value of type " + std::string(1, f.type) +
                       " does not fit its width " + std::to_string(f.length));
    return bytes;
}

Value convertFor(const FieldDef& f, const Value& v) {
    using K = Value::Kind;
    if (f.type == 'C' || f.type == 'M' || f.type == 'V') {
        switch (v.kind) {
            case K::Text:
                return v;
            case K::Number:
                return textValue(numberText(v.number));
            case K::Date:
                return textValue(v.text);
            case K::Logical:
                return textValue(v.logical ? "T" : "F");
            case K::Null:
                // A null matches none of the later branches for these types and is returned
                // unchanged.
                break;
        }
    }
    if (isNumericType(f.type)) {
        switch (v.kind) {
            case K::Number:
                return v;
            case K::Logical:
                return numberValue(v.logical ? 1 : 0);
            default:
                // Dates come here too, and their digits are read as one number: 31 January 2024
                // gives 20240131.
                return numberValue(leadingNumber(v.text));
        }
    }
    if (f.type == 'D') {
        if (v.kind == K::Date) return v;
        std::string t(text::trimmed(v.kind == K::Text ? v.text : std::string()));
        // Numbers, logicals and texts in another form, such as "2024-01-31", become no date
        // instead of an error.
        return dateValue(validDateText(t) ? t : std::string(8, ' '));
    }
    if (f.type == 'L') {
        if (v.kind == K::Logical) return v;
        if (v.kind == K::Number) return logicalValue(v.number != 0);
        std::string_view t = text::trimmed(v.text);
        return logicalValue(!t.empty() &&
                            (t[0] == 'T' || t[0] == 't' || t[0] == 'Y' || t[0] == 'y'));
    }
    return v;
}

Result<Value> parseFieldText(const FieldDef& f, std::string_view t) {
    const std::string what = "field " + f.name + ": ";
    if (isNumericType(f.type)) {
        double n = 0;
        if (!parseNumber(t, &n)) return invalid(what + "'" + std::string(t) + "' is not a number");
        return numberValue(n);
    }
    if (f.type == 'D') {
        // Only a wholly blank text is normalised. Blanks around a date are not trimmed, so they
        // make it too long and it is refused.
        std::string d(text::isBlank(t) ? std::string(8, ' ') : std::string(t));
        if (!validDateText(d)) return invalid(what + "'" + d + "' is not a date YYYYMMDD");
        return dateValue(d);
    }
    if (f.type == 'L') {
        std::string_view s = text::trimmed(t);
        if (s.empty() || s == "?") return logicalValue(false);
        const char c = s[0];
        // Only a single letter counts: "TRUE" is refused here, while convertFor takes it as true
        // by its first letter.
        if (s.size() == 1 && (c == 'T' || c == 't' || c == 'Y' || c == 'y'))
            return logicalValue(true);
        if (s.size() == 1 && (c == 'F' || c == 'f' || c == 'N' || c == 'n'))
            return logicalValue(false);
        return invalid(what + "'" + std::string(t) + "' is not a logical");
    }
    // Text is kept with its blanks and at any length; encodeField pads or cuts it for a C field.
    return textValue(std::string(t));
}

}  // namespace go::xbase
