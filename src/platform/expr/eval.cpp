// The one evaluator of both dialects.
#include "platform/expr/eval.h"

#include <cmath>
#include <cstring>

#include "platform/expr/functions.h"
#include "platform/text/big5_text.h"

namespace go::expr {
namespace {

std::string textOf(const Node& node, Env& env) {
    std::string out;
    appendText(node, env, out);
    return out;
}

// The date text of a Date node: a leaf's stored text when it is a date, else from its day.
void appendDateOf(const Node& node, Env& env, std::string& out) {
    // The leaf goes to leafDateText so that an Env can hand over stored text without a round trip
    // through a day number.
    if (node.op == Op::Leaf)
        env.leafDateText(node, out);
    else
        appendDateText(dayOf(node, env), out);
}

// How many of the bytes from `start` on a cut to `n` bytes keeps: n, or fewer so that it does
// not end inside a two-byte character.
size_t cut(const Node& node, const std::string& out, size_t start, size_t n) {
    if (!node.wholeCharacters) return n;
    return text::cutView(std::string_view(out).substr(start), n).size();
}

int order(double x, double y) {
    return x < y ? -1 : x > y ? 1 : 0;
}

// Returns 0 for a match and 1 otherwise under Equal and NotEqual, so the sign means nothing there.
// The other operators, Exact and NotExact included, take the result of comparePadded.
int compareText(Op op, std::string_view x, std::string_view y) {
    if (op == Op::Equal || op == Op::NotEqual) {
        // The right side decides how many bytes count: "ABCD" = "AB" holds.
        const bool equal = y.size() <= x.size()
                               ? std::memcmp(x.data(), y.data(), y.size()) == 0
                               : x == y.substr(0, x.size()) && isBlankText(y.substr(x.size()));
        return equal ? 0 : 1;
    }
    return comparePadded(x, y);
}

// Values whose type only the run told: numbers if either is one, then logicals, then text.
int compareValues(Op op, const Value& a, const Value& b) {
    using K = Value::Kind;
    // The order of these tests is the rule: a number against a text compares as numbers, and a
    // logical against a text as logicals.
    if (a.kind == K::Number || b.kind == K::Number) return order(numberOf(a), numberOf(b));
    if (a.kind == K::Logical || b.kind == K::Logical)
        return static_cast<int>(logicalOf(a)) - static_cast<int>(logicalOf(b));
    std::string x, y;
    appendTextOf(a, x);
    appendTextOf(b, y);
    return compareText(op, x, y);
}

bool compare(const Node& node, Env& env) {
    const Node& a = *node.args[0];
    const Node& b = *node.args[1];
    int c = 0;
    // The left side's type picks the comparison, unless the right side's type is known only at run
    // time. Then both sides are fetched as values and compareValues decides.
    switch (b.type == Type::Any ? Type::Any : a.type) {
        case Type::Text:
            // The two temporary strings live until compareText returns, so the views it takes of
            // them stay valid.
            c = compareText(node.op, textOf(a, env), textOf(b, env));
            break;
        case Type::Number:
            c = order(numberOf(a, env), numberOf(b, env));
            break;
        case Type::Date:
            c = order(static_cast<double>(dayOf(a, env)), static_cast<double>(dayOf(b, env)));
            break;
        case Type::Logical:
            c = logicalOf(a, env) == logicalOf(b, env) ? 0 : 1;
            break;
        case Type::Any: {
            Value x, y;
            valueOf(a, env, x);
            valueOf(b, env, y);
            c = compareValues(node.op, x, y);
            break;
        }
    }
    // From here on just the sign of c counts, or whether it is zero.
    switch (node.op) {
        case Op::Equal:
        case Op::Exact:
            return c == 0;
        case Op::NotEqual:
        case Op::NotExact:
            return c != 0;
        case Op::Less:
            return c < 0;
        case Op::LessEqual:
            return c <= 0;
        case Op::Greater:
            return c > 0;
        case Op::GreaterEqual:
            return c >= 0;
        default:
            return false;
    }
}

// Goes by the kind of the value found, not the type of the node: blank text, zero, a date without
// a valid day, false and null are all empty.
bool isEmpty(const Node& arg, Env& env) {
    Value v;
    valueOf(arg, env, v);
    switch (v.kind) {
        case Value::Kind::Text:
            return isBlankText(v.text);
        case Value::Kind::Number:
            return v.number == 0;
        case Value::Kind::Date:
            return !isDate(v.text);
        case Value::Kind::Logical:
            return !v.logical;
        case Value::Kind::Null:
            break;
    }
    return true;
}

double divide(const Node& node, Env& env) {
    // The divisor comes first; when it is zero the dividend is not evaluated, so a function in it
    // is not called.
    const double d = numberOf(*node.args[1], env);
    if (d == 0) {
        // The fault is recorded, but evaluation goes on with 0. Without faultOnZero the 0 is an
        // ordinary result.
        if (node.faultOnZero) env.fail(node, "division by zero");
        return 0;
    }
    const double n = numberOf(*node.args[0], env);
    // fmod takes the sign of the dividend: -7 modulo 3 gives -1.
    return node.op == Op::Div ? n / d : std::fmod(n, d);
}

// + over an operand whose type only the run told.
void addAny(const Node& node, Env& env, Value& out) {
    Value a, b;
    valueOf(*node.args[0], env, a);
    valueOf(*node.args[1], env, b);
    using K = Value::Kind;
    // One text operand makes the whole a joining of texts; with none, both sides are added as
    // numbers.
    const bool text = a.kind == K::Text || b.kind == K::Text;
    if (!text) {
        out = numberValue(numberOf(a) + numberOf(b));
        return;
    }
    // The fault does not stop the work: the joined text is still produced, and the caller learns
    // of the fault from the Env.
    if (a.kind == K::Number || b.kind == K::Number) env.fail(node, "cannot add text and a number");
    std::string s;
    appendTextOf(a, s);
    appendTextOf(b, s);
    out = textValue(std::move(s));
}

void callFunction(const Node& node, Env& env, Value& out) {
    std::vector<Value> args(node.args.size());
    // Arguments are evaluated from left to right, all of them, even after one has failed.
    for (size_t i = 0; i < args.size(); ++i) valueOf(*node.args[i], env, args[i]);
    // The failed state is that of the whole Env, so a fault recorded earlier, outside these
    // arguments, also keeps the function from running.
    if (env.failed()) {  // a program function runs only on good arguments
        out = nullValue();
        return;
    }
    env.call(node, args, out);
}

}  // namespace

// ---- the Env's defaults ----------------------------------------------------------------------

void Env::leafText(const Node& leaf, std::string& out) {
    // The typed defaults from here on fetch a whole Value through leafValue and convert it. An Env
    // that can reach its fields directly may override them to spare that step.
    Value v;
    leafValue(leaf, v);
    appendTextOf(v, out);
}

double Env::leafNumber(const Node& leaf) {
    Value v;
    leafValue(leaf, v);
    return numberOf(v);
}

int64_t Env::leafDay(const Node& leaf) {
    Value v;
    leafValue(leaf, v);
    // Day 0 stands for an empty date throughout the evaluator; a value of another kind is treated
    // the same way.
    return v.kind == Value::Kind::Date ? julianDay(v.text) : 0;
}

void Env::leafDateText(const Node& leaf, std::string& out) {
    // Goes through leafDay, so an Env that overrides leafDay changes this text as well.
    appendDateText(leafDay(leaf), out);
}

bool Env::leafLogical(const Node& leaf) {
    Value v;
    leafValue(leaf, v);
    return logicalOf(v);
}

void Env::call(const Node&, std::vector<Value>&, Value& out) {
    // An Env that does not override call answers null for each program function.
    out = nullValue();
}

void Env::fail(const Node& at, std::string message) {
    // The first fault wins. Evaluation does not stop at a fault, so later ones are often its
    // consequences and must not replace its message and offset.
    if (m_failed) return;
    m_failed = true;
    m_faultOffset = at.offset;
    m_faultMessage = std::move(message);
}

// ---- evaluation by type ----------------------------------------------------------------------

void appendText(const Node& node, Env& env, std::string& out) {
    // The result is added behind what out already holds. Nested calls share one buffer this way,
    // so each case may change bytes from start on and must leave the earlier ones alone.
    const size_t start = out.size();
    switch (node.op) {
        case Op::Leaf:
            env.leafText(node, out);
            return;
        case Op::TextConst:
            out.append(node.text);
            return;
        case Op::Upper: {
            appendText(*node.args[0], env, out);
            char* const bytes = out.data();  // held apart, so the stores below never reload it
            const size_t end = out.size();
            for (size_t i = start; i < end; ++i) {
                // Bytes of 128 and above would be negative as plain char, hence the cast before
                // they are tested.
                const auto c = static_cast<unsigned char>(bytes[i]);
                if (text::isLeadByte(c))
                    ++i;  // the trail byte of a Big5 character may look like a letter
                else if (c >= 'a' && c <= 'z')
                    bytes[i] = static_cast<char>(c - 32);
            }
            return;
        }
        case Op::Left: {
            appendText(*node.args[0], env, out);
            const size_t n = countOf(numberOf(*node.args[1], env));
            // With wholeCharacters set, cutting two 2-byte characters to n = 3 keeps 2 bytes;
            // without it, 3.
            if (out.size() - start > n) out.resize(start + cut(node, out, start, n));
            return;
        }
        case Op::Right: {
            appendText(*node.args[0], env, out);
            const size_t n = countOf(numberOf(*node.args[1], env));
            const size_t len = out.size() - start;
            // Drops bytes from the front: "ABCDE" with n = 2 has len 5, loses 3 and leaves "DE".
            if (len > n) out.erase(start, len - n);
            return;
        }
        case Op::Substr: {
            appendText(*node.args[0], env, out);
            const size_t from = countOf(numberOf(*node.args[1], env));
            // Positions count from 1, and 0 is taken as 1. For "ABCDEF" from 3 for 2, skip is 2,
            // the erase leaves "CDEF" and the cut gives "CD".
            const size_t len = out.size() - start, skip = from > 0 ? from - 1 : 0;
            // A start past the end gives empty text; the length argument is then not evaluated.
            if (skip >= len) {
                out.resize(start);
                return;
            }
            out.erase(start, skip);
            if (node.args.size() > 2) {
                const size_t count = countOf(numberOf(*node.args[2], env));
                if (len - skip > count) out.resize(start + cut(node, out, start, count));
            }
            return;
        }
        case Op::Str:
            // Without the optional arguments the width is 10 and there are no decimals.
            appendStr(numberOf(*node.args[0], env),
                      node.args.size() > 1 ? numberOf(*node.args[1], env) : 10,
                      node.args.size() > 2 ? numberOf(*node.args[2], env) : 0, out);
            return;
        case Op::Dtos:
            appendDateOf(*node.args[0], env, out);
            return;
        case Op::AllTrim:
        case Op::LTrim:
        case Op::RTrim: {
            appendText(*node.args[0], env, out);
            // AllTrim passes both tests and so loses blanks at both ends. The check against start
            // protects blanks that belong to text already in out.
            if (node.op != Op::LTrim)
                while (out.size() > start && out.back() == ' ') out.pop_back();
            if (node.op != Op::RTrim) {
                size_t lead = 0;
                while (start + lead < out.size() && out[start + lead] == ' ') ++lead;
                out.erase(start, lead);
            }
            return;
        }
        case Op::Concat:
            appendText(*node.args[0], env, out);
            appendText(*node.args[1], env, out);
            return;
        case Op::ConcatTrim: {
            appendText(*node.args[0], env, out);
            // The left side's trailing blanks move to the end, so the total length stays the same:
            // "AB  " and "C" give "ABC  ".
            size_t blanks = 0;
            while (out.size() > start && out.back() == ' ') {
                out.pop_back();
                ++blanks;
            }
            appendText(*node.args[1], env, out);
            out.append(blanks, ' ');
            return;
        }
        case Op::Iif:
            // A text IIF writes the chosen branch straight into out; the other types need the
            // conversion below.
            if (node.type == Type::Text) {
                appendText(*node.args[logicalOf(*node.args[0], env) ? 1 : 2], env, out);
                return;
            }
            break;
        default:
            break;
    }
    // What only the run types (and an IIF of another type) goes through its value.
    if (node.type == Type::Any || node.op == Op::Function || node.op == Op::AddAny ||
        node.op == Op::Iif) {
        // This cannot loop: valueOf handles these operators itself and answers null for the other
        // nodes of type Any, without coming back to appendText.
        Value v;
        valueOf(node, env, v);
        appendTextOf(v, out);
    }
}

double numberOf(const Node& node, Env& env) {
    switch (node.op) {
        case Op::Leaf:
            return env.leafNumber(node);
        case Op::NumberConst:
            return node.number;
        case Op::Val:
            return leadingNumber(textOf(*node.args[0], env));
        case Op::Len:
            // Counts bytes, trailing blanks included, so a two-byte character adds 2.
            return static_cast<double>(textOf(*node.args[0], env).size());
        case Op::Add:
            return numberOf(*node.args[0], env) + numberOf(*node.args[1], env);
        case Op::Sub:
            return numberOf(*node.args[0], env) - numberOf(*node.args[1], env);
        case Op::Mul:
            return numberOf(*node.args[0], env) * numberOf(*node.args[1], env);
        case Op::Div:
        case Op::Mod:
            return divide(node, env);
        case Op::Neg:
            return -numberOf(*node.args[0], env);
        case Op::DateDiff:
            return static_cast<double>(dayOf(*node.args[0], env) - dayOf(*node.args[1], env));
        default:
            break;
    }
    // Function, Iif and AddAny arrive here, and valueOf settles them by operator. A new operator
    // of type Number needs its own case above, because valueOf would send it back here without
    // end.
    Value v;
    valueOf(node, env, v);
    return numberOf(v);
}

int64_t dayOf(const Node& node, Env& env) {
    switch (node.op) {
        case Op::Leaf:
            return env.leafDay(node);
        case Op::DateAdd:
        case Op::DateSub: {
            const int64_t day = dayOf(*node.args[0], env);
            if (day == 0) return 0;  // an empty date stays empty
            const double n = numberOf(*node.args[1], env);
            // Written as a negated test so that NaN fails it too. The limit also keeps llround and
            // the sum below within the range of int64_t.
            if (!(std::fabs(n) < 1e9)) return 0;
            // Halves round away from zero: 1.5 shifts by 2 days, -1.5 by -2.
            const int64_t shift = std::llround(n);
            const int64_t result = node.op == Op::DateAdd ? day + shift : day - shift;
            // A result before day 1 becomes the empty date instead of a negative day.
            return result > 0 ? result : 0;
        }
        default:
            break;
    }
    // As in numberOf, a new operator of type Date must get a case above, or valueOf and dayOf
    // would call each other endlessly.
    Value v;
    valueOf(node, env, v);
    return v.kind == Value::Kind::Date ? julianDay(v.text) : 0;
}

bool logicalOf(const Node& node, Env& env) {
    switch (node.op) {
        case Op::Leaf:
            return env.leafLogical(node);
        case Op::LogicalConst:
            return node.logical;
        case Op::Not:
            return !logicalOf(*node.args[0], env);
        case Op::And:
            // The right side is evaluated only if the left is true, so a function or division
            // there may be skipped; Or does the same when the left is true.
            return logicalOf(*node.args[0], env) && logicalOf(*node.args[1], env);
        case Op::Or:
            return logicalOf(*node.args[0], env) || logicalOf(*node.args[1], env);
        case Op::Empty:
            return isEmpty(*node.args[0], env);
        case Op::Equal:
        case Op::NotEqual:
        case Op::Exact:
        case Op::NotExact:
        case Op::Less:
        case Op::LessEqual:
        case Op::Greater:
        case Op::GreaterEqual:
            return compare(node, env);
        default:
            break;
    }
    // The same rule holds here: a new operator of type Logical needs a case above.
    Value v;
    valueOf(node, env, v);
    return logicalOf(v);
}

void valueOf(const Node& node, Env& env, Value& out) {
    // Operators whose result kind may show only at run time are settled first. The rest go by the
    // node's fixed type to the typed evaluators, which come back here just for what they have no
    // case for.
    switch (node.op) {
        case Op::Leaf:
            env.leafValue(node, out);
            return;
        case Op::Function:
            callFunction(node, env, out);
            return;
        case Op::Iif:  // only the chosen branch runs, so a function in the other is not called
            valueOf(*node.args[logicalOf(*node.args[0], env) ? 1 : 2], env, out);
            return;
        case Op::AddAny:
            addAny(node, env, out);
            return;
        default:
            break;
    }
    switch (node.type) {
        case Type::Text: {
            std::string s;
            appendText(node, env, s);
            out = textValue(std::move(s));
            return;
        }
        case Type::Number:
            out = numberValue(numberOf(node, env));
            return;
        case Type::Date: {
            std::string s;
            appendDateOf(node, env, s);
            out = dateValue(std::move(s));
            return;
        }
        case Type::Logical:
            out = logicalValue(logicalOf(node, env));
            return;
        case Type::Any:
            break;
    }
    // Reached by nodes of type Any whose operator was not handled above.
    out = nullValue();
}

}  // namespace go::expr
