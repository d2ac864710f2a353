// Tokenizer, recursive-descent parser and compile-time checks of layout expressions.

#include <cctype>
#include <cstdlib>
#include <set>

#include "platform/report_writer/expression.h"
#include "platform/report_writer/expression_node.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::report {
namespace {

using NodePtr = std::shared_ptr<ExprNode>;

// Words such as and, or and not come out as Op, so Name is left for columns, named values, calls
// and the constants TRUE and FALSE. End closes the token list.
enum class Tok { End, Number, String, Name, Op, LParen, RParen, Comma };

struct Token {
    Tok kind = Tok::End;
    std::string text;  // name (upper case), operator, or the string's UTF-8 bytes
    // Set for Number tokens alone.
    double number = 0;
    // Byte position in the source where the token starts; error messages and tree nodes take it
    // from here.
    size_t offset = 0;
};

// What each parse level hands back. An empty node means failure, with the message already stored
// by error(); a Null type means the type is not known before the run.
struct Typed {
    NodePtr node;
    ValueType type = ValueType::Null;
};

// Argument counts of the built-ins: name, min, max.
struct BuiltinSpec {
    const char* name;
    size_t minArgs;
    size_t maxArgs;
    // Null for IIF, because its type depends on its branches; parseCall works it out.
    ValueType result;
};
// Names must be upper case, since the tokenizer upper-cases every name before the lookup. SUM and
// COUNT are absent because parseCall sends them to parseAggregate first. A new entry gets its
// argument count checked from here, but argument types only if checkBuiltinTypes knows the name.
constexpr BuiltinSpec kBuiltins[] = {
    {"TRIM", 1, 1, ValueType::Text},        {"ALLTRIM", 1, 1, ValueType::Text},
    {"LTRIM", 1, 1, ValueType::Text},       {"RTRIM", 1, 1, ValueType::Text},
    {"LEFT", 2, 2, ValueType::Text},        {"RIGHT", 2, 2, ValueType::Text},
    {"SUBSTR", 2, 3, ValueType::Text},      {"LEN", 1, 1, ValueType::Number},
    {"STR", 1, 3, ValueType::Text},         {"VAL", 1, 1, ValueType::Number},
    {"UPPER", 1, 1, ValueType::Text},       {"EMPTY", 1, 1, ValueType::Logical},
    {"IIF", 3, 3, ValueType::Null},         {"PAGE", 0, 0, ValueType::Number},
    {"GROUPPAGE", 0, 0, ValueType::Number},
};

const BuiltinSpec* findBuiltin(const std::string& upper) {
    for (const auto& b : kBuiltins) {
        if (upper == b.name) return &b;
    }
    return nullptr;
}

// Recursive descent with one method per level of precedence, loosest first: or, and, not,
// comparison, + and -, then * / %, unary minus, and primary. Types are checked while the tree is
// built, so a bad operand is reported at its operator. An object parses one expression, and it
// keeps only a view of the source and a reference to the scope, so both must outlive it.
class Parser {
public:
    Parser(std::string_view src, const CompileScope& scope) : m_src(src), m_scope(scope) {}

    Result<Expr> run() {
        if (!lex()) return fail();
        auto e = parseOr();
        if (!e.node) return fail();
        // A complete expression may be followed by more tokens, which no level claimed. For "a < b
        // < c" the comparison level takes one operator and returns, so the second "<" is reported
        // here.
        if (peek().kind != Tok::End) {
            error(peek().offset, "unexpected '" + peek().text + "'");
            return fail();
        }
        return Expr(e.node, e.type);
    }

private:
    Status fail() const {
        return invalid("at offset " + std::to_string(m_errOffset) + ": " + m_err);
    }

    void error(size_t offset, std::string msg) {
        // The first message wins, and an empty m_err stands for no error yet, so a message must
        // never be empty.
        if (m_err.empty()) {
            m_err = std::move(msg);
            m_errOffset = offset;
        }
    }

    // Splits the whole source before any parsing starts. The order of the branches matters:
    // numbers are tried before the dotted words, because both can begin with a dot.
    bool lex() {
        size_t i = 0;
        while (i < m_src.size()) {
            // The ctype functions are undefined for negative values, which bytes from 0x80 up
            // would give where char is signed.
            const unsigned char c = static_cast<unsigned char>(m_src[i]);
            if (std::isspace(c)) {
                ++i;
                continue;
            }
            Token t;
            t.offset = i;
            // A dot begins a number only when a digit follows: ".5" is a number, while ".T." goes
            // on to the dotted words below.
            if (std::isdigit(c) || (c == '.' && i + 1 < m_src.size() &&
                                    std::isdigit(static_cast<unsigned char>(m_src[i + 1])))) {
                size_t j = i;
                // Takes digits and dots greedily and leaves the judgement to strtod. "1.2.3" is
                // taken whole, strtod stops after "1.2", and the end pointer then shows the number
                // is bad. There is no exponent form: "1e5" becomes the number 1 and the name E5.
                while (j < m_src.size() &&
                       (std::isdigit(static_cast<unsigned char>(m_src[j])) || m_src[j] == '.'))
                    ++j;
                t.kind = Tok::Number;
                t.text = std::string(m_src.substr(i, j - i));
                char* end = nullptr;
                t.number = std::strtod(t.text.c_str(), &end);
                if (end != t.text.c_str() + t.text.size()) {
                    error(i, "bad number '" + t.text + "'");
                    return false;
                }
                i = j;
            } else if (c == '\'' || c == '"') {
                // Only the same quote character closes the text, so the other kind may stand
                // inside it. There is no escape: 'a''b' gives two separate strings, which the
                // parser then rejects.
                size_t j = m_src.find(static_cast<char>(c), i + 1);
                if (j == std::string_view::npos) {
                    error(i, "text not closed");
                    return false;
                }
                t.kind = Tok::String;
                t.text = std::string(m_src.substr(i + 1, j - i - 1));
                i = j + 1;
            } else if (std::isalpha(c) || c == '_') {
                size_t j = i;
                while (j < m_src.size() &&
                       (std::isalnum(static_cast<unsigned char>(m_src[j])) || m_src[j] == '_'))
                    ++j;
                t.kind = Tok::Name;
                t.text = text::upperAscii(m_src.substr(i, j - i));
                i = j;
                // As operators these words reach isOp() like their symbols do, and a column with
                // such a name cannot be read.
                if (t.text == "AND" || t.text == "OR" || t.text == "NOT") t.kind = Tok::Op;
            } else if (c == '.') {
                // .T. .F. .AND. .OR. .NOT.
                size_t j = m_src.find('.', i + 1);
                // With no second dot the word stays empty, matches nothing below and ends in the
                // error.
                std::string word = j == std::string_view::npos
                                       ? std::string()
                                       : text::upperAscii(m_src.substr(i + 1, j - i - 1));
                if (word == "T" || word == "F") {
                    t.kind = Tok::Name;
                    // Becomes the same name token as the plain word, so parseName alone makes the
                    // constant.
                    t.text = word == "T" ? "TRUE" : "FALSE";
                } else if (word == "AND" || word == "OR" || word == "NOT") {
                    t.kind = Tok::Op;
                    t.text = word;
                } else {
                    error(i, "unexpected '.'");
                    return false;
                }
                i = j + 1;
            } else if (c == '(' || c == ')' || c == ',') {
                t.kind = c == '(' ? Tok::LParen : c == ')' ? Tok::RParen : Tok::Comma;
                t.text = std::string(1, static_cast<char>(c));
                ++i;
            } else {
                // The first match is taken, so the two-character operators must stand before the
                // single ones; otherwise "<=" would be split into "<" and "=".
                static const char* kOps[] = {"==", "!=", "<>", "<=", ">=", "&&", "||", "+", "-",
                                             "*",  "/",  "%",  "=",  "<",  ">",  "#",  "!"};
                bool found = false;
                for (const char* op : kOps) {
                    if (m_src.substr(i).starts_with(op)) {
                        t.kind = Tok::Op;
                        t.text = op;
                        i += std::string_view(op).size();
                        found = true;
                        break;
                    }
                }
                if (!found) {
                    // Such a byte is only a part of a UTF-8 character, so it is described rather
                    // than put into the message on its own.
                    error(i, c >= 0x80 ? "non-ASCII character outside quotes"
                                       : "unexpected character '" +
                                             std::string(1, static_cast<char>(c)) + "'");
                    return false;
                }
            }
            m_tokens.push_back(std::move(t));
        }
        // Gives the parser something to peek at after the last real token. Its offset is the
        // source length, so "1 +" fails at offset 3.
        Token end;
        end.offset = m_src.size();
        m_tokens.push_back(end);
        return true;
    }

    const Token& peek() const { return m_tokens[m_pos]; }
    // Taking End moves past the last token, and peek() does no bounds check. parsePrimary fails
    // when it takes End, so callers must test the node before they peek again; this is why the
    // loops below ask for a.node before isOp().
    Token take() { return m_tokens[m_pos++]; }
    bool isOp(std::initializer_list<const char*> ops) const {
        // The kind is tested as well as the text, so a quoted '+' is not mistaken for an operator.
        if (peek().kind != Tok::Op) return false;
        for (const char* op : ops) {
            if (peek().text == op) return true;
        }
        return false;
    }

    // The offset is that of the operator, not of the left operand, so a run-time message can point
    // at the operation.
    static NodePtr makeBinary(char op, size_t offset, NodePtr a, NodePtr b) {
        auto n = std::make_shared<ExprNode>();
        n->kind = NodeKind::Binary;
        n->op = op;
        n->offset = offset;
        n->args = {std::move(a), std::move(b)};
        return n;
    }

    // A known type that is not `want` is a fault; Null (unknown) passes to the run.
    bool expect(const Typed& t, ValueType want, size_t offset, const char* what) {
        if (t.type != ValueType::Null && t.type != want) {
            error(offset,
                  std::string(what) + " needs " + typeName(want) + ", not " + typeName(t.type));
            return false;
        }
        return true;
    }
    // The article is part of the phrase so that it fits the messages, as in "or needs a logical,
    // not text".
    static const char* typeName(ValueType t) {
        switch (t) {
            case ValueType::Text:
                return "text";
            case ValueType::Number:
                return "a number";
            case ValueType::Logical:
                return "a logical";
            case ValueType::Null:
                break;
        }
        return "a value";
    }

    // The loop groups to the left: "a or b or c" becomes (a | b) | c. The result counts as Logical
    // even when an operand's type is unknown.
    Typed parseOr() {
        Typed a = parseAnd();
        while (a.node && isOp({"OR", "||"})) {
            const size_t off = take().offset;
            Typed b = parseAnd();
            if (!b.node) return {};
            if (!expect(a, ValueType::Logical, off, "or") ||
                !expect(b, ValueType::Logical, off, "or"))
                return {};
            a = {makeBinary('|', off, a.node, b.node), ValueType::Logical};
        }
        return a;
    }

    // Called for each operand of or, so and binds tighter: "a or b and c" becomes a | (b & c).
    Typed parseAnd() {
        Typed a = parseNot();
        while (a.node && isOp({"AND", "&&"})) {
            const size_t off = take().offset;
            Typed b = parseNot();
            if (!b.node) return {};
            if (!expect(a, ValueType::Logical, off, "and") ||
                !expect(b, ValueType::Logical, off, "and"))
                return {};
            a = {makeBinary('&', off, a.node, b.node), ValueType::Logical};
        }
        return a;
    }

    // Stands above comparison, so "not a = b" negates the whole comparison, and "!" does the same.
    // It calls itself to allow "not not x". On the right of a comparison a not needs parentheses,
    // because parseAdd does not accept it.
    Typed parseNot() {
        if (isOp({"NOT", "!"})) {
            const size_t off = take().offset;
            Typed a = parseNot();
            if (!a.node || !expect(a, ValueType::Logical, off, "not")) return {};
            auto n = std::make_shared<ExprNode>();
            n->kind = NodeKind::Unary;
            n->op = '!';
            n->offset = off;
            n->args = {a.node};
            return {n, ValueType::Logical};
        }
        return parseCompare();
    }

    Typed parseCompare() {
        Typed a = parseAdd();
        if (!a.node) return {};
        if (isOp({"=", "==", "!=", "<>", "#", "<", "<=", ">", ">="})) {
            const Token t = take();
            Typed b = parseAdd();
            if (!b.node) return {};
            // Types must be equal only when both are known; an unknown one is left to the run.
            if (a.type != ValueType::Null && b.type != ValueType::Null && a.type != b.type) {
                error(t.offset, std::string("cannot compare ") + typeName(a.type) + " with " +
                                    typeName(b.type));
                return {};
            }
            // ExprNode::op is a single character, so "<=" becomes 'l' and ">=" becomes 'g'. "="
            // and "==" both keep the default. In a Binary node '!' means not equal, while in a
            // Unary node it means not.
            char op = '=';
            if (t.text == "!=" || t.text == "<>" || t.text == "#")
                op = '!';
            else if (t.text == "<")
                op = '<';
            else if (t.text == "<=")
                op = 'l';
            else if (t.text == ">")
                op = '>';
            else if (t.text == ">=")
                op = 'g';
            return {makeBinary(op, t.offset, a.node, b.node), ValueType::Logical};
        }
        return a;
    }

    // "+" takes two numbers or two texts, "-" takes numbers only. The type found here matters to
    // the levels above, which check it in their turn.
    Typed parseAdd() {
        Typed a = parseMul();
        while (a.node && isOp({"+", "-"})) {
            const Token t = take();
            Typed b = parseMul();
            if (!b.node) return {};
            ValueType type = ValueType::Null;
            if (t.text == "-") {
                if (!expect(a, ValueType::Number, t.offset, "-") ||
                    !expect(b, ValueType::Number, t.offset, "-"))
                    return {};
                type = ValueType::Number;
            } else if (a.type != ValueType::Null && b.type != ValueType::Null) {
                // Two logicals agree in type but still cannot be added, hence the second test.
                if (a.type != b.type || a.type == ValueType::Logical) {
                    error(t.offset, std::string("cannot add ") + typeName(a.type) + " and " +
                                        typeName(b.type));
                    return {};
                }
                type = a.type;
            } else if (a.type == ValueType::Logical || b.type == ValueType::Logical) {
                error(t.offset, "cannot add a logical");
                return {};
            } else {
                // One known operand decides the type: 'No. ' + x is Text when x is unknown. With
                // both unknown the sum stays Null.
                type = a.type != ValueType::Null ? a.type : b.type;
            }
            a = {makeBinary(t.text[0], t.offset, a.node, b.node), type};
        }
        return a;
    }

    Typed parseMul() {
        Typed a = parseUnary();
        while (a.node && isOp({"*", "/", "%"})) {
            const Token t = take();
            Typed b = parseUnary();
            if (!b.node) return {};
            if (!expect(a, ValueType::Number, t.offset, t.text.c_str()) ||
                !expect(b, ValueType::Number, t.offset, t.text.c_str()))
                return {};
            // Each operator here is one character long, so text[0] is already the code that the
            // node needs.
            a = {makeBinary(t.text[0], t.offset, a.node, b.node), ValueType::Number};
        }
        return a;
    }

    // Binds tighter than "*", so "-a * b" is (-a) * b. A negative number is a Unary node over a
    // literal, not a literal itself. There is no unary plus; parsePrimary rejects it.
    Typed parseUnary() {
        if (isOp({"-"})) {
            const size_t off = take().offset;
            Typed a = parseUnary();
            if (!a.node || !expect(a, ValueType::Number, off, "-")) return {};
            auto n = std::make_shared<ExprNode>();
            n->kind = NodeKind::Unary;
            n->op = '-';
            n->offset = off;
            n->args = {a.node};
            return {n, ValueType::Number};
        }
        return parsePrimary();
    }

    Typed literal(Value v, size_t offset) {
        auto n = std::make_shared<ExprNode>();
        n->kind = NodeKind::Literal;
        n->offset = offset;
        // Must be read before the move on the next line, which may leave v without its value.
        const ValueType t = v.type();
        n->literal = std::move(v);
        return {n, t};
    }

    Typed parsePrimary() {
        const Token t = take();
        switch (t.kind) {
            case Tok::Number:
                return literal(Value::number(t.number), t.offset);
            case Tok::String: {
                bool lossless = true;
                // Literals are converted from UTF-8 once, at compile time. A character that does
                // not fit fails the compile instead of reaching a printed report.
                std::string bytes = text::encodeFromUtf8(t.text, &lossless);
                if (!lossless) {
                    error(t.offset, "text has a character that Big5 cannot hold");
                    return {};
                }
                return literal(Value::text(std::move(bytes)), t.offset);
            }
            case Tok::LParen: {
                // Starts again at the loosest level. The parentheses leave no node of their own;
                // the shape of the tree keeps the grouping.
                Typed e = parseOr();
                if (!e.node) return {};
                if (peek().kind != Tok::RParen) {
                    error(peek().offset, "')' expected");
                    return {};
                }
                take();
                return e;
            }
            case Tok::Name:
                // The parenthesis alone decides, so a column and a function may share a name.
                if (peek().kind == Tok::LParen) return parseCall(t);
                return parseName(t);
            case Tok::End:
                error(t.offset, "expression ends too early");
                return {};
            default:
                error(t.offset, "unexpected '" + t.text + "'");
                return {};
        }
    }

    // The order of lookup is constants, _PAGENO, columns, then named values, so a column hides a
    // named value of the same name. A null columns or values pointer in the scope skips that step.
    Typed parseName(const Token& t) {
        if (t.text == "TRUE") return literal(Value::logical(true), t.offset);
        if (t.text == "FALSE") return literal(Value::logical(false), t.offset);
        // Gives the same node as a call of PAGE().
        if (t.text == "_PAGENO") return builtin("PAGE", t.offset, {}, ValueType::Number);
        auto n = std::make_shared<ExprNode>();
        n->offset = t.offset;
        if (m_scope.columns) {
            const auto& cols = *m_scope.columns;
            for (size_t i = 0; i < cols.size(); ++i) {
                if (text::upperAscii(cols[i].name) == t.text) {
                    n->kind = NodeKind::Column;
                    // Only the position is kept, so the expression belongs to a cursor with the
                    // same order of columns. When names are equal but for case, the first column
                    // wins.
                    n->index = i;
                    return {n, valueTypeOf(cols[i].type)};
                }
            }
        }
        if (m_scope.values) {
            // The value must exist at compile time, but only its name and present type are used,
            // not its content. A null value, such as setCursorValues stores for a cursor at its
            // end, has an unknown type and passes the type checks.
            if (const Value* v = m_scope.values->find(t.text)) {
                n->kind = NodeKind::NamedValue;
                n->name = t.text;
                return {n, v->type()};
            }
        }
        error(t.offset, "unknown column or variable '" + lower(t.text) + "'");
        return {};
    }

    static std::string lower(std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    // Checks nothing itself: parseCall has already tested the count and types, and the argument
    // types are dropped here.
    Typed builtin(const char* name, size_t offset, std::vector<Typed> args, ValueType result) {
        auto n = std::make_shared<ExprNode>();
        n->kind = NodeKind::Builtin;
        n->name = name;
        n->offset = offset;
        for (auto& a : args) n->args.push_back(a.node);
        return {n, result};
    }

    // The current token must be the opening parenthesis. An empty list is accepted, but after a
    // comma another argument is required: "f(1,)" fails in parseOr with "unexpected ')'".
    bool parseArgs(std::vector<Typed>& args) {
        take();  // (
        if (peek().kind == Tok::RParen) {
            take();
            return true;
        }
        for (;;) {
            Typed a = parseOr();
            if (!a.node) return false;
            args.push_back(std::move(a));
            if (peek().kind == Tok::Comma) {
                take();
                continue;
            }
            if (peek().kind == Tok::RParen) {
                take();
                return true;
            }
            error(peek().offset, "',' or ')' expected");
            return false;
        }
    }

    // Arguments are parsed before the name is looked up, so a fault inside them is reported ahead
    // of an unknown function. Aggregates and built-ins are tried before the registered functions,
    // so a registered function with one of their names is not reached from a layout.
    Typed parseCall(const Token& t) {
        std::vector<Typed> args;
        if (!parseArgs(args)) return {};
        const std::string display = lower(t.text);
        // Returns true when the count is wrong. With limits 2 and 3 and one argument the message
        // reads "substr takes 2 to 3 argument(s), not 1".
        auto countFault = [&](size_t lo, size_t hi) {
            if (args.size() < lo || args.size() > hi) {
                error(t.offset, display + " takes " +
                                    (lo == hi ? std::to_string(lo)
                                              : std::to_string(lo) + " to " + std::to_string(hi)) +
                                    " argument(s), not " + std::to_string(args.size()));
                return true;
            }
            return false;
        };
        if (t.text == "SUM" || t.text == "COUNT") return parseAggregate(t, std::move(args));
        if (const BuiltinSpec* b = findBuiltin(t.text)) {
            if (countFault(b->minArgs, b->maxArgs)) return {};
            // Must follow the count check, because it reads args[0] without testing that there is
            // one.
            if (!checkBuiltinTypes(t, args)) return {};
            ValueType result = b->result;
            if (t.text == "IIF") {
                if (!expect(args[0], ValueType::Logical, t.offset, "iif")) return {};
                // Branches of one type give that type; iif(x, 1, 'a') has none in common and stays
                // unknown until the run.
                result = args[1].type == args[2].type ? args[1].type : ValueType::Null;
            }
            return builtin(b->name, t.offset, std::move(args), result);
        }
        const Function* f = m_scope.functions ? m_scope.functions->find(t.text) : nullptr;
        if (!f) {
            error(t.offset, "unknown function '" + display + "'");
            return {};
        }
        // For registered functions only the count is checked here; the argument types are not.
        if (countFault(f->minArgs, f->maxArgs)) return {};
        auto n = std::make_shared<ExprNode>();
        n->kind = NodeKind::Function;
        n->name = t.text;
        n->offset = t.offset;
        for (auto& a : args) n->args.push_back(a.node);
        return {n, f->result};
    }

    bool checkBuiltinTypes(const Token& t, const std::vector<Typed>& args) {
        const std::string& n = t.text;
        const std::string what = lower(n);
        static const std::set<std::string> kTextFirst = {
            "TRIM", "ALLTRIM", "LTRIM", "RTRIM", "LEFT", "RIGHT", "SUBSTR", "LEN", "VAL", "UPPER"};
        if (kTextFirst.count(n) && !expect(args[0], ValueType::Text, t.offset, what.c_str()))
            return false;
        if (n == "STR" && !expect(args[0], ValueType::Number, t.offset, what.c_str())) return false;
        // Index of the first argument that must be a number. For substr('abc', 2, 1) it is 1, so
        // the last two are checked. For built-ins outside this list it equals the argument count,
        // and the loop does not run.
        const size_t firstNumber = n == "STR"                                       ? 1
                                   : (n == "LEFT" || n == "RIGHT" || n == "SUBSTR") ? 1
                                                                                    : args.size();
        for (size_t i = firstNumber; i < args.size(); ++i) {
            if (!expect(args[i], ValueType::Number, t.offset, what.c_str())) return false;
        }
        return true;
    }

    // The sum or count itself goes into the scope's list of aggregates, and the tree gets a node
    // with just its index there.
    Typed parseAggregate(const Token& t, std::vector<Typed> args) {
        const bool isCount = t.text == "COUNT";
        // Number of arguments before the optional scope name: count("page") has its scope at index
        // 0, sum(x, "page") at index 1.
        const size_t exprArgs = isCount ? 0 : 1;
        if (args.size() < exprArgs || args.size() > exprArgs + 1) {
            error(t.offset,
                  isCount ? "count takes 0 or 1 argument(s)" : "sum takes 1 or 2 argument(s)");
            return {};
        }
        if (!m_scope.aggregates) {
            error(t.offset, lower(t.text) + " cannot be used here");
            return {};
        }
        Aggregate agg;
        agg.isCount = isCount;
        // Without a scope argument, an expression inside a group totals that group and one outside
        // totals the report.
        agg.scope = m_scope.groupLevel >= 0 ? AggregateScope::Group : AggregateScope::Report;
        if (args.size() > exprArgs) {
            const ExprNode* s = args.back().node.get();
            // The scope must be known at compile time, so anything but a literal gives an empty
            // word and is refused below.
            const std::string scope =
                s->kind == NodeKind::Literal ? text::upperAscii(s->literal.asText()) : "";
            if (scope == "GROUP")
                agg.scope = AggregateScope::Group;
            else if (scope == "PAGE")
                agg.scope = AggregateScope::Page;
            else if (scope == "REPORT")
                agg.scope = AggregateScope::Report;
            else {
                error(s->offset, "the scope is \"group\", \"page\" or \"report\"");
                return {};
            }
        }
        if (agg.scope == AggregateScope::Group) {
            // Reached only when "group" was written out, since the default picks Group only at a
            // level of 0 or more.
            if (m_scope.groupLevel < 0) {
                error(t.offset, "no group here to sum over");
                return {};
            }
            agg.groupLevel = m_scope.groupLevel;
        }
        if (!isCount) {
            if (!expect(args[0], ValueType::Number, t.offset, "sum")) return {};
            // Searches the whole argument, so sum(1 + count()) is refused as well as a sum
            // directly within a sum.
            if (containsAggregate(args[0].node.get())) {
                error(t.offset, "sum of a sum");
                return {};
            }
            agg.argument = Expr(args[0].node, args[0].type);
        }
        auto n = std::make_shared<ExprNode>();
        n->kind = NodeKind::Aggregate;
        n->offset = t.offset;
        // Taken before the push, so it is the position the new entry is about to get. Equal sums
        // in a layout are not merged; each one adds its own entry.
        n->index = m_scope.aggregates->size();
        m_scope.aggregates->push_back(std::move(agg));
        return {n, ValueType::Number};
    }

    static bool containsAggregate(const ExprNode* n) {
        if (n->kind == NodeKind::Aggregate) return true;
        for (const auto& a : n->args) {
            if (containsAggregate(a.get())) return true;
        }
        return false;
    }

    std::string_view m_src;
    const CompileScope& m_scope;
    // Filled once by lex() and closed by an End token; m_pos is the next one to take.
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    std::string m_err;
    size_t m_errOffset = 0;
};

}  // namespace

// The tree holds its own copies of names and literals, so the source text may go once this
// returns.
Result<Expr> compileExpr(std::string_view source, const CompileScope& scope) {
    Parser p(source, scope);
    return p.run();
}

}  // namespace go::report
