// Evaluation of compiled layout expressions over the current row.

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/report_writer/expression.h"
#include "platform/report_writer/expression_node.h"
#include "platform/text/big5_text.h"

namespace go::report {
namespace {

// Evaluates a compiled expression by walking its tree recursively and returning a value or the
// first fault. evaluate creates an Evaluator over the context, and eval sends each node by kind to
// a direct read (literal, column, named value, running total) or to the operator, built-in or
// function method, which call eval again for their operands. Faults raised through this helper
// carry the offset stored in the node. Nothing is kept between evaluations, so the outcome depends
// on the tree, the context and what the called functions do.
Status fault(const ExprNode& n, const std::string& msg) {
    return invalid("at offset " + std::to_string(n.offset) + ": " + msg);
}

// Text compares byte by byte with trailing blanks ignored, as padded fields are compared.
int compareValues(const Value& a, const Value& b) {
    // One number makes the comparison numeric, and failing that one logical makes it logical; only
    // then are both sides compared as text. The order of these tests therefore settles mixed
    // types.
    if (a.type() == ValueType::Number || b.type() == ValueType::Number) {
        const double x = a.asNumber(), y = b.asNumber();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.type() == ValueType::Logical || b.type() == ValueType::Logical) {
        return static_cast<int>(a.asLogical()) - static_cast<int>(b.asLogical());
    }
    // "AB" and "AB  " compare equal, while leading blanks still count.
    const std::string_view x = text::trimmedRight(a.asText()), y = text::trimmedRight(b.asText());
    return x.compare(y) < 0 ? -1 : x.compare(y) > 0 ? 1 : 0;
}

// A whole number or number with `dec` decimals, right-aligned in `len` bytes; stars when the
// number does not fit.
std::string strOf(double n, long len, long dec) {
    // 3.14159 with length 8 and 2 decimals gives four blanks and "3.14"; 12345 with length 4 gives
    // "****". A length of zero or less gives an empty text, and decimals are held between 0 and
    // 30.
    if (len <= 0) return {};
    if (dec < 0) dec = 0;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(std::min(dec, 30L)), n);
    std::string s = buf;
    // -0.4 without decimals is formatted as "-0"; the sign is dropped so that it prints as a plain
    // zero.
    if (s == "-0") s = "0";
    if (s.size() > static_cast<size_t>(len)) return std::string(static_cast<size_t>(len), '*');
    return std::string(static_cast<size_t>(len) - s.size(), ' ') + s;
}

// Drops a lead byte left alone at the end by a byte-counted cut.
std::string wholeCharacters(std::string_view s) {
    return std::string(text::cutView(s, s.size()));
}

class Evaluator {
public:
    explicit Evaluator(EvalContext& ctx) : m_ctx(ctx) {}

    Result<Value> eval(const ExprNode& n) {
        switch (n.kind) {
            case NodeKind::Literal:
                return n.literal;
            case NodeKind::Column:
                // The row source is used without a test, so a context for an expression that names
                // columns must have rows set.
                return m_ctx.rows->value(n.index);
            case NodeKind::NamedValue: {
                const Value* v = m_ctx.values ? m_ctx.values->find(n.name) : nullptr;
                return v ? *v : Value();
            }
            case NodeKind::Aggregate:
                return Value::number(m_ctx.aggregateValues ? m_ctx.aggregateValues->at(n.index)
                                                           : 0.0);
            case NodeKind::Unary:
                return unary(n);
            case NodeKind::Binary:
                return binary(n);
            case NodeKind::Builtin:
                return builtin(n);
            case NodeKind::Function:
                return function(n);
        }
        return fault(n, "bad expression");
    }

private:
    // Evaluates from left to right and stops at the first fault, so functions in later arguments
    // do not run.
    Result<std::vector<Value>> evalArgs(const ExprNode& n) {
        std::vector<Value> out;
        out.reserve(n.args.size());
        for (const auto& a : n.args) {
            auto v = eval(*a);
            if (!v) return v.status();
            out.push_back(std::move(*v));
        }
        return out;
    }

    Result<Value> unary(const ExprNode& n) {
        auto a = eval(*n.args[0]);
        if (!a) return a;
        // Any operator other than minus is taken as not.
        if (n.op == '-') return Value::number(-a->asNumber());
        return Value::logical(!a->asLogical());
    }

    Result<Value> binary(const ExprNode& n) {
        auto a = eval(*n.args[0]);
        if (!a) return a;
        // and / or evaluate their right side only when needed.
        if (n.op == '&' && !a->asLogical()) return Value::logical(false);
        if (n.op == '|' && a->asLogical()) return Value::logical(true);
        auto b = eval(*n.args[1]);
        if (!b) return b;
        switch (n.op) {
            // The left side did not decide the result, so the right side alone is the answer.
            case '&':
            case '|':
                return Value::logical(b->asLogical());
            case '+':
                // One text operand turns + into joining, but text with a number is refused instead
                // of converted. Without text on either side the operands are added as numbers.
                if (a->type() == ValueType::Text || b->type() == ValueType::Text) {
                    if (a->type() == ValueType::Number || b->type() == ValueType::Number)
                        return fault(n, "cannot add text and a number");
                    return Value::text(a->asText() + b->asText());
                }
                return Value::number(a->asNumber() + b->asNumber());
            case '-':
                return Value::number(a->asNumber() - b->asNumber());
            case '*':
                return Value::number(a->asNumber() * b->asNumber());
            case '/':
                // Tested beforehand because a floating-point division by zero would yield infinity
                // or NaN instead of stopping.
                if (b->asNumber() == 0) return fault(n, "division by zero");
                return Value::number(a->asNumber() / b->asNumber());
            case '%':
                if (b->asNumber() == 0) return fault(n, "division by zero");
                // std::fmod keeps fractions and the sign of the left operand: 7.5 % 2 is 1.5 and
                // -7 % 3 is -1.
                return Value::number(std::fmod(a->asNumber(), b->asNumber()));
            default:
                break;
        }
        // What remains are the comparisons, coded as one character each: '!' is not equal, 'l' is
        // <= and 'g' is >=.
        const int c = compareValues(*a, *b);
        switch (n.op) {
            case '=':
                return Value::logical(c == 0);
            case '!':
                return Value::logical(c != 0);
            case '<':
                return Value::logical(c < 0);
            case 'l':
                return Value::logical(c <= 0);
            case '>':
                return Value::logical(c > 0);
            case 'g':
                return Value::logical(c >= 0);
            default:
                break;
        }
        return fault(n, "bad operator");
    }

    Result<Value> builtin(const ExprNode& n) {
        const std::string& f = n.name;
        if (f == "IIF") {
            // Only the chosen branch runs, so its functions' side effects happen once.
            auto c = eval(*n.args[0]);
            if (!c) return c;
            return eval(*n.args[c->asLogical() ? 1 : 2]);
        }
        // The page numbers are answered before the arguments are evaluated because they take none,
        // and the code below reads a[0].
        if (f == "PAGE") return Value::number(m_ctx.page);
        if (f == "GROUPPAGE") return Value::number(m_ctx.groupPage);
        auto args = evalArgs(n);
        if (!args) return args.status();
        const std::vector<Value>& a = *args;
        const std::string& s = a[0].asText();
        // Turns an argument into a byte count: the fraction is dropped, so 2.9 gives 2, and zero
        // or less gives 0, since converting a negative double to size_t is undefined.
        auto count = [&](size_t i) {
            const double d = a[i].asNumber();
            return d <= 0 ? size_t{0} : static_cast<size_t>(d);
        };
        if (f == "TRIM" || f == "ALLTRIM") return Value::text(text::trim(s));
        if (f == "LTRIM") return Value::text(text::ltrim(s));
        if (f == "RTRIM") return Value::text(text::rtrim(s));
        if (f == "UPPER") return Value::text(text::upperAscii(s));
        if (f == "LEN") return Value::number(static_cast<double>(s.size()));
        if (f == "LEFT") return Value::text(text::cut(s, count(1)));
        if (f == "RIGHT") {
            // Limited to the text's length, or the subtraction below would wrap round.
            const size_t k = std::min(count(1), s.size());
            return Value::text(s.substr(s.size() - k));
        }
        if (f == "SUBSTR") {
            // Positions count from 1, and a start below 1 is taken as 1. substr("ABCDE", 2, 3)
            // starts at index 1 and gives "BCD".
            const size_t start = std::max<size_t>(count(1), 1) - 1;
            // A start past the end gives an empty text; string_view::substr would throw for a
            // position beyond the size.
            if (start >= s.size()) return Value::text({});
            // Without a third argument the whole size is passed, and substr shortens it to what is
            // left.
            const size_t len = a.size() > 2 ? count(2) : s.size();
            return Value::text(wholeCharacters(std::string_view(s).substr(start, len)));
        }
        if (f == "STR") {
            const long len = a.size() > 1 ? static_cast<long>(a[1].asNumber()) : 10;
            const long dec = a.size() > 2 ? static_cast<long>(a[2].asNumber()) : 0;
            return Value::text(strOf(a[0].asNumber(), len, dec));
        }
        // strtod reads as far as the text looks like a number: "12abc" gives 12, and text without
        // a leading number gives 0.
        if (f == "VAL") return Value::number(std::strtod(text::trim(s).c_str(), nullptr));
        if (f == "EMPTY") {
            switch (a[0].type()) {
                case ValueType::Null:
                    return Value::logical(true);
                case ValueType::Text:
                    return Value::logical(text::isBlank(s));
                case ValueType::Number:
                    return Value::logical(a[0].asNumber() == 0);
                case ValueType::Logical:
                    return Value::logical(!a[0].asLogical());
            }
        }
        return fault(n, "unknown built-in " + f);
    }

    Result<Value> function(const ExprNode& n) {
        const Function* f = m_ctx.functions ? m_ctx.functions->find(n.name) : nullptr;
        // Checked before the arguments are evaluated, so a missing function stops the expression
        // before functions inside its arguments run.
        if (!f) return fault(n, "function not registered");
        auto args = evalArgs(n);
        if (!args) return args.status();
        CallContext call{m_ctx.page, m_ctx.rows};
        auto r = f->call(call, *args);
        // The function's message is kept but placed at the offset of the call.
        if (!r) return fault(n, r.status().message());
        return r;
    }

    EvalContext& m_ctx;
};

}  // namespace

Result<Value> evaluate(const Expr& e, EvalContext& ctx) {
    // An unset expression yields a null value without reading the context.
    if (!e.isSet()) return Value();
    Evaluator ev(ctx);
    return ev.eval(*e.root());
}

}  // namespace go::report
