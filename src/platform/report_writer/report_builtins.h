#pragma once
// The report dialect's own built-ins that take arguments: round(n, d), int(n), max(a, b),
// min(a, b) and isnull(x). They are bound as calls with a code in the node's index (a program
// function has none), so the run tells them from the program's registered functions.

#include <string>
#include <string_view>
#include <vector>

#include "platform/expr/node.h"
#include "platform/expr/value.h"

namespace go::report {

// The code of the built-in `upperName` takes, or 0 when it is none of them.
int reportBuiltinCode(std::string_view upperName);

// Checks the arguments of a call bound to built-in `code` and sets its result type. Returns the
// fault as the message to show, empty when the call is sound; `badArgument` is the index of the
// argument at fault, or -1 for the call itself.
std::string bindReportBuiltin(int code, expr::Node& call, int& badArgument);

// Evaluates built-in `code` over its evaluated arguments.
void callReportBuiltin(int code, std::vector<expr::Value>& args, expr::Value& out);

}  // namespace go::report
