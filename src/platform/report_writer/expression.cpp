// The report dialect over the expression core: its binder (columns, named values, sums and
// counts, page numbers, registered functions), its wording, and the run's environment.

#include "platform/report_writer/expression.h"

#include "platform/report_writer/report_builtins.h"

#include <cctype>

#include "platform/expr/eval.h"
#include "platform/expr/language.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::report {
namespace {

using expr::Fault;
using expr::FaultCode;
using expr::Node;
using expr::Type;

// Compiles the text of a layout expression into a tree and evaluates that tree against the current
// row, leaving parsing and walking to the shared expression core. compileExpr gives the core a
// ReportBinder, which turns names and calls into the leaf kinds below, built-ins or registered
// functions, and appends sums and counts to the scope's aggregate list. evaluate gives it a
// ReportEnv, which reads those leaf kinds from the EvalContext, so a new kind needs a case on both
// sides. Columns and aggregates are tied by index: the run must keep the column order and the
// aggregate order of compile time.
enum Leaf { kColumn = 1, kNamedValue, kAggregate, kPage, kGroupPage, kPageCount, kToday };

// Selects the report dialect in the shared core. The header documents the behaviour layouts rely
// on, such as = and == comparing alike and left and substr keeping Big5 characters whole, so a
// change here can alter what existing layouts print.
expr::Rules reportRules() {
    expr::Rules rules;
    rules.exactEquals = true;
    rules.wholeCharacters = true;
    rules.trimBothEnds = true;
    rules.wordOperators = true;
    rules.divisionFaults = true;
    return rules;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: std::tolower is undefined for the negative values that
    // bytes above 127 have where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Null maps to Any, which the checks here let through: a value whose type is unknown at compile
// time is left to the run.
Type typeOf(ValueType t) {
    switch (t) {
        case ValueType::Text:
            return Type::Text;
        case ValueType::Number:
            return Type::Number;
        case ValueType::Logical:
            return Type::Logical;
        case ValueType::Null:
            break;
    }
    return Type::Any;
}

// Report values have no date type, so a date leaves the core as text: an expression that is just
// date() gets ValueType::Text. Any becomes Null, which Expr::type() documents as known only at run
// time.
ValueType reportTypeOf(Type t) {
    switch (t) {
        case Type::Text:
        case Type::Date:
            return ValueType::Text;
        case Type::Number:
            return ValueType::Number;
        case Type::Logical:
            return ValueType::Logical;
        case Type::Any:
            break;
    }
    return ValueType::Null;
}

// The characters of UTF-8 `s` before byte `byteOffset`.
size_t characterCount(std::string_view s, size_t byteOffset) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). With a three-byte Chinese
    // character followed by +, the + at byte offset 3 is reported as offset 1. An offset past the
    // end gives the length of the whole text in characters.
    size_t n = 0;
    for (size_t i = 0; i < s.size() && i < byteOffset; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    return n;
}

// Returns false so that a binder method can refuse and return in one statement. The fault's offset
// is left as it is; a caller that wants to point at one argument sets it as well.
bool refuse(Fault& fault, std::string message) {
    fault.code = FaultCode::Message;
    fault.text = std::move(message);
    return false;
}

// Decides what each name and call means while the core compiles. It keeps a reference to the
// scope, which must outlive it, and binding a sum or count changes the aggregate list that the
// scope points to.
class ReportBinder final : public expr::Binder {
public:
    explicit ReportBinder(const CompileScope& scope) : Binder(reportRules()), m_scope(scope) {}

    // The order of the tests is the rule of precedence: true, false and _pageno win over a column
    // of that name, and a column wins over a named value. Column names are raised to upper case
    // for the comparison because the node's name arrives in that form.
    bool bindName(Node& node, Fault& fault) override {
        const std::string& name = node.text;
        if (name == "TRUE" || name == "FALSE") {
            node.op = expr::Op::LogicalConst;
            node.type = Type::Logical;
            node.logical = name == "TRUE";
            return true;
        }
        if (name == "_PAGENO") return leaf(node, kPage, 0, Type::Number);
        if (m_scope.columns) {
            const auto& cols = *m_scope.columns;
            for (size_t i = 0; i < cols.size(); ++i)
                if (text::upperAscii(cols[i].name) == name)
                    return leaf(node, kColumn, i, typeOf(valueTypeOf(cols[i].type)));
        }
        if (m_scope.values)
            if (const Value* v = m_scope.values->find(name))
                return leaf(node, kNamedValue, 0, typeOf(v->type()));
        return refuse(fault, "unknown column or variable '" + lower(name) + "'");
    }

    // Names are tried in a fixed order, with registered functions last, so a program cannot
    // replace sum, page, date or a report built-in by registering a function under the same name.
    bool bindCall(Node& node, const std::vector<uint32_t>& argOffsets, Fault& fault) override {
        if (node.text == "SUM" || node.text == "COUNT") return aggregate(node, argOffsets, fault);
        if (node.text == "PAGE" || node.text == "GROUPPAGE" || node.text == "PAGES") {
            if (!arity(node, 0, 0, fault)) return false;
            const Leaf kind = node.text == "PAGE"    ? kPage
                              : node.text == "PAGES" ? kPageCount
                                                     : kGroupPage;
            return leaf(node, kind, 0, Type::Number);
        }
        if (node.text == "DATE") {
            if (!arity(node, 0, 0, fault)) return false;
            return leaf(node, kToday, 0, Type::Date);
        }
        if (const int code = reportBuiltinCode(node.text)) {
            int bad = -1;
            // An empty message means the built-in was accepted. Otherwise bad holds the index of
            // the argument at fault, or stays -1 when the fault belongs to the call as a whole,
            // and the message is joined directly to the function's name.
            std::string message = bindReportBuiltin(code, node, bad);
            if (message.empty()) return true;
            if (bad >= 0) fault.offset = argOffsets[static_cast<size_t>(bad)];
            return refuse(fault, lower(node.text) + message);
        }
        const Function* f = m_scope.functions ? m_scope.functions->find(node.text) : nullptr;
        if (!f) return refuse(fault, "unknown function '" + lower(node.text) + "'");
        if (!arity(node, f->minArgs, f->maxArgs, fault)) return false;
        node.op = expr::Op::Function;
        node.type = typeOf(f->result);
        return true;
    }

    // Literals are converted once, at compile time, so the run compares and measures Big5 bytes on
    // both sides. A character without a Big5 form refuses the layout instead of printing a
    // substitute.
    bool bindText(std::string& bytes, Fault& fault) override {
        bool lossless = true;
        bytes = text::encodeFromUtf8(bytes, &lossless);
        return lossless || refuse(fault, "text has a character that Big5 cannot hold");
    }

    // Words the core's fault codes for layout authors and passes the rest, including the messages
    // set by refuse, to the base class. For example, low 1, high 3 and count 4 on STR give "str
    // takes 1 to 3 argument(s), not 4".
    std::string describe(const Fault& f) const override {
        const std::string what = lower(f.text);
        switch (f.code) {
            case FaultCode::UnclosedText:
                return "text not closed";
            case FaultCode::Expected:
                return std::string(f.inList ? "',' or " : "") + "'" + f.text + "' expected";
            case FaultCode::Arity:
                return what + " takes " +
                       (f.low == f.high ? std::to_string(f.low)
                                        : std::to_string(f.low) + " to " + std::to_string(f.high)) +
                       " argument(s), not " + std::to_string(f.count);
            case FaultCode::ArgumentType:
                return what + " needs " + typeName(f.want) + ", not " + typeName(f.got);
            case FaultCode::LogicalOperands:
                return what + " needs a logical, not " + typeName(f.got);
            case FaultCode::NotOperand:
                return "not needs a logical, not " + typeName(f.got);
            case FaultCode::NumberOperands:
            case FaultCode::SignOperand:
                return f.text + " needs a number, not " + typeName(f.got);
            case FaultCode::CannotAdd:
                // Here want and got carry the types of the two operands, not an expected and an
                // actual type.
                return "cannot add " + typeName(f.want) + " and " + typeName(f.got);
            default:
                return Binder::describe(f);
        }
    }

    std::string typeName(Type type) const override {
        switch (type) {
            case Type::Text:
                return "text";
            case Type::Number:
                return "a number";
            case Type::Date:
                return "a date";
            case Type::Logical:
                return "a logical";
            case Type::Any:
                break;
        }
        return "a value";
    }

    std::string functionName(std::string_view upper) const override { return lower(upper); }

private:
    // The kind and index stored here are what ReportEnv::leafValue switches on and reads by. The
    // index has a meaning for columns and aggregates; the other kinds pass 0.
    static bool leaf(Node& node, Leaf kind, size_t index, Type type) {
        node.op = expr::Op::Leaf;
        node.leaf = kind;
        node.index = static_cast<int>(index);
        node.type = type;
        return true;
    }

    static bool arity(const Node& node, size_t low, size_t high, Fault& fault) {
        if (node.args.size() >= low && node.args.size() <= high) return true;
        fault.code = FaultCode::Arity;
        fault.text = node.text;
        fault.low = low;
        fault.high = high;
        fault.count = node.args.size();
        return false;
    }

    // Replaces the call with a leaf that reads a running total. The summed expression is taken out
    // of the tree and stored in the aggregate list, where the engine evaluates it for each printed
    // detail row, so printing the field does not evaluate it again.
    bool aggregate(Node& node, const std::vector<uint32_t>& argOffsets, Fault& fault) {
        const bool isCount = node.text == "COUNT";
        // Number of arguments before the optional scope. sum(x, "page") has 2 against 1 and
        // count("page") has 1 against 0, so in both the extra last argument is the scope.
        const size_t exprArgs = isCount ? 0 : 1;
        auto& args = node.args;
        if (args.size() < exprArgs || args.size() > exprArgs + 1)
            return refuse(
                fault, isCount ? "count takes 0 or 1 argument(s)" : "sum takes 1 or 2 argument(s)");
        if (!m_scope.aggregates) return refuse(fault, lower(node.text) + " cannot be used here");
        Aggregate agg;
        agg.isCount = isCount;
        agg.scope = m_scope.groupLevel >= 0 ? AggregateScope::Group : AggregateScope::Report;
        if (args.size() > exprArgs) {
            const Node& s = *args.back();
            // The scope must be a text literal, since the aggregate is set up before any row is
            // read. Any other expression becomes an empty string and falls through to the refusal
            // below.
            const std::string scope = s.op == expr::Op::TextConst ? text::upperAscii(s.text) : "";
            if (scope == "GROUP") {
                agg.scope = AggregateScope::Group;
            } else if (scope == "PAGE") {
                agg.scope = AggregateScope::Page;
            } else if (scope == "REPORT") {
                agg.scope = AggregateScope::Report;
            } else {
                fault.offset = argOffsets.back();
                return refuse(fault, "the scope is \"group\", \"page\" or \"report\"");
            }
        }
        if (agg.scope == AggregateScope::Group) {
            // Reached only when "group" was written out, because the default outside a group is
            // the report scope.
            if (m_scope.groupLevel < 0) return refuse(fault, "no group here to sum over");
            agg.groupLevel = m_scope.groupLevel;
        }
        if (!isCount) {
            const Node& arg = *args[0];
            // Any is let through as well, since the type of such an argument is known only during
            // the run.
            if (arg.type != Type::Number && arg.type != Type::Any) {
                fault.code = FaultCode::ArgumentType;
                fault.offset = argOffsets[0];
                fault.text = node.text;
                fault.want = Type::Number;
                fault.got = arg.type;
                return false;
            }
            // A running total cannot be summed again per row. The test has to come before the
            // argument is moved out of the tree.
            if (expr::containsLeaf(arg, kAggregate)) return refuse(fault, "sum of a sum");
            const ValueType type = reportTypeOf(arg.type);
            agg.argument = Expr(std::shared_ptr<const ExprNode>(std::move(args[0])), type);
        }
        args.clear();
        m_scope.aggregates->push_back(std::move(agg));
        // The new entry is the last one, so its index is size - 1: the third aggregate of a layout
        // reads aggregateValues[2]. Entries must not be reordered or removed once an expression
        // refers to them.
        return leaf(node, kAggregate, m_scope.aggregates->size() - 1, Type::Number);
    }

    const CompileScope& m_scope;
};

// What a run reads: the cursor's current row, the named values, the sums, the page numbers and
// the program's functions.
class ReportEnv final : public expr::Env {
public:
    explicit ReportEnv(EvalContext& ctx) : m_ctx(ctx) {}

    // Cases that find a value return at once; those that break fall to the end and yield null. A
    // missing column source or named value is therefore null, not a fault.
    void leafValue(const Node& leaf, expr::Value& out) override {
        switch (leaf.leaf) {
            case kColumn: {
                if (!m_ctx.rows) break;
                auto v = m_ctx.rows->value(static_cast<size_t>(leaf.index));
                if (!v) {
                    // The status is kept before fail is called, because afterwards failed() would
                    // be true and the row source's own status would be lost. The test also keeps a
                    // later row fault from replacing an earlier fault.
                    if (!failed()) m_rowFault = v.status();
                    fail(leaf, v.status().message());
                    break;
                }
                out = std::move(*v).core();
                return;
            }
            case kNamedValue: {
                const Value* v = m_ctx.values ? m_ctx.values->find(leaf.text) : nullptr;
                if (!v) break;
                out = v->core();
                return;
            }
            case kAggregate:
                // Without a vector a sum reads as 0. With one, at() throws if it is shorter than
                // the layout's aggregate list.
                out = expr::numberValue(m_ctx.aggregateValues ? m_ctx.aggregateValues->at(
                                                                    static_cast<size_t>(leaf.index))
                                                              : 0.0);
                return;
            case kPage:
                out = expr::numberValue(m_ctx.page);
                return;
            case kGroupPage:
                out = expr::numberValue(m_ctx.groupPage);
                return;
            case kPageCount:
                out = expr::numberValue(m_ctx.pageCount);
                return;
            case kToday:
                out = expr::dateValue(m_ctx.today);
                return;
            default:
                break;
        }
        out = expr::nullValue();
    }

    void call(const Node& function, std::vector<expr::Value>& args, expr::Value& out) override {
        // Set first, so that a call which fails leaves null behind.
        out = expr::nullValue();
        // A positive index is a built-in's code from compile time. Registered functions are found
        // by name, so the run's registry must still hold those the layout was compiled against.
        if (function.index > 0) return callReportBuiltin(function.index, args, out);
        const Function* f = m_ctx.functions ? m_ctx.functions->find(function.text) : nullptr;
        if (!f) return fail(function, "function not registered");
        std::vector<Value> values;
        values.reserve(args.size());
        for (expr::Value& a : args) values.emplace_back(std::move(a));
        CallContext call{m_ctx.page, m_ctx.rows, m_ctx.counting, m_ctx.writes};
        auto r = f->call(call, values);
        if (!r) return fail(function, r.status().message());
        out = std::move(*r).core();
    }

    // The fault of the run: a row source's own, or one that names the place.
    Status status() const {
        // A row source's fault is returned unchanged, without an offset, because it concerns the
        // data and not a place in the expression.
        if (!m_rowFault.isOk()) return m_rowFault;
        return invalid("at offset " + std::to_string(characterOffset(faultOffset())) + ": " +
                       faultMessage());
    }

    std::string_view source;

private:
    // Offsets are shown in characters of the expression as written (UTF-8), not in bytes.
    size_t characterOffset(size_t byteOffset) const { return characterCount(source, byteOffset); }

    EvalContext& m_ctx;
    Status m_rowFault;
};

}  // namespace

Result<Expr> compileExpr(std::string_view source, const CompileScope& scope) {
    ReportBinder binder(scope);
    expr::Compiled compiled = expr::compile(source, binder);
    if (!compiled.root)
        return invalid("at offset " +
                       std::to_string(characterCount(source, compiled.fault.offset)) + ": " +
                       binder.describe(compiled.fault));
    const ValueType type = reportTypeOf(compiled.root->type);
    const expr::Node& root = *compiled.root;
    // The flags are read from the tree before ownership of the root moves into the shared pointer.
    // They tell the engine whether the value depends on the page or needs the page count first.
    const bool readsPage = expr::containsLeaf(root, kPage) || expr::containsLeaf(root, kGroupPage);
    const bool readsCount = expr::containsLeaf(root, kPageCount);
    auto shared = std::shared_ptr<const ExprNode>(std::move(compiled.root));
    return Expr(std::move(shared), type, readsPage, readsCount, std::string(source));
}

// An unset expression gives null without a fault, which lets optional expressions be evaluated
// unconditionally. Each evaluation has its own ReportEnv, so a fault does not carry over to the
// next row.
Result<Value> evaluate(const Expr& e, EvalContext& ctx) {
    if (!e.isSet()) return Value();
    ReportEnv env(ctx);
    // Needed to turn the byte offset of a run-time fault into characters; the view stays valid
    // because e owns the text.
    env.source = e.source();
    expr::Value v;
    expr::valueOf(*e.root(), env, v);
    if (env.failed()) return env.status();
    return Value(std::move(v));
}

}  // namespace go::report
