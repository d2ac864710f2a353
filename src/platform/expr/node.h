#pragma once
// The syntax tree of a compiled expression. The parser builds it bottom up and binds every node
// as it is made: a name or a call the core does not know goes to the language's binder (a table
// field, a report column, a sum...), everything else gets its operation and the type it yields
// here. Evaluation (eval.h) never checks a type a node was compiled with.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace go::expr {

// What a node yields. Any: only the run tells (a report's named value or program function);
// the table engine's language has none.
enum class Type : uint8_t { Text, Number, Date, Logical, Any };

enum class Op : uint8_t {
    TextConst,
    NumberConst,
    LogicalConst,
    Leaf,      // bound by the binder: `leaf` and `index` say what it reads
    Function,  // a binder's function: the arguments are evaluated, then Env::call
    // Built-in functions (functions.cpp)
    Upper,
    Left,
    Right,
    Substr,
    Str,
    Dtos,
    AllTrim,
    LTrim,
    RTrim,
    Val,
    Len,
    Empty,
    Iif,
    // Operators
    Concat,      // text + text
    ConcatTrim,  // text - text: the trailing blanks of the left side move to the end
    Add,
    Sub,
    Mul,
    Div,
    Mod,
    Neg,
    DateAdd,   // date + days
    DateSub,   // date - days
    DateDiff,  // date - date, in days
    AddAny,    // + over an operand of type Any: text joins, numbers add, decided at run time
    Equal,     // =, text with SET EXACT OFF: the right side is a prefix of the left
    NotEqual,
    Exact,  // == (and = with SET EXACT ON): text compares whole, trailing blanks ignored
    NotExact,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    And,
    Or,
    Not,
};

struct Node {
    Op op = Op::TextConst;
    Type type = Type::Text;
    bool wholeCharacters = false;  // LEFT SUBSTR: never end inside a two-byte character
    bool faultOnZero = false;      // / %: a zero divisor is a fault rather than 0
    uint32_t length = 0;           // Text: the most bytes it yields (kept in fixed widths)
    uint32_t offset = 0;           // where it starts in the source, 0-based
    uint32_t height = 1;           // the levels of the tree from here down
    int leaf = 0;                  // Leaf: the binder's kind of leaf
    int index = -1;                // Leaf, Function: the binder's index (field, column, sum)
    std::string text;              // TextConst: the bytes; a name or call: the name, upper case
    double number = 0;             // NumberConst
    bool logical = false;          // LogicalConst
    std::vector<std::unique_ptr<Node>> args;
};

using NodePtr = std::unique_ptr<Node>;

}  // namespace go::expr
