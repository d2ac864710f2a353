#pragma once
// Expressions of layout fields and group keys: the report writer's dialect of the expression
// core (platform/expr).
//
// Grammar: literals (numbers, '..' or ".." text, true false .T. .F.), column names, named values,
// function calls, parentheses; unary - and not (! .not.); * / %; + and -; comparisons = == != <>
// # < <= > >=; and (.and. &&), or (.or. ||). + joins text or adds numbers. Text compares byte by
// byte with trailing blanks ignored, = and == alike. Names ignore ASCII case; a column hides a
// named value of the same name.
//
// Built-ins: the core's trim (alltrim) ltrim rtrim left right substr len str val upper empty iif
// dtos (left and substr never split a Big5 character), page() or _pageno (the page the row
// prints on), grouppage() (the page within the current group that starts on a new page),
// pages() (the number of pages of the whole report), date() (the run's date), round(n, d),
// int(n) (towards zero), max(a, b) and min(a, b) (numbers, or texts byte by byte), isnull(x),
// sum(expr [, "group"|"page"|"report"]) and count(["group"|"page"|"report"]), which run over the
// detail rows printed so far in that scope (default "group" inside a group, otherwise "report"),
// and the program's registered functions.
//
// Compiling checks every name, the argument counts and the types that are known before the run,
// so a layout that cannot run is refused before anything prints. Text literals are written in
// UTF-8 in the layout file and held as Big5 bytes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/report_writer/functions.h"
#include "platform/report_writer/row_source.h"
#include "platform/report_writer/value.h"

namespace go::expr {
struct Node;
}

namespace go::report {

enum class AggregateScope { Group, Page, Report };

using ExprNode = expr::Node;

class Expr {
public:
    Expr() = default;
    explicit Expr(std::shared_ptr<const ExprNode> root, ValueType type, bool readsPage = false,
                  bool readsPageCount = false, std::string source = {})
        : m_root(std::move(root)),
          m_type(type),
          m_readsPage(readsPage),
          m_readsPageCount(readsPageCount),
          m_source(std::make_shared<const std::string>(std::move(source))) {}
    bool isSet() const { return m_root != nullptr; }
    // The result type known at compile time; Null when only the run tells.
    ValueType type() const { return m_type; }
    const ExprNode* root() const { return m_root.get(); }
    // True when the value depends on the page it prints on (page(), grouppage(), _pageno).
    bool readsPage() const { return m_readsPage; }
    // True when it reads the number of pages (pages()), known only after a first pass.
    bool readsPageCount() const { return m_readsPageCount; }
    // The expression as written, for the offsets of run-time faults.
    std::string_view source() const { return m_source ? std::string_view(*m_source) : ""; }

private:
    std::shared_ptr<const ExprNode> m_root;
    ValueType m_type = ValueType::Null;
    bool m_readsPage = false;
    bool m_readsPageCount = false;
    std::shared_ptr<const std::string> m_source;
};

// One sum or count of a layout. The engine adds the argument of every printed detail row into
// its running value and restarts it when its scope starts again.
struct Aggregate {
    bool isCount = false;
    Expr argument;  // unset for count
    AggregateScope scope = AggregateScope::Report;
    int groupLevel = -1;  // for Group scope: index into the layout's groups
};

// What names an expression may use, and where its aggregates go.
struct CompileScope {
    const std::vector<Column>* columns = nullptr;
    const NamedValues* values = nullptr;
    const FunctionRegistry* functions = nullptr;
    std::vector<Aggregate>* aggregates = nullptr;  // null: sum and count are refused
    int groupLevel = -1;  // the innermost group the expression's band belongs to, -1 for none
};

// Compiles `source`. Invalid with "at offset N: ..." for any fault, N counting characters.
Result<Expr> compileExpr(std::string_view source, const CompileScope& scope);

// What an evaluation reads at run time.
struct EvalContext {
    RowSource* rows = nullptr;
    const NamedValues* values = nullptr;
    const FunctionRegistry* functions = nullptr;
    const std::vector<double>* aggregateValues = nullptr;  // parallel to the layout's aggregates
    int page = 0;
    int groupPage = 0;
    int pageCount = 0;  // pages(): 0 during the pass that counts them
    std::string today;  // date(): YYYYMMDD
    bool counting = false;
    std::vector<RowWrite>* writes = nullptr;
};

Result<Value> evaluate(const Expr& e, EvalContext& ctx);

}  // namespace go::report
