#pragma once
// Internal to the key expression evaluator: the typed tree the parser builds and the evaluation
// functions over it. Every node's result type is fixed when it is compiled, so evaluation never
// checks types; a character node also knows the greatest number of bytes it can yield.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/xbase/key_expr.h"

namespace go::xbase {

enum class ExprType { Text, Number, Date, Logical };

enum class ExprOp {
    Field,
    TextConst,
    NumberConst,
    LogicalConst,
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
    Empty,
    Deleted,
    Concat,      // text + text
    ConcatTrim,  // text - text: trailing blanks of the left side move to the end
    Add,
    Sub,
    Mul,
    Div,
    Neg,
    DateAdd,   // date + days
    DateSub,   // date - days
    DateDiff,  // date - date, in days
    Equal,     // = : the right side is a prefix of the left (text)
    Exact,     // ==
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    And,
    Or,
    Not,
};

struct KeyExpr::Node {
    ExprOp op = ExprOp::TextConst;
    ExprType type = ExprType::Text;
    uint32_t length = 0;  // Text: the most bytes the node yields
    int field = -1;       // Field: index in the schema
    char fieldType = 'C';
    std::string text;      // TextConst
    double number = 0;     // NumberConst
    bool logical = false;  // LogicalConst
    int first = 0;         // Left/Right: count; Substr: start; Str: width
    int second = 0;        // Substr: count (-1 = to the end); Str: decimals
    std::vector<std::unique_ptr<Node>> args;
};

using ExprNode = KeyExpr::Node;

// Parses and type-checks `source`; the message of a failure names the expression and the column.
Result<std::unique_ptr<ExprNode>> parseKeyExpr(std::string_view source, const Schema& schema);

// Evaluation, by the node's type.
void appendText(const ExprNode& node, const RowView& row, std::string& out);
double numberOf(const ExprNode& node, const RowView& row);
int64_t dayOf(const ExprNode& node, const RowView& row);  // Julian day number, 0 = empty date
bool logicalOf(const ExprNode& node, const RowView& row);

// Dates: YYYYMMDD text <-> Julian day number (0 for blank or invalid text).
int64_t julianDay(std::string_view yyyymmdd);
void appendDateText(int64_t day, std::string& out);  // 8 blanks for 0

// xBase STR(): right-aligned in `width`, rounded to `decimals`; asterisks when too wide.
void appendStr(double value, int width, int decimals, std::string& out);

}  // namespace go::xbase
