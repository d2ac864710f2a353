// Recursive-descent parser for key and FOR expressions. Precedence, lowest first: .OR., .AND.,
// .NOT. / !, comparisons, + -, * /, unary minus. Types are checked as the tree is built, and the
// numeric arguments of LEFT, RIGHT, SUBSTR and STR must be constants so that a key's length is
// known before any row is read.
#include <cmath>
#include <cstdlib>

#include "platform/xbase/key_expr_node.h"

namespace go::xbase {

namespace {

// Turns the source of an expression into a typed tree bound to one schema, or into an error that
// gives the column. run() first splits the whole source into tokens, then descends from parseOr()
// to parsePrimary(), where each level combines what the next one returns; names end in fieldNode()
// or, before a bracket, in parseCall() and call(). Nodes get their type, and text nodes their
// greatest length, as they are built from their children, which evaluation later relies on. A null
// node means failure at every level, while m_error keeps the first message.
constexpr uint32_t kMaxTextLength = 65535;
// Limits recursion on nested input. A bracket pair costs two levels, one in parsePrimary() and one
// in the parseOr() inside it, and the outermost parseOr() costs one, so 99 nested pairs still pass
// and 100 fail.
constexpr int kMaxDepth = 200;

enum class Tok { End, Name, String, Number, DotWord, Symbol };

struct Token {
    Tok kind = Tok::End;
    std::string text;  // Name and DotWord upper-cased; String without quotes; Symbol as written
    double number = 0;
    size_t column = 0;  // 1-based
};

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
// Letters are ASCII only. Digits are not included, so callers that read the rest of a name test
// for them separately.
bool isNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Sets only the operator and type; whoever builds a text node must also set its length, which
// starts at 0.
std::unique_ptr<ExprNode> makeNode(ExprOp op, ExprType type) {
    auto node = std::make_unique<ExprNode>();
    node->op = op;
    node->type = type;
    return node;
}

const char* typeName(ExprType type) {
    switch (type) {
        case ExprType::Text:
            return "character";
        case ExprType::Number:
            return "numeric";
        case ExprType::Date:
            return "date";
        case ExprType::Logical:
            return "logical";
    }
    return "?";
}

// Meant for a single run: position, tokens and error are not reset. It refers to the source and
// schema without copying them, so both must outlive it.
class Parser {
public:
    Parser(std::string_view source, const Schema& schema) : m_src(source), m_schema(schema) {}

    Result<std::unique_ptr<ExprNode>> run() {
        if (!lex()) return m_error;
        auto root = parseOr();
        if (!root) return m_error;
        // Rejects what is left after a complete expression. Comparisons do not chain, for
        // instance, so A = B = C stops here at the second =.
        if (peek().kind != Tok::End) return fail(peek(), "unexpected '" + peek().text + "'");
        return root;
    }

private:
    // ---- lexer -----------------------------------------------------------------------------
    bool lex() {
        size_t i = 0;
        while (i < m_src.size()) {
            char c = m_src[i];
            Token t;
            // Columns count bytes from 1, so a Big5 character takes up two.
            t.column = i + 1;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            if (isNameStart(c)) {
                size_t j = i;
                while (j < m_src.size() && (isNameStart(m_src[j]) || isDigit(m_src[j]))) ++j;
                t.kind = Tok::Name;
                // Capitals here let call() compare function names with plain string equality.
                for (size_t k = i; k < j; ++k) t.text += upper(m_src[k]);
                i = j;
            } else if (isDigit(c) || (c == '.' && i + 1 < m_src.size() && isDigit(m_src[i + 1]))) {
                // Covers 12, 12.5, 12. and .5. Exponents are not read, so 1E5 becomes the number 1
                // and the name E5, which run() then refuses.
                size_t j = i;
                while (j < m_src.size() && isDigit(m_src[j])) ++j;
                if (j < m_src.size() && m_src[j] == '.') {
                    ++j;
                    while (j < m_src.size() && isDigit(m_src[j])) ++j;
                }
                t.kind = Tok::Number;
                t.text = std::string(m_src.substr(i, j - i));
                // The token's own copy is converted because strtod() needs a terminated string,
                // which a view does not provide.
                t.number = std::strtod(t.text.c_str(), nullptr);
                i = j;
            } else if (c == '.') {
                size_t j = i + 1;
                while (j < m_src.size() && isNameStart(m_src[j])) ++j;
                // j == i + 1 means that no letter followed the point, as in "..".
                if (j >= m_src.size() || m_src[j] != '.' || j == i + 1)
                    return failAt(t.column, "a lone '.'");
                t.kind = Tok::DotWord;
                for (size_t k = i + 1; k < j; ++k) t.text += upper(m_src[k]);
                // .Y. and .N. are accepted as other spellings of .T. and .F.; parsePrimary() gives
                // them the same values.
                if (t.text != "T" && t.text != "F" && t.text != "Y" && t.text != "N" &&
                    t.text != "AND" && t.text != "OR" && t.text != "NOT")
                    return failAt(t.column, "unknown word ." + t.text + ".");
                i = j + 1;
            } else if (c == '\'' || c == '"') {
                // Only the same quote character ends the string, so "it's" is valid. There is no
                // escape, hence a string cannot contain the quote that encloses it.
                size_t end = m_src.find(c, i + 1);
                if (end == std::string_view::npos) return failAt(t.column, "unclosed string");
                t.kind = Tok::String;
                t.text = std::string(m_src.substr(i + 1, end - i - 1));
                i = end + 1;
            } else {
                // Two-character operators are tried before single ones; otherwise <= would be read
                // as < followed by =.
                static const char* kTwo[] = {"==", "<>", "!=", "<=", ">="};
                t.kind = Tok::Symbol;
                for (const char* two : kTwo)
                    if (m_src.substr(i, 2) == two) t.text = two;
                if (t.text.empty()) {
                    if (std::string_view("+-*/=#<>!(),").find(c) == std::string_view::npos)
                        return failAt(t.column, std::string("unexpected character '") + c + "'");
                    t.text = std::string(1, c);
                }
                // Moves on by one or two characters, depending on which kind matched.
                i += t.text.size();
            }
            m_tokens.push_back(std::move(t));
        }
        Token end;
        // The closing token lies one past the last character, so an error about a missing part
        // points to where it was expected.
        end.column = m_src.size() + 1;
        m_tokens.push_back(end);
        return true;
    }

    // ---- helpers ---------------------------------------------------------------------------
    const Token& peek() const { return m_tokens[m_pos]; }
    // Stays on the End token once it is reached, so peek() has a valid token however often this is
    // called. The returned reference remains good during the whole parse because no token is added
    // after lex().
    const Token& take() { return m_tokens[m_pos < m_tokens.size() - 1 ? m_pos++ : m_pos]; }
    bool isSymbol(const char* s) const { return peek().kind == Tok::Symbol && peek().text == s; }
    bool isDotWord(const char* s) const { return peek().kind == Tok::DotWord && peek().text == s; }

    bool failAt(size_t column, const std::string& what) {
        // Only the first fault is recorded. Callers further out may fail as a consequence, and
        // their message must not replace the one at the real place.
        if (m_error.isOk())
            m_error = invalid("cannot compile \"" + std::string(m_src) + "\": " + what +
                              " at column " + std::to_string(column));
        return false;
    }
    // Returns the recorded error, which is an earlier one if there was any.
    Status fail(const Token& at, const std::string& what) {
        failAt(at.column, what);
        return m_error;
    }
    // failAt() for methods that return a node: the null pointer tells the caller to stop.
    std::unique_ptr<ExprNode> none(const Token& at, const std::string& what) {
        failAt(at.column, what);
        return nullptr;
    }
    // Consumes the symbol only when it matches.
    bool expectSymbol(const char* s) {
        if (isSymbol(s)) {
            take();
            return true;
        }
        const Token& t = peek();
        return failAt(t.column, std::string("expected '") + s + "'" +
                                    (t.kind == Tok::End ? " before the end" : ""));
    }

    // Lowers the depth again on every way out, including the early returns on errors.
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
    };

    // ---- grammar ---------------------------------------------------------------------------
    std::unique_ptr<ExprNode> parseOr() {
        // Every bracket and every function argument comes back through here, so this check covers
        // them along with the outermost expression.
        DepthGuard guard(m_depth);
        if (m_depth > kMaxDepth) return none(peek(), "expression nested too deeply");
        auto left = parseAnd();
        while (left && isDotWord("OR")) {
            const Token& at = take();
            // The result becomes the left side of the next round, so A .OR. B .OR. C groups as (A
            // .OR. B) .OR. C. If the right side failed, logicalPair() returns null and the loop
            // ends.
            left = logicalPair(ExprOp::Or, std::move(left), parseAnd(), at);
        }
        return left;
    }

    std::unique_ptr<ExprNode> parseAnd() {
        auto left = parseNot();
        while (left && isDotWord("AND")) {
            const Token& at = take();
            left = logicalPair(ExprOp::And, std::move(left), parseNot(), at);
        }
        return left;
    }

    std::unique_ptr<ExprNode> parseNot() {
        // Takes a whole comparison as its operand: .NOT. A = B means .NOT. (A = B). For the same
        // reason a NOT to the right of a comparison operator needs brackets, since parsePrimary()
        // does not accept it.
        if (isDotWord("NOT") || isSymbol("!")) {
            DepthGuard guard(m_depth);
            if (m_depth > kMaxDepth) return none(peek(), "expression nested too deeply");
            const Token& at = take();
            auto arg = parseNot();
            if (!arg) return nullptr;
            if (arg->type != ExprType::Logical) return none(at, "NOT needs a logical value");
            auto node = makeNode(ExprOp::Not, ExprType::Logical);
            node->args.push_back(std::move(arg));
            return node;
        }
        return parseComparison();
    }

    std::unique_ptr<ExprNode> logicalPair(ExprOp op, std::unique_ptr<ExprNode> a,
                                          std::unique_ptr<ExprNode> b, const Token& at) {
        // A null side has already been reported, so nothing is added to the error.
        if (!a || !b) return nullptr;
        if (a->type != ExprType::Logical || b->type != ExprType::Logical)
            return none(at, "." + at.text + ". needs logical values");
        auto node = makeNode(op, ExprType::Logical);
        node->args.push_back(std::move(a));
        node->args.push_back(std::move(b));
        return node;
    }

    std::unique_ptr<ExprNode> parseComparison() {
        auto left = parseAdditive();
        // Without an operator the operand passes through unchanged, so this level adds no node to
        // plain values.
        if (!left || peek().kind != Tok::Symbol) return left;
        static const struct {
            const char* symbol;
            ExprOp op;
        } kOps[] = {
            {"=", ExprOp::Equal},      {"==", ExprOp::Exact},    {"#", ExprOp::NotEqual},
            {"<>", ExprOp::NotEqual},  {"!=", ExprOp::NotEqual}, {"<", ExprOp::Less},
            {"<=", ExprOp::LessEqual}, {">", ExprOp::Greater},   {">=", ExprOp::GreaterEqual}};
        for (const auto& entry : kOps) {
            // Compares the whole symbol, so = does not match ==. A symbol that is no comparison,
            // such as a closing bracket, matches no entry and is left for the caller.
            if (peek().text != entry.symbol) continue;
            const Token& at = take();
            auto right = parseAdditive();
            if (!right) return nullptr;
            // Evaluation looks at the left type alone, so mixed operands have to be stopped here.
            if (left->type != right->type)
                return none(at, std::string("cannot compare ") + typeName(left->type) + " with " +
                                    typeName(right->type));
            // compareValues() can tell only whether two logical values are equal, so the ordering
            // operators would have no meaning.
            if (left->type == ExprType::Logical && entry.op != ExprOp::Equal &&
                entry.op != ExprOp::Exact && entry.op != ExprOp::NotEqual)
                return none(at, "logical values can only be tested for equality");
            auto node = makeNode(entry.op, ExprType::Logical);
            node->args.push_back(std::move(left));
            node->args.push_back(std::move(right));
            return node;
        }
        return left;
    }

    std::unique_ptr<ExprNode> parseAdditive() {
        auto left = parseMultiplicative();
        while (left && (isSymbol("+") || isSymbol("-"))) {
            const Token& at = take();
            auto right = parseMultiplicative();
            if (!right) return nullptr;
            // Groups from the left: 10 - 3 - 2 is (10 - 3) - 2 = 5.
            left = additive(at.text == "+", std::move(left), std::move(right), at);
        }
        return left;
    }

    // The pair of operand types picks the operator, so + may mean joining text, adding numbers or
    // moving a date. Combinations not listed, such as date + date or number - date, are refused.
    std::unique_ptr<ExprNode> additive(bool plus, std::unique_ptr<ExprNode> a,
                                       std::unique_ptr<ExprNode> b, const Token& at) {
        ExprType ta = a->type, tb = b->type;
        ExprOp op;
        ExprType type;
        if (ta == ExprType::Text && tb == ExprType::Text) {
            op = plus ? ExprOp::Concat : ExprOp::ConcatTrim;
            type = ExprType::Text;
        } else if (ta == ExprType::Number && tb == ExprType::Number) {
            op = plus ? ExprOp::Add : ExprOp::Sub;
            type = ExprType::Number;
        } else if (ta == ExprType::Date && tb == ExprType::Number) {
            op = plus ? ExprOp::DateAdd : ExprOp::DateSub;
            type = ExprType::Date;
        } else if (plus && ta == ExprType::Number && tb == ExprType::Date) {
            // dayOf() expects the date as the first argument and the days as the second, so 7 +
            // date is stored as date + 7.
            std::swap(a, b);
            op = ExprOp::DateAdd;
            type = ExprType::Date;
        } else if (!plus && ta == ExprType::Date && tb == ExprType::Date) {
            op = ExprOp::DateDiff;
            type = ExprType::Number;
        } else {
            return none(at, std::string("cannot ") + (plus ? "add " : "subtract ") + typeName(tb) +
                                (plus ? " to " : " from ") + typeName(ta));
        }
        auto node = makeNode(op, type);
        if (type == ExprType::Text) {
            // Holds for + and - alike, as the text minus only moves blanks: widths 10 and 5 give
            // 15. In a chain the limit is checked at every step.
            node->length = a->length + b->length;
            if (node->length > kMaxTextLength) return none(at, "text too long");
        }
        node->args.push_back(std::move(a));
        node->args.push_back(std::move(b));
        return node;
    }

    std::unique_ptr<ExprNode> parseMultiplicative() {
        auto left = parseUnary();
        while (left && (isSymbol("*") || isSymbol("/"))) {
            const Token& at = take();
            auto right = parseUnary();
            if (!right) return nullptr;
            // Checked inside the loop, so each step of a chain has numeric operands before its
            // node is made.
            if (left->type != ExprType::Number || right->type != ExprType::Number)
                return none(at, "'" + at.text + "' needs numbers");
            auto node = makeNode(at.text == "*" ? ExprOp::Mul : ExprOp::Div, ExprType::Number);
            node->args.push_back(std::move(left));
            node->args.push_back(std::move(right));
            left = std::move(node);
        }
        return left;
    }

    // Signs bind tighter than * and /, and parseMultiplicative() calls this for both sides, so 2 *
    // -3 needs no brackets. Repeated signs are handled by recursion, which is why the depth is
    // counted.
    std::unique_ptr<ExprNode> parseUnary() {
        if (isSymbol("-") || isSymbol("+")) {
            DepthGuard guard(m_depth);
            if (m_depth > kMaxDepth) return none(peek(), "expression nested too deeply");
            const Token& at = take();
            auto arg = parseUnary();
            if (!arg) return nullptr;
            if (arg->type != ExprType::Number) return none(at, "a sign needs a number");
            // A plus sign changes nothing and so adds no node.
            if (at.text == "+") return arg;
            if (arg->op == ExprOp::NumberConst) {  // fold, so -1 is a constant argument
                arg->number = -arg->number;
                return arg;
            }
            auto node = makeNode(ExprOp::Neg, ExprType::Number);
            node->args.push_back(std::move(arg));
            return node;
        }
        return parsePrimary();
    }

    std::unique_ptr<ExprNode> parsePrimary() {
        // Takes the token before looking at its kind; at the end of the input take() does not
        // move, so this is harmless there.
        const Token& t = take();
        switch (t.kind) {
            case Tok::Number: {
                auto node = makeNode(ExprOp::NumberConst, ExprType::Number);
                node->number = t.number;
                return node;
            }
            case Tok::String: {
                auto node = makeNode(ExprOp::TextConst, ExprType::Text);
                node->text = t.text;
                node->length = static_cast<uint32_t>(t.text.size());
                return node;
            }
            case Tok::DotWord: {
                // The lexer gives operators and logical constants the same kind, and an operator
                // cannot start a value.
                if (t.text == "AND" || t.text == "OR" || t.text == "NOT")
                    return none(t, "unexpected ." + t.text + ".");
                auto node = makeNode(ExprOp::LogicalConst, ExprType::Logical);
                node->logical = t.text == "T" || t.text == "Y";
                return node;
            }
            case Tok::Symbol:
                if (t.text == "(") {
                    DepthGuard guard(m_depth);
                    if (m_depth > kMaxDepth) return none(t, "expression nested too deeply");
                    auto inner = parseOr();
                    if (!inner || !expectSymbol(")")) return nullptr;
                    // Brackets leave no node of their own, as the shape of the tree records the
                    // grouping. A bracketed number such as (3) therefore still counts as a
                    // constant argument.
                    return inner;
                }
                return none(t, "unexpected '" + t.text + "'");
            case Tok::End:
                return none(t, "the expression ends too early");
            case Tok::Name:
                // An opening bracket makes the name a function even if a field has the same name;
                // without one, DELETED is looked up as a field.
                if (isSymbol("(")) return parseCall(t);
                return fieldNode(t);
        }
        return none(t, "unexpected token");
    }

    std::unique_ptr<ExprNode> fieldNode(const Token& t) {
        int index = m_schema.fieldIndex(t.text);
        // The full name has already failed. DBF field names hold at most 10 characters, so a
        // longer name may still mean the field that matches its first 10.
        if (index < 0 && t.text.size() > 10) index = m_schema.fieldIndex(t.text.substr(0, 10));
        if (index < 0) return none(t, "unknown field " + t.text);
        const FieldDef& def = m_schema.field(index);
        auto node = makeNode(ExprOp::Field, ExprType::Text);
        node->field = index;
        // Kept in capitals for fieldNumber(), which tells the binary number formats apart by this
        // letter.
        node->fieldType = upper(def.type);
        switch (node->fieldType) {
            case 'C':
                node->length = def.length;
                break;
            case 'N':
            case 'F':
            case 'B':
            case 'I':
            case 'Y':
                node->type = ExprType::Number;
                break;
            case 'D':
                node->type = ExprType::Date;
                break;
            case 'L':
                node->type = ExprType::Logical;
                break;
            default:
                return none(t, "field " + t.text + " of type " + std::string(1, def.type) +
                                   " cannot be used in an expression");
        }
        return node;
    }

    // ---- functions -------------------------------------------------------------------------
    std::unique_ptr<ExprNode> parseCall(const Token& name) {
        DepthGuard guard(m_depth);
        if (m_depth > kMaxDepth) return none(name, "expression nested too deeply");
        take();  // (
        std::vector<std::unique_ptr<ExprNode>> args;
        // Holds the start of each argument in the same order as args, so that call() can point to
        // the argument at fault.
        std::vector<size_t> columns;
        // An empty list is valid here, as DELETED() needs it. After a comma an argument must
        // follow: parseOr() fails on the closing bracket.
        if (!isSymbol(")")) {
            for (;;) {
                columns.push_back(peek().column);
                auto arg = parseOr();
                if (!arg) return nullptr;
                args.push_back(std::move(arg));
                if (!isSymbol(",")) break;
                take();
            }
        }
        if (!expectSymbol(")")) return nullptr;
        return call(name, std::move(args), columns);
    }

    // Checks the arguments of one function and builds its node. The argument count is tested first
    // in each condition, as argType() and constant() index args without a check of their own.
    std::unique_ptr<ExprNode> call(const Token& name, std::vector<std::unique_ptr<ExprNode>> args,
                                   const std::vector<size_t>& columns) {
        const std::string& f = name.text;
        auto arity = [&](size_t low, size_t high) {
            if (args.size() >= low && args.size() <= high) return true;
            return failAt(name.column, f + "() takes " + std::to_string(low) +
                                           (high > low ? " to " + std::to_string(high) : "") +
                                           " argument" + (high == 1 ? "" : "s"));
        };
        auto argType = [&](size_t i, ExprType type) {
            if (args[i]->type == type) return true;
            return failAt(columns[i], f + "() needs a " + typeName(type) + " argument here");
        };
        // Requires a literal number, signed or not, because lengths are computed from it before
        // any row is read. The range test comes before the cast to int, so the conversion cannot
        // overflow.
        auto constant = [&](size_t i, int low, int& out) {
            if (args[i]->op != ExprOp::NumberConst)
                return failAt(columns[i], f + "() needs a constant number here");
            double v = args[i]->number;
            if (v < low || v > kMaxTextLength)
                return failAt(columns[i], f + "() argument out of range");
            // Fractions are dropped after the range test: 2.7 becomes 2, but 0.5 is refused where
            // the lowest value is 1.
            out = static_cast<int>(std::floor(v));
            return true;
        };
        auto node = std::make_unique<ExprNode>();
        node->type = ExprType::Text;
        // Points to the node itself, so it stays valid when args drops the later arguments or is
        // moved.
        const ExprNode* arg0 = args.empty() ? nullptr : args[0].get();
        if (f == "UPPER" || f == "ALLTRIM" || f == "LTRIM" || f == "RTRIM" || f == "TRIM") {
            if (!arity(1, 1) || !argType(0, ExprType::Text)) return nullptr;
            node->op = f == "UPPER"     ? ExprOp::Upper
                       : f == "ALLTRIM" ? ExprOp::AllTrim
                       : f == "LTRIM"   ? ExprOp::LTrim
                                        : ExprOp::RTrim;
            // Trimming can only shorten the text, so the argument's length is the upper bound; the
            // actual result may differ from row to row.
            node->length = arg0->length;
        } else if (f == "LEFT" || f == "RIGHT") {
            if (!arity(2, 2) || !argType(0, ExprType::Text) || !argType(1, ExprType::Number) ||
                !constant(1, 0, node->first))
                return nullptr;
            node->op = f == "LEFT" ? ExprOp::Left : ExprOp::Right;
            // A count beyond the text adds nothing: LEFT of a 10-byte field with 15 has length 10.
            node->length = std::min<uint32_t>(arg0->length, static_cast<uint32_t>(node->first));
            // The count now lives in node->first, so the constant's node is no longer needed;
            // evaluation reads args[0] only.
            args.resize(1);
        } else if (f == "SUBSTR") {
            if (!arity(2, 3) || !argType(0, ExprType::Text) || !argType(1, ExprType::Number) ||
                !constant(1, 1, node->first))
                return nullptr;
            // The sign tells a missing count from a count of 0, which is allowed and yields no
            // bytes.
            node->second = -1;
            if (args.size() == 3 &&
                (!argType(2, ExprType::Number) || !constant(2, 0, node->second)))
                return nullptr;
            node->op = ExprOp::Substr;
            // The bytes from the start position to the end: a 10-byte field from position 4 leaves
            // 10 - 4 + 1 = 7, and a count of 3 reduces that to 3. A start past the end gives 0;
            // without that test the unsigned subtraction would wrap to a huge length.
            uint32_t rest = arg0->length >= static_cast<uint32_t>(node->first)
                                ? arg0->length - static_cast<uint32_t>(node->first) + 1
                                : 0;
            node->length =
                node->second < 0 ? rest : std::min(rest, static_cast<uint32_t>(node->second));
            args.resize(1);
        } else if (f == "STR") {
            if (!arity(1, 3) || !argType(0, ExprType::Number)) return nullptr;
            // The defaults are width 10 and, from the node's initial value of second, no decimals.
            node->first = 10;
            if (args.size() >= 2 && (!argType(1, ExprType::Number) || !constant(1, 1, node->first)))
                return nullptr;
            if (args.size() == 3 &&
                (!argType(2, ExprType::Number) || !constant(2, 0, node->second)))
                return nullptr;
            // constant() alone would allow 65535; the tighter limit keeps each result inside the
            // buffer of appendStr().
            if (node->first > 255) return none(name, "STR() width over 255");
            node->op = ExprOp::Str;
            node->length = static_cast<uint32_t>(node->first);
            args.resize(1);
        } else if (f == "DTOS") {
            if (!arity(1, 1) || !argType(0, ExprType::Date)) return nullptr;
            node->op = ExprOp::Dtos;
            node->length = 8;
        } else if (f == "VAL") {
            if (!arity(1, 1) || !argType(0, ExprType::Text)) return nullptr;
            node->op = ExprOp::Val;
            node->type = ExprType::Number;
        } else if (f == "EMPTY") {
            // Takes an argument of any type, as logicalOf() has a rule for each.
            if (!arity(1, 1)) return nullptr;
            node->op = ExprOp::Empty;
            node->type = ExprType::Logical;
        } else if (f == "DELETED") {
            if (!arity(0, 0)) return nullptr;
            node->op = ExprOp::Deleted;
            node->type = ExprType::Logical;
        } else {
            return none(name, "unknown function " + f + "()");
        }
        node->args = std::move(args);
        return node;
    }

    // A view of the caller's text, also quoted in error messages.
    std::string_view m_src;
    const Schema& m_schema;
    // Must not change after lex(), because the grammar methods hold references to its tokens
    // across nested calls.
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    int m_depth = 0;
    Status m_error;
};

}  // namespace

// The parser lives only for this call; the returned nodes own their text and refer to fields by
// index, so they do not depend on the source or the parser.
Result<std::unique_ptr<ExprNode>> parseKeyExpr(std::string_view source, const Schema& schema) {
    Parser parser(source, schema);
    return parser.run();
}

}  // namespace go::xbase
