/*
 * Provides a few functions to layout expressions in two stages. Binding checks a call's argument
 * count and types, and records the function code and result type in its node; evaluation switches
 * on such a code. Evaluation reads its arguments without checking their number, so it depends on
 * binding having accepted the call.
 */
#include "platform/report_writer/report_builtins.h"

#include <cmath>

#include "platform/expr/functions.h"

namespace go::report {
namespace {

// kNone is 0 and has no entry in the table, so it can serve as the "not found" answer of the name
// lookup.
enum Code { kNone, kRound, kInt, kMax, kMin, kIsNull };

struct Spec {
    const char* name;
    Code code;
    size_t minArgs, maxArgs;
};

constexpr Spec kSpecs[] = {
    {"ROUND", kRound, 1, 2}, {"INT", kInt, 1, 1},       {"MAX", kMax, 2, 2},
    {"MIN", kMin, 2, 2},     {"ISNULL", kIsNull, 1, 1},
};

const Spec* specOf(int code) {
    for (const Spec& s : kSpecs)
        if (s.code == code) return &s;
    return nullptr;
}

// Half away from zero, with the nudge that makes 1.005 (stored as 1.00499...) round up, as STR()
// rounds.
double roundTo(double v, double decimals) {
    // The negated test sends NaN to 0 along with negative counts. Fractions are dropped, so 2.9
    // means 2 decimals, and 15 is the upper limit.
    const int d = !(decimals >= 0) ? 0 : decimals > 15 ? 15 : static_cast<int>(decimals);
    const double scale = std::pow(10.0, d);
    // Works on the absolute value and puts the sign back after: 1.005 to 2 decimals scales to just
    // under 100.5, the nudge lifts it over, and round gives 101, so 1.01. Likewise -2.5 to 0
    // decimals gives -3.
    const double r = std::round(std::fabs(v) * scale * (1 + 1e-13)) / scale;
    return v < 0 ? -r : r;
}

// Text and dates compare byte by byte (trailing blanks ignored), numbers as numbers.
int compareValues(const expr::Value& a, const expr::Value& b) {
    using K = expr::Value::Kind;
    if (a.kind == K::Number && b.kind == K::Number)
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    return expr::comparePadded(a.text, b.text);
}

}  // namespace

// The comparison is exact, so the name must already be in upper case.
int reportBuiltinCode(std::string_view upperName) {
    for (const Spec& s : kSpecs)
        if (upperName == s.name) return s.code;
    return kNone;
}

// An empty string means success. On failure badArgument is the zero-based index of the argument at
// fault, or -1 when the call as a whole is wrong.
std::string bindReportBuiltin(int code, expr::Node& call, int& badArgument) {
    using expr::Type;
    const Spec* spec = specOf(code);
    badArgument = -1;
    if (!spec) return "unknown function";
    auto& args = call.args;
    if (args.size() < spec->minArgs || args.size() > spec->maxArgs) {
        const std::string n =
            spec->minArgs == spec->maxArgs
                ? std::to_string(spec->minArgs)
                : std::to_string(spec->minArgs) + " to " + std::to_string(spec->maxArgs);
        return " takes " + n + " argument(s), not " + std::to_string(args.size());
    }
    auto number = [&](size_t i) {
        return args[i]->type == Type::Number || args[i]->type == Type::Any;
    };
    call.op = expr::Op::Function;
    call.index = code;
    switch (spec->code) {
        case kRound:
        case kInt:
            for (size_t i = 0; i < args.size(); ++i) {
                if (number(i)) continue;
                badArgument = static_cast<int>(i);
                return " needs a number";
            }
            call.type = Type::Number;
            return {};
        case kMax:
        case kMin: {
            const Type a = args[0]->type, b = args[1]->type;
            // Any is compatible with either side; two different known types are blamed on the
            // second argument.
            if (a != b && a != Type::Any && b != Type::Any) {
                badArgument = 1;
                return " needs two values of one type";
            }
            if (a == Type::Logical || b == Type::Logical) {
                badArgument = a == Type::Logical ? 0 : 1;
                return " needs numbers, texts or dates";
            }
            // The known type wins: Any with Number gives Number, and only two Any arguments leave
            // the result as Any.
            call.type = a == Type::Any ? b : a;
            return {};
        }
        case kIsNull:
            call.type = Type::Logical;
            return {};
        case kNone:
            break;
    }
    return "unknown function";
}

void callReportBuiltin(int code, std::vector<expr::Value>& args, expr::Value& out) {
    switch (code) {
        case kRound:
            out = expr::numberValue(
                roundTo(expr::numberOf(args[0]), args.size() > 1 ? expr::numberOf(args[1]) : 0));
            return;
        case kInt:
            // Cuts toward zero, so -2.7 becomes -2, not -3.
            out = expr::numberValue(std::trunc(expr::numberOf(args[0])));
            return;
        case kMax:
        case kMin: {
            // A null side gives the other one.
            if (args[0].isNull() || args[1].isNull()) {
                // When both are null the second is passed on, so the result is null.
                out = std::move(args[0].isNull() ? args[1] : args[0]);
                return;
            }
            const int c = compareValues(args[0], args[1]);
            // A tie keeps the first argument, which shows with texts that differ only in trailing
            // blanks.
            const bool first = code == kMax ? c >= 0 : c <= 0;
            out = std::move(first ? args[0] : args[1]);
            return;
        }
        case kIsNull:
            out = expr::logicalValue(args[0].isNull());
            return;
        default:
            out = expr::nullValue();
            return;
    }
}

}  // namespace go::report
