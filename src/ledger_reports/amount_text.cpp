#include "ledger_reports/amount_text.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/report_writer/value_format.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::ledger_reports {
namespace {

// Whether the numeric value of the text is below zero, read as a number reader reads it: leading
// blanks, a sign, then digits with at most one decimal point, up to the first other character.
// "-0", "-" and "-x" are zero, not below it.
bool isNegative(std::string_view number) {
    size_t i = number.find_first_not_of(' ');
    if (i == std::string_view::npos || number[i] != '-') return false;
    bool point = false;
    for (++i; i < number.size(); ++i) {
        const char c = number[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        if (c != '0') return true;
    }
    return false;
}

std::string_view withoutSign(std::string_view number) {
    if (isNegative(number)) number.remove_prefix(1);
    return number;
}

const std::string& fullWidthDigits() {
    static const std::string kDigits = text::encodeFromUtf8("０１２３４５６７８９");
    return kDigits;
}

// A number argument from a layout: text as it is, a number as its whole-number text.
std::string numberText(const report::Value& v) {
    if (v.type() != report::ValueType::Number) return v.asText();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", std::round(v.asNumber()));
    return buf;
}

}  // namespace

std::string transdr(std::string_view number) {
    const bool negative = isNegative(number);
    return (negative ? "-" : "") + report::groupThousands(withoutSign(number));
}

std::string transdr1(std::string_view number) {
    const bool negative = isNegative(number);
    const std::string_view rest = withoutSign(number);
    // The digit value of each character, left to right; a Chinese character is two bytes but one
    // character, and like any other non-digit it counts as 0.
    std::vector<size_t> values;
    for (size_t i = 0; i < rest.size();) {
        const char c = rest[i];
        values.push_back(c >= '0' && c <= '9' ? static_cast<size_t>(c - '0') : 0);
        i += text::isLeadByte(static_cast<unsigned char>(c)) && i + 1 < rest.size() ? 2 : 1;
    }
    const std::string& table = fullWidthDigits();
    std::string out;
    const size_t n = values.size();
    for (size_t counted = 1; counted <= n; ++counted) {
        out.insert(0, table, 2 * values[n - counted], 2);
        if (counted % 3 == 0 && counted < n) out.insert(0, ",");
    }
    return (negative ? "-" : "") + out;
}

Result<std::string> tcdate(report::RowSource& rows) {
    const int column = rows.columnIndex("cdate");
    if (column < 0) return notFound("tcdate: the cursor has no column cdate");
    if (rows.atEnd()) return invalid("tcdate: no current row");
    if (rows.atFirst()) {
        auto own = rows.value(static_cast<size_t>(column));
        if (!own) return own.status();
        return own->asText();
    }
    GO_TRY(rows.previous());
    auto before = rows.value(static_cast<size_t>(column));
    GO_TRY(rows.next());
    if (!before) return before.status();
    return before->asText();
}

void registerAmountText(report::FunctionRegistry& functions) {
    using report::CallContext;
    using report::Value;
    using report::ValueType;
    functions.add("transdr", {ValueType::Text, 1, 1,
                              [](CallContext&, std::span<const Value> a) -> Result<Value> {
                                  return Value::text(transdr(numberText(a[0])));
                              }});
    functions.add("transdr1", {ValueType::Text, 1, 1,
                               [](CallContext&, std::span<const Value> a) -> Result<Value> {
                                   return Value::text(transdr1(numberText(a[0])));
                               }});
    functions.add("tcdate", {ValueType::Text, 0, 0,
                             [](CallContext& ctx, std::span<const Value>) -> Result<Value> {
                                 if (!ctx.rows) return invalid("tcdate: no cursor");
                                 auto d = tcdate(*ctx.rows);
                                 if (!d) return d.status();
                                 return Value::text(std::move(*d));
                             }});
}

}  // namespace go::ledger_reports
