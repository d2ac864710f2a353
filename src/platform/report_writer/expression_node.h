#pragma once
// The tree of a compiled expression; shared by the compiler and the evaluator only.

#include <memory>
#include <string>
#include <vector>

#include "platform/report_writer/value.h"

namespace go::report {

enum class NodeKind {
    Literal,
    Column,
    NamedValue,
    Unary,      // op: '-' or '!'
    Binary,     // op: + - * / % = ! (not equal) < l (<=) > g (>=) & (and) | (or)
    Builtin,    // name holds the built-in
    Function,   // a registered program function
    Aggregate,  // index into the layout's aggregates
};

struct ExprNode {
    NodeKind kind = NodeKind::Literal;
    char op = 0;
    Value literal;
    std::string name;   // upper case: named value, built-in or function
    size_t index = 0;   // column or aggregate index
    size_t offset = 0;  // where in the source, for run-time messages
    std::vector<std::shared_ptr<const ExprNode>> args;
};

}  // namespace go::report
