#include "ledger_reports/amount_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/report_writer/value_format.h"
#include "platform/text/cp950.h"

namespace go::ledger_reports {
namespace {

// The numeric value of the text as a number reader sees it: leading blanks, then sign and digits.
bool isNegative(std::string_view number) {
    const std::string s(number);
    return std::strtod(s.c_str(), nullptr) < 0;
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
    const std::string_view digits = withoutSign(number);
    const std::string& table = fullWidthDigits();
    std::string out;
    const size_t n = digits.size();
    for (size_t counted = 1; counted <= n; ++counted) {
        const char c = digits[n - counted];
        const size_t k = c >= '0' && c <= '9' ? static_cast<size_t>(c - '0') : 0;
        out.insert(0, table, 2 * k, 2);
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
