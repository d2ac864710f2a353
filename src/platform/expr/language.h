#pragma once
// One expression language, two dialects: the table engine's key and FOR expressions and the
// report writer's field expressions. Each dialect is a Binder: its rules, the names and functions
// it adds, and the wording of its messages. compile() lexes, parses and binds a source against
// one; the result is a typed tree (node.h) that eval.h evaluates.
//
// Grammar, lowest precedence first: .OR. (|| and, with word operators, OR), .AND. (&&, AND),
// .NOT. ! (NOT), one comparison = == # <> != < <= > >=, + -, * / %, unary - +, and primaries:
// numbers, '..' or ".." text, .T. .F. .Y. .N., names, calls name(args), parentheses. Names and
// functions ignore ASCII case.
//
// Built-in functions (functions.cpp): UPPER LEFT RIGHT SUBSTR STR DTOS ALLTRIM LTRIM RTRIM TRIM
// VAL LEN EMPTY IIF. + joins text, adds numbers and adds days to a date; - also subtracts dates
// and joins text moving the left side's trailing blanks to the end.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expr/node.h"

namespace go::expr {

// Where the dialects differ.
struct Rules {
    // Every text node has a length known before any row is read (an index key's width), so the
    // counts of LEFT RIGHT SUBSTR STR must be constants and IIF's branches one type.
    bool fixedWidths = false;
    // = compares whole text (SET EXACT ON) rather than as far as the right side goes.
    bool exactEquals = false;
    // LEFT and SUBSTR never end inside a two-byte character; otherwise they count bytes.
    bool wholeCharacters = false;
    // TRIM() trims both ends (ALLTRIM) rather than the right one (RTRIM).
    bool trimBothEnds = false;
    // AND OR NOT written without dots are operators, not names.
    bool wordOperators = false;
    // Dividing by zero is a run-time fault rather than 0.
    bool divisionFaults = false;
};

// The faults that dialects word their own way; any other is a Message.
enum class FaultCode : uint8_t {
    UnclosedText,
    // text: the symbol; atEnd when the source ended instead, inList after a call's argument
    Expected,
    LogicalOperands,   // text: AND or OR; got: the offending type
    NotOperand,        // got
    NumberOperands,    // text: * / %; got
    SignOperand,       // text: - or +; got
    CannotCompare,     // want: the left type, got: the right type
    CannotAdd,         // want: the left type, got: the right type
    CannotSubtract,    // want: the left type, got: the right type
    Arity,             // text: the function; low, high: what it takes; count: what it got
    ArgumentType,      // text: the function; want, got
    ConstantArgument,  // text: the function
    ArgumentRange,     // text: the function
    StrWidth,          // text: the function
    MixedTypes,        // text: the function
    Message,           // text is the message, the same in every dialect
};

struct Fault {
    FaultCode code = FaultCode::Message;
    uint32_t offset = 0;  // 0-based place in the source
    std::string text;
    Type want = Type::Any;
    Type got = Type::Any;
    size_t low = 0, high = 0, count = 0;
    bool atEnd = false;
    bool inList = false;
};

// A dialect. The parser asks it about every name and every call the core has no built-in for.
class Binder {
public:
    explicit Binder(const Rules& rules) : m_rules(rules) {}
    virtual ~Binder() = default;
    const Rules& rules() const { return m_rules; }

    // A name outside a call, node.text upper-cased: binds the node in place (op, type, leaf,
    // index) and returns true, or fills `fault`.
    virtual bool bindName(Node& node, Fault& fault) = 0;
    // A call that is no built-in, node.text upper-cased and node.args bound; `argOffsets` give
    // where each argument starts. Binds the node in place or fills `fault` (an unknown function
    // is the binder's fault too).
    virtual bool bindCall(Node& node, const std::vector<uint32_t>& argOffsets, Fault& fault) = 0;
    // A text literal's bytes as written, turned into the bytes the dialect holds. The default
    // keeps them.
    virtual bool bindText(std::string& bytes, Fault& fault);

    // The message of a fault, without its place. The default words it as the xBase family does
    // ("UPPER() needs a character argument here"); a dialect may word some faults its own way.
    virtual std::string describe(const Fault& fault) const;
    virtual std::string typeName(Type type) const;                   // "character", "numeric"...
    virtual std::string functionName(std::string_view upper) const;  // "LEFT()"

private:
    Rules m_rules;
};

// The first fault or the root of the bound tree.
struct Compiled {
    NodePtr root;  // null when compiling failed
    Fault fault;
};

Compiled compile(std::string_view source, Binder& binder);

// Whether `node` or anything under it is a Leaf of the binder's kind `leaf`.
bool containsLeaf(const Node& node, int leaf);

}  // namespace go::expr
