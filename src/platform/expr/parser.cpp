// The one parser: recursive descent over the tokens, binding every node as it is made so that
// a fault is the first one in the source. Operators are typed here, built-in functions in
// functions.cpp, names and other calls by the dialect's binder.
#include <algorithm>

#include "platform/expr/functions.h"
#include "platform/expr/lexer.h"

namespace go::expr {
namespace {

constexpr int kMaxNesting = 200;       // parentheses, calls, signs and NOTs inside each other
// A bound of its own beside kMaxNesting, because a chain such as 1+1+1 nests nothing while it is
// parsed yet adds one level to the left side of the tree for each operator.
constexpr uint32_t kMaxHeight = 1000;  // levels of the tree, so evaluation never runs deep
constexpr uint32_t kMaxTextLength = 65535;

bool fits(const Node& n, Type t) {
    return n.type == t || n.type == Type::Any;
}

bool isOrdering(Op op) {
    return op == Op::Less || op == Op::LessEqual || op == Op::Greater || op == Op::GreaterEqual;
}

// Each grammar level calls the next tighter one, from OR down to the primary; parentheses and call
// arguments start again at parseOr(). A null NodePtr means that a fault has been recorded, so a
// caller that gets one must return null and build nothing on it. The source is held as a view and
// the binder by reference, so both must outlive the parser. The position and the fault are never
// reset: one Parser serves one run.
class Parser {
public:
    Parser(std::string_view source, Binder& binder)
        : m_src(source), m_binder(binder), m_rules(binder.rules()) {}

    Compiled run() {
        Compiled out;
        if (!lex(m_src, m_tokens, m_fault)) {
            out.fault = std::move(m_fault);
            return out;
        }
        NodePtr root = parseOr();
        if (root && peek().kind != Tok::End) root = refuse(peek(), "unexpected " + shown(peek()));
        if (root)
            out.root = std::move(root);
        else
            out.fault = std::move(m_fault);
        return out;
    }

private:
    // ---- tokens ----------------------------------------------------------------------------
    const Token& peek() const { return m_tokens[m_pos]; }
    // Steps past the current token but stays on the last one, so peek() never reads beyond the
    // vector however often the end is taken. The reference returned stays valid while parsing goes
    // on, because m_tokens is not changed after lex().
    const Token& take() { return m_tokens[m_pos + 1 < m_tokens.size() ? m_pos++ : m_pos]; }
    bool isSymbol(const char* s) const { return peek().kind == Tok::Symbol && peek().text == s; }
    // An operator written as .WORD., as WORD where the rules allow, or as a symbol.
    bool isOperator(const char* word, const char* symbol) const {
        const Token& t = peek();
        // Without wordOperators a plain AND is a Name that falls through to the symbol test and
        // fails it, so it is not read as an operator.
        if (t.kind == Tok::Word || (t.kind == Tok::Name && m_rules.wordOperators))
            return t.text == word;
        return t.kind == Tok::Symbol && t.text == symbol;
    }

    // ---- faults ----------------------------------------------------------------------------
    NodePtr fail(FaultCode code, uint32_t offset, std::string text = {}, Type got = Type::Any,
                 Type want = Type::Any) {
        Fault fault;
        fault.code = code;
        fault.offset = offset;
        fault.text = std::move(text);
        fault.got = got;
        fault.want = want;
        return failWith(std::move(fault));
    }
    NodePtr fail(FaultCode code, const Token& at, std::string text = {}, Type got = Type::Any,
                 Type want = Type::Any) {
        return fail(code, at.offset, std::move(text), got, want);
    }
    NodePtr refuse(uint32_t offset, std::string message) {
        return fail(FaultCode::Message, offset, std::move(message));
    }
    NodePtr refuse(const Token& at, std::string message) {
        return refuse(at.offset, std::move(message));
    }
    NodePtr tooDeep(const Token& at) { return refuse(at, "expression nested too deeply"); }
    NodePtr failWith(Fault fault) {
        // Later faults are dropped, so code that is unwinding may report again without hiding the
        // first one. The null result lets a caller report and return in one statement.
        if (!m_failed) {
            m_failed = true;
            m_fault = std::move(fault);
        }
        return nullptr;
    }
    bool expectSymbol(const char* s, bool inList = false) {
        if (isSymbol(s)) {
            take();
            return true;
        }
        Fault fault;
        fault.code = FaultCode::Expected;
        fault.offset = peek().offset;
        fault.text = s;
        fault.atEnd = peek().kind == Tok::End;
        fault.inList = inList;
        failWith(std::move(fault));
        return false;
    }

    // Counts one level for as long as it is in scope. The destructor gives the level back on early
    // returns too, which keeps m_depth right for whatever is parsed next.
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(d) { ++depth; }
        ~Nesting() { --depth; }
    };

    // ---- nodes -----------------------------------------------------------------------------
    NodePtr make(Op op, Type type, uint32_t offset, NodePtr a = nullptr, NodePtr b = nullptr) {
        auto node = std::make_unique<Node>();
        node->op = op;
        node->type = type;
        node->offset = offset;
        if (a) node->args.push_back(std::move(a));
        if (b) node->args.push_back(std::move(b));
        return finish(std::move(node));
    }
    // Counts the node's height; a tree too deep to evaluate safely is a fault.
    NodePtr finish(NodePtr node) {
        for (const NodePtr& arg : node->args)
            node->height = std::max(node->height, arg->height + 1);
        if (node->height > kMaxHeight) return refuse(node->offset, "expression nested too deeply");
        return node;
    }

    // ---- grammar ---------------------------------------------------------------------------
    NodePtr parseOr() {
        Nesting nesting(m_depth);
        if (m_depth > kMaxNesting) return tooDeep(peek());
        NodePtr left = parseAnd();
        // Folding each result back into left groups from the left: A OR B OR C becomes (A OR B) OR
        // C. A fault makes left null, which ends the loop.
        while (left && isOperator("OR", "||")) {
            const Token& at = take();
            left = logicalPair(Op::Or, "OR", std::move(left), parseAnd(), at);
        }
        return left;
    }

    NodePtr parseAnd() {
        NodePtr left = parseNot();
        while (left && isOperator("AND", "&&")) {
            const Token& at = take();
            left = logicalPair(Op::And, "AND", std::move(left), parseNot(), at);
        }
        return left;
    }

    NodePtr logicalPair(Op op, const char* word, NodePtr a, NodePtr b, const Token& at) {
        if (!a || !b) return nullptr;
        for (const Node* n : {a.get(), b.get()})
            if (!fits(*n, Type::Logical))
                return fail(FaultCode::LogicalOperands, at, word, n->type);
        return make(op, Type::Logical, at.offset, std::move(a), std::move(b));
    }

    // NOT sits between AND and the comparisons: NOT A = B AND C reads as (NOT (A = B)) AND C. It
    // calls itself for the operand, so NOT NOT A works, and each level counts toward kMaxNesting
    // to bound that recursion.
    NodePtr parseNot() {
        if (!isOperator("NOT", "!")) return parseComparison();
        Nesting nesting(m_depth);
        if (m_depth > kMaxNesting) return tooDeep(peek());
        const Token& at = take();
        NodePtr arg = parseNot();
        if (!arg) return nullptr;
        if (!fits(*arg, Type::Logical)) return fail(FaultCode::NotOperand, at, {}, arg->type);
        return make(Op::Not, Type::Logical, at.offset, std::move(arg));
    }

    // Takes at most one comparison. In A = B = C the second = is left where it is, and run() then
    // reports it as unexpected.
    NodePtr parseComparison() {
        NodePtr left = parseAdditive();
        if (!left || peek().kind != Tok::Symbol) return left;
        const bool exact = m_rules.exactEquals;
        // The whole token text is compared, so the order of the entries does not matter and <
        // cannot catch <=. With exactEquals set, = and the three not-equal spellings turn exact;
        // == is exact in both cases.
        static const struct {
            const char* symbol;
            Op op;
            Op exactOp;  // under SET EXACT ON
        } kOps[] = {{"=", Op::Equal, Op::Exact},
                    {"==", Op::Exact, Op::Exact},
                    {"#", Op::NotEqual, Op::NotExact},
                    {"<>", Op::NotEqual, Op::NotExact},
                    {"!=", Op::NotEqual, Op::NotExact},
                    {"<", Op::Less, Op::Less},
                    {"<=", Op::LessEqual, Op::LessEqual},
                    {">", Op::Greater, Op::Greater},
                    {">=", Op::GreaterEqual, Op::GreaterEqual}};
        for (const auto& entry : kOps) {
            if (peek().text != entry.symbol) continue;
            const Token& at = take();
            NodePtr right = parseAdditive();
            if (!right) return nullptr;
            const Type ta = left->type, tb = right->type;
            // Two known types must be the same; an Any on either side lets the pair through. The
            // fault carries the right operand's type as got and the left one's as want.
            if (ta != tb && ta != Type::Any && tb != Type::Any)
                return fail(FaultCode::CannotCompare, at, {}, tb, ta);
            const Op op = exact ? entry.exactOp : entry.op;
            if ((ta == Type::Logical || tb == Type::Logical) && isOrdering(op))
                return refuse(at, "logical values can only be tested for equality");
            return make(op, Type::Logical, at.offset, std::move(left), std::move(right));
        }
        return left;
    }

    NodePtr parseAdditive() {
        NodePtr left = parseMultiplicative();
        while (left && (isSymbol("+") || isSymbol("-"))) {
            const Token& at = take();
            NodePtr right = parseMultiplicative();
            if (!right) return nullptr;
            left = additive(at.text == "+", std::move(left), std::move(right), at);
        }
        return left;
    }

    // Picks the operation and the result type from the operand types alone; both operands must be
    // non-null. With two known types the accepted pairs are text with text, number with number,
    // date plus or minus number, number plus date, and date minus date.
    NodePtr additive(bool plus, NodePtr a, NodePtr b, const Token& at) {
        const Type ta = a->type, tb = b->type;
        auto mismatch = [&] {
            return fail(plus ? FaultCode::CannotAdd : FaultCode::CannotSubtract, at, {}, tb, ta);
        };
        Op op;
        Type type;
        if (ta == Type::Any || tb == Type::Any) {
            // Only the run tells: + joins or adds then, - subtracts numbers.
            const Type other = ta == Type::Any ? tb : ta;
            if (plus && (other == Type::Logical || other == Type::Date)) return mismatch();
            if (!plus && other != Type::Number && other != Type::Any) return mismatch();
            op = plus ? Op::AddAny : Op::Sub;
            type = plus ? other : Type::Number;
        } else if (ta == Type::Text && tb == Type::Text) {
            op = plus ? Op::Concat : Op::ConcatTrim;
            type = Type::Text;
        } else if (ta == Type::Number && tb == Type::Number) {
            op = plus ? Op::Add : Op::Sub;
            type = Type::Number;
        } else if (ta == Type::Date && tb == Type::Number) {
            op = plus ? Op::DateAdd : Op::DateSub;
            type = Type::Date;
        } else if (plus && ta == Type::Number && tb == Type::Date) {
            // 3 + date becomes date + 3, so DateAdd finds the date in args[0] in both spellings.
            std::swap(a, b);
            op = Op::DateAdd;
            type = Type::Date;
        } else if (!plus && ta == Type::Date && tb == Type::Date) {
            op = Op::DateDiff;
            type = Type::Number;
        } else {
            return mismatch();
        }
        // Summed before make() moves the operands away and leaves a and b null. Under fixedWidths,
        // texts of 10 and 5 give 15, and ConcatTrim keeps the same sum.
        const uint32_t length = a->length + b->length;
        NodePtr node = make(op, type, at.offset, std::move(a), std::move(b));
        if (node && type == Type::Text && m_rules.fixedWidths) {
            node->length = length;
            if (length > kMaxTextLength) return refuse(at, "text too long");
        }
        return node;
    }

    NodePtr parseMultiplicative() {
        NodePtr left = parseUnary();
        while (left && (isSymbol("*") || isSymbol("/") || isSymbol("%"))) {
            const Token& at = take();
            NodePtr right = parseUnary();
            if (!right) return nullptr;
            for (const Node* n : {left.get(), right.get()})
                if (!fits(*n, Type::Number))
                    return fail(FaultCode::NumberOperands, at, at.text, n->type);
            const Op op = at.text == "*" ? Op::Mul : at.text == "/" ? Op::Div : Op::Mod;
            left = make(op, Type::Number, at.offset, std::move(left), std::move(right));
            // make() gives null for a tree that is too high, hence the test. Only / and % can
            // carry the flag, and only under divisionFaults.
            if (left) left->faultOnZero = op != Op::Mul && m_rules.divisionFaults;
        }
        return left;
    }

    NodePtr parseUnary() {
        if (!isSymbol("-") && !isSymbol("+")) return parsePrimary();
        Nesting nesting(m_depth);
        if (m_depth > kMaxNesting) return tooDeep(peek());
        const Token& at = take();
        NodePtr arg = parseUnary();
        if (!arg) return nullptr;
        if (!fits(*arg, Type::Number)) return fail(FaultCode::SignOperand, at, at.text, arg->type);
        if (at.text == "+") return arg;
        // Repeated signs fold from the inside out: in - -5 the inner call returns the constant -5
        // and the outer one turns it into 5. The node keeps the offset of its digits, not of the
        // sign.
        if (arg->op == Op::NumberConst) {  // folded, so that -1 is a constant argument
            arg->number = -arg->number;
            return arg;
        }
        return make(Op::Neg, Type::Number, at.offset, std::move(arg));
    }

    NodePtr parsePrimary() {
        const Token& t = take();
        switch (t.kind) {
            case Tok::Number: {
                NodePtr node = make(Op::NumberConst, Type::Number, t.offset);
                node->number = t.number;
                return node;
            }
            case Tok::Text: {
                NodePtr node = make(Op::TextConst, Type::Text, t.offset);
                node->text = t.text;
                Fault fault;
                fault.offset = t.offset;
                if (!m_binder.bindText(node->text, fault)) return failWith(std::move(fault));
                // Measured after bindText(), which is handed the node's own text, so the length is
                // that of the text it leaves there.
                node->length =
                    static_cast<uint32_t>(std::min<size_t>(node->text.size(), UINT32_MAX));
                return node;
            }
            case Tok::Word: {
                if (t.text == "AND" || t.text == "OR" || t.text == "NOT")
                    return refuse(t, "unexpected " + shown(t));
                NodePtr node = make(Op::LogicalConst, Type::Logical, t.offset);
                node->logical = t.text == "T" || t.text == "Y";
                return node;
            }
            case Tok::Symbol:
                if (t.text == "(") {
                    Nesting nesting(m_depth);
                    if (m_depth > kMaxNesting) return tooDeep(t);
                    NodePtr inner = parseOr();
                    if (!inner || !expectSymbol(")")) return nullptr;
                    return inner;
                }
                return refuse(t, "unexpected " + shown(t));
            case Tok::End:
                return refuse(t, "the expression ends too early");
            case Tok::Name:
                if (m_rules.wordOperators && (t.text == "AND" || t.text == "OR" || t.text == "NOT"))
                    return refuse(t, "unexpected " + shown(t));
                if (isSymbol("(")) return parseCall(t);
                return parseName(t);
        }
        return refuse(t, "unexpected " + shown(t));
    }

    NodePtr parseName(const Token& t) {
        auto node = std::make_unique<Node>();
        node->offset = t.offset;
        node->text = t.text;
        Fault fault;
        fault.offset = t.offset;
        if (!m_binder.bindName(*node, fault)) return failWith(std::move(fault));
        return finish(std::move(node));
    }

    // Expects the name taken and the opening parenthesis next. Built-in functions are tried first,
    // so a dialect cannot replace one; the binder is asked only about names that bindBuiltin()
    // reports as not built in.
    NodePtr parseCall(const Token& name) {
        Nesting nesting(m_depth);
        if (m_depth > kMaxNesting) return tooDeep(name);
        take();  // (
        auto node = std::make_unique<Node>();
        node->offset = name.offset;
        node->text = name.text;
        std::vector<uint32_t> offsets;
        const bool empty = isSymbol(")");
        if (!empty) {
            for (;;) {
                // offsets[i] is where args[i] starts in the source. The argument's node cannot
                // supply it: for A + B the node's offset is that of the +.
                offsets.push_back(peek().offset);
                NodePtr arg = parseOr();
                if (!arg) return nullptr;
                node->args.push_back(std::move(arg));
                if (!isSymbol(",")) break;
                take();
            }
        }
        if (!expectSymbol(")", !empty)) return nullptr;
        Fault fault;
        fault.offset = name.offset;
        switch (bindBuiltin(*node, offsets, m_rules, fault)) {
            case BuiltinCall::Bound:
                return finish(std::move(node));
            case BuiltinCall::Failed:
                return failWith(std::move(fault));
            case BuiltinCall::NotBuiltin:
                break;
        }
        if (!m_binder.bindCall(*node, offsets, fault)) return failWith(std::move(fault));
        return finish(std::move(node));
    }

    std::string_view m_src;
    Binder& m_binder;
    const Rules& m_rules;
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    int m_depth = 0;
    bool m_failed = false;
    Fault m_fault;
};

}  // namespace

Compiled compile(std::string_view source, Binder& binder) {
    Parser parser(source, binder);
    return parser.run();
}

// Searches depth first and stops at the first match. The recursion goes as deep as the tree, which
// finish() bounds for what compile() builds.
bool containsLeaf(const Node& node, int leaf) {
    if (node.op == Op::Leaf && node.leaf == leaf) return true;
    for (const NodePtr& arg : node.args)
        if (containsLeaf(*arg, leaf)) return true;
    return false;
}

}  // namespace go::expr
