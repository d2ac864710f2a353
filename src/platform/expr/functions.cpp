// The built-in functions: one table for both dialects, their checks, and the text and number
// work of their evaluation.
#include "platform/expr/functions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace go::expr {
namespace {

// The two users differ at this limit: bindBuiltin refuses a constant count above it, while
// appendStr silently clamps its width to it.
constexpr double kMaxCount = 65535;  // the most bytes a text of a fixed-width dialect holds

// Slots of args that a row leaves out are zero-filled, which reads as Type::Text. That does no
// harm because bindBuiltin checks the argument count before it looks at the types.
struct Builtin {
    const char* name;
    Op op;
    uint8_t minArgs, maxArgs;
    Type args[3];  // Any: any type
    Type result;   // Iif: the branches' type
};

constexpr Type T = Type::Text, N = Type::Number, D = Type::Date, L = Type::Logical, A = Type::Any;

// Names match exactly, so they must be upper case like node.text. A new row also needs a look at
// the width switch in bindBuiltin, whose default case gives the result the first argument's
// length.
constexpr Builtin kBuiltins[] = {
    {"UPPER", Op::Upper, 1, 1, {T}, T},
    {"LEFT", Op::Left, 2, 2, {T, N}, T},
    {"RIGHT", Op::Right, 2, 2, {T, N}, T},
    {"SUBSTR", Op::Substr, 2, 3, {T, N, N}, T},
    {"STR", Op::Str, 1, 3, {N, N, N}, T},
    {"DTOS", Op::Dtos, 1, 1, {D}, T},
    {"ALLTRIM", Op::AllTrim, 1, 1, {T}, T},
    {"LTRIM", Op::LTrim, 1, 1, {T}, T},
    {"RTRIM", Op::RTrim, 1, 1, {T}, T},
    {"TRIM", Op::RTrim, 1, 1, {T}, T},  // ALLTRIM where the rules say so
    {"VAL", Op::Val, 1, 1, {T}, N},
    {"LEN", Op::Len, 1, 1, {T}, N},
    {"EMPTY", Op::Empty, 1, 1, {A}, L},
    {"IIF", Op::Iif, 3, 3, {L, A, A}, A},
};

// from_chars takes a leading minus but no plus, so the plus is dropped first. Text without digits,
// or a value out of range, gives 0.
double parseDecimal(std::string_view s) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    double v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    (void)ptr;
    return ec == std::errc() ? v : 0;
}

}  // namespace

// Arity and argument types are checked before the node is touched, then op and type are set, then
// the width is worked out. A failure in the later steps therefore leaves a node that is already
// partly bound. NotBuiltin leaves both node and fault unchanged.
BuiltinCall bindBuiltin(Node& node, const std::vector<uint32_t>& argOffsets, const Rules& rules,
                        Fault& fault) {
    const Builtin* b = nullptr;
    for (const Builtin& entry : kBuiltins)
        if (node.text == entry.name) b = &entry;
    if (!b) return BuiltinCall::NotBuiltin;
    auto fail = [&](FaultCode code, uint32_t offset) {
        fault.code = code;
        fault.offset = offset;
        fault.text = node.text;
        return BuiltinCall::Failed;
    };
    auto& args = node.args;
    if (args.size() < b->minArgs || args.size() > b->maxArgs) {
        fault.low = b->minArgs;
        fault.high = b->maxArgs;
        fault.count = args.size();
        return fail(FaultCode::Arity, node.offset);
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const Type want = b->args[i], got = args[i]->type;
        // An argument of type Any passes here, since its kind is known only at run time.
        if (want == Type::Any || got == Type::Any || want == got) continue;
        fault.want = want;
        fault.got = got;
        return fail(FaultCode::ArgumentType, argOffsets[i]);
    }
    // TRIM and RTRIM share one op in the table, so only the name can tell which of them was
    // written.
    node.op = b->op == Op::RTrim && rules.trimBothEnds && node.text == "TRIM" ? Op::AllTrim : b->op;
    node.type = b->result;
    node.wholeCharacters = rules.wholeCharacters && (b->op == Op::Left || b->op == Op::Substr);
    if (b->op == Op::Iif) {
        const Type t1 = args[1]->type, t2 = args[2]->type;
        if (t1 == t2) {
            node.type = t1;
        } else if (rules.fixedWidths) {
            return fail(FaultCode::MixedTypes, node.offset);
        }
        // The wider branch sets the width: branches of 3 and 8 bytes give 8. Outside fixed widths,
        // branches of different types leave the result Any.
        node.length = std::max(args[1]->length, args[2]->length);
        return BuiltinCall::Bound;
    }
    if (!rules.fixedWidths) return BuiltinCall::Bound;

    // A fixed width: the counts are constants, and the length follows from them.
    uint32_t counts[3] = {0, 0, 0};
    // Argument 0 is the value itself; only the ones after it are counts.
    for (size_t i = 1; i < args.size(); ++i) {
        const Node& arg = *args[i];
        if (arg.op != Op::NumberConst) return fail(FaultCode::ConstantArgument, argOffsets[i]);
        // A SUBSTR start and a STR width begin at 1; other counts, such as LEFT's, may be 0.
        const double low = (i == 1 && (b->op == Op::Substr || b->op == Op::Str)) ? 1 : 0;
        if (arg.number < low || arg.number > kMaxCount)
            return fail(FaultCode::ArgumentRange, argOffsets[i]);
        counts[i] = static_cast<uint32_t>(std::floor(arg.number));
    }
    const uint32_t len = args[0]->length;
    switch (b->op) {
        case Op::Left:
        case Op::Right:
            node.length = std::min(len, counts[1]);
            break;
        case Op::Substr: {
            // Starts are 1-based: length 10 from 4 leaves 7 bytes, and from 11 leaves 0. Without
            // the test the unsigned subtraction would wrap to a huge length.
            const uint32_t rest = len >= counts[1] ? len - counts[1] + 1 : 0;
            node.length = args.size() == 3 ? std::min(rest, counts[2]) : rest;
            break;
        }
        case Op::Str:
            node.length = args.size() >= 2 ? counts[1] : 10;
            // This limit is tighter than kMaxCount, so a width of 300 passes the range check above
            // and is refused here.
            if (node.length > 255) return fail(FaultCode::StrWidth, node.offset);
            break;
        case Op::Dtos:
            node.length = 8;
            break;
        default:
            node.length = len;
            break;
    }
    return BuiltinCall::Bound;
}

void appendStr(double value, double width, double decimals, std::string& out) {
    // Written as a negation so that NaN is turned away too, before the cast below.
    if (!(width >= 1)) return;
    const size_t w =
        width > kMaxCount ? static_cast<size_t>(kMaxCount) : static_cast<size_t>(width);
    // The cap keeps the power of ten finite and the digits within buf; NaN counts as 0 decimals.
    const int dec = !(decimals >= 0) ? 0 : decimals > 300 ? 300 : static_cast<int>(decimals);
    const double scale = std::pow(10.0, dec);
    // Half away from zero, with a nudge so that 1.005 (stored as 1.00499...) rounds up.
    const double rounded = std::round(std::fabs(value) * scale * (1 + 1e-13));
    char buf[700];
    int n = -1;
    if (std::isfinite(rounded) && rounded < 1e300) {
        // A value that rounds to zero loses its sign: -0.001 with 2 decimals prints 0.00.
        const bool negative = value < 0 && rounded != 0;
        n = std::snprintf(buf, sizeof buf, "%s%.*f", negative ? "-" : "", dec, rounded / scale);
    }
    // Infinity, NaN and huge values arrive with n still -1 and share the asterisks with numbers
    // that are too wide: 1234 in width 3 gives ***.
    if (n < 0 || static_cast<size_t>(n) > w || static_cast<size_t>(n) >= sizeof buf) {
        out.append(w, '*');
        return;
    }
    out.append(w - static_cast<size_t>(n), ' ');
    out.append(buf, static_cast<size_t>(n));
}

// Finds the longest plain decimal at the start and parses only that: "  -12.5kg" gives -12.5.
// Exponents are not scanned, so "1e5" gives 1, and text with no number gives 0.
double leadingNumber(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    const size_t start = i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i < s.size() && s[i] == '.') ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return parseDecimal(s.substr(start, i - start));
}

int comparePadded(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    // memcmp compares bytes as unsigned; it is skipped for a length of 0, where a view's data may
    // be null.
    const int c = n ? std::memcmp(a.data(), b.data(), n) : 0;
    if (c != 0) return c;
    // Only the longer side has bytes left, and each is weighed against a blank. "AB" equals "AB
    // ", but is greater than "AB" followed by a tab, because a tab sorts below a blank.
    const std::string_view rest = a.size() > n ? a.substr(n) : b.substr(n);
    const int sign = a.size() > n ? 1 : -1;
    for (char ch : rest) {
        const auto u = static_cast<unsigned char>(ch);
        if (u != ' ') return u > ' ' ? sign : -sign;
    }
    return 0;
}

// Empty text counts as blank; a tab does not.
bool isBlankText(std::string_view s) {
    for (char c : s)
        if (c != ' ') return false;
    return true;
}

size_t countOf(double v) {
    // The negated test also catches NaN.
    if (!(v >= 1)) return 0;
    // Capped before the cast, because converting a double that size_t cannot hold is undefined.
    return v > 1e15 ? static_cast<size_t>(1e15) : static_cast<size_t>(v);
}

}  // namespace go::expr
