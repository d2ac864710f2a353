/*
 * Checks format strings and applies them to values. Named formats are compared whole, while number
 * patterns go through numberFormatDecimals, which checkFormat and formatValue share so that they
 * agree on what a number format is. A number is rounded to text first and its whole part grouped
 * afterwards.
 */
#include "platform/report_writer/value_format.h"

#include <cmath>
#include <cstdio>

#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::report {
namespace {

// Decimals of a number format ("#,##0.00" -> 2), or -1 when `format` is not one.
int numberFormatDecimals(std::string_view format) {
    std::string_view body = format;
    if (body.starts_with("#,##")) body.remove_prefix(4);
    if (body.empty() || body[0] != '0') return -1;
    body.remove_prefix(1);
    if (body.empty()) return 0;
    if (body[0] != '.') return -1;
    body.remove_prefix(1);
    for (char c : body) {
        if (c != '0') return -1;
    }
    return static_cast<int>(body.size());
}

std::string fixed(double n, int decimals) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, n);
    std::string s = buf;
    // A small negative number can round to zero: -0.001 with two decimals gives "-0.00", which
    // prints as "0.00".
    if (s.starts_with("-") && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

}  // namespace

Status checkFormat(std::string_view format) {
    if (format.empty() || format == "roc" || format == "roc_cn" || format == "blank_zero" ||
        numberFormatDecimals(format) >= 0)
        return Status::ok();
    return invalid("unknown format \"" + std::string(format) + "\"");
}

std::string groupThousands(std::string_view digits) {
    std::string out;
    // "1234567" gives ",567", then ",234,567", and the remaining "1" goes in front. The loop stops
    // at three digits, so no comma leads.
    while (digits.size() > 3) {
        out = "," + std::string(digits.substr(digits.size() - 3)) + out;
        digits.remove_suffix(3);
    }
    return std::string(digits) + out;
}

std::string formatValue(const Value& v, std::string_view format) {
    if (format.empty()) return displayText(v);
    if (format == "blank_zero") return v.asNumber() == 0 ? std::string() : displayText(v);
    if (format == "roc" || format == "roc_cn") {
        const std::string t = v.asText();
        // The split below uses fixed positions, as in "113/05/20": year at 0, month at 4, day at
        // 7. Shorter text has to be turned away first, because substr throws when it starts beyond
        // the end.
        if (t.size() < 9 || text::isBlank(t.substr(0, 3)) ||
            t.find_first_not_of(" /") == std::string::npos)
            return format == "roc" ? text::trim(t) : std::string();
        if (format == "roc") return text::trim(t);
        return text::trim(t.substr(0, 3)) + text::encodeFromUtf8("年") + t.substr(4, 2) +
               text::encodeFromUtf8("月") + t.substr(7, 2) + text::encodeFromUtf8("日");
    }
    const int decimals = numberFormatDecimals(format);
    if (decimals < 0) return displayText(v);
    std::string s = fixed(v.asNumber(), decimals);
    if (!format.starts_with("#,##")) return s;
    const auto point = s.find('.');
    const bool negative = s.starts_with("-");
    // Without decimals point is npos, and substr then takes everything up to the end.
    const std::string whole = s.substr(negative ? 1 : 0, point - (negative ? 1 : 0));
    return (negative ? "-" : "") + groupThousands(whole) +
           (point == std::string::npos ? "" : s.substr(point));
}

}  // namespace go::report
