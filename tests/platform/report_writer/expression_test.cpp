/*
 * Runs report expressions from source text to result through one fixture. run() compiles against
 * the scope, which knows the columns, named values and functions, then evaluates against a context
 * that adds the current row, page numbers and date. Text is held in Big5, so widths, cuts and
 * order work on Big5 bytes, while the tables of cases are written in UTF-8 and converted for
 * comparison. Other tests check the wording of refusals, which branch of iif runs, and a division
 * by zero that depends on row data.
 */
#include "platform/report_writer/expression.h"

#include <gtest/gtest.h>

#include "platform/report_writer/memory_row_source.h"
#include "platform/text/cp950.h"

namespace go::report {
namespace {

std::string big5(const char* utf8) {
    return text::encodeFromUtf8(utf8);
}

// The scope and the evaluation context both point at the fixture's own members, so a function that
// a test registers later is visible to the next run(). GoogleTest builds a new fixture for each
// test, and nothing registered carries over.
class ExpressionTest : public ::testing::Test {
protected:
    ExpressionTest()
        : rows({{"name", ColumnType::Text, 10},
                {"in1", ColumnType::Number, 8},
                {"paid", ColumnType::Logical, 1}},
               {{Value::text(big5("王小明    ")), Value::number(1500), Value::logical(true)}}) {
        // In the row above, the name is 6 bytes of Big5 and 4 blanks, exactly the column's width
        // of 10; the len, left and substr cases depend on that.
        values.set("title", Value::text(big5("會員名冊")));
        values.set("tyear1", Value::number(100));
        // A name that is known but holds null: it has to compile, and isnull and max then meet the
        // null at run time.
        values.set("nothing", Value());
        functions.add("twice", {ValueType::Number, 1, 1,
                                [](CallContext& c, std::span<const Value> a) -> Result<Value> {
                                    // Adding the page shows that the context reaches the function:
                                    // with in1 = 1500 on page 3 the result is 3000 + 3000 = 6000.
                                    return Value::number(a[0].asNumber() * 2 + c.page * 1000);
                                }});
        scope.columns = &rows.columns();
        scope.values = &values;
        scope.functions = &functions;
        // Puts the cursor on the one row before anything is evaluated. EXPECT is used because an
        // ASSERT returns from its function, which a constructor does not allow.
        EXPECT_TRUE(rows.first().isOk());
    }

    // A compile failure is returned as it is, before a context is built, so callers see refusals
    // and run-time faults through the same Result.
    Result<Value> run(const char* src) {
        auto e = compileExpr(src, scope);
        if (!e) return e.status();
        EvalContext ctx;
        ctx.rows = &rows;
        ctx.values = &values;
        ctx.functions = &functions;
        ctx.page = 3;
        ctx.pageCount = 7;
        ctx.today = "20261222";
        return evaluate(*e, ctx);
    }

    MemoryRowSource rows;
    NamedValues values;
    FunctionRegistry functions;
    CompileScope scope;
};

// Positions count bytes from 1: substr(name, 3, 4) takes bytes 3 to 6, two characters, while
// left(name, 3) would end inside the second character and so gives one. A number too wide for str
// turns into stars. round goes away from zero at a half, and round(1.005, 2) has to give 1.01 even
// though the nearest double lies just below 1.005.
TEST_F(ExpressionTest, Evaluates) {
    struct Case {
        const char* src;
        const char* expected;  // UTF-8 display text
    } cases[] = {
        {"trim(name) + '先生'", "王小明先生"},
        {"len(name)", "10"},
        {"len(trim(name))", "6"},
        {"left(name, 3)", "王"},  // a cut never splits a character
        {"substr(name, 3, 4)", "小明"},
        {"rtrim('  a  ') + '|'", "  a|"},
        {"ltrim('  a  ') + '|'", "a  |"},
        {"str(in1)", "      1500"},
        {"str(in1, 6, 1)", "1500.0"},
        {"str(in1, 3)", "***"},
        {"in1 * 2 - 1 + in1 / 4", "3374"},
        {"-in1 % 7", "-2"},
        {"iif(in1 > 1000, 'big', 'small')", "big"},
        {"iif(paid and not (in1 = 0), 1, 2)", "1"},
        {"name = '王小明'", "T"},  // trailing blanks do not count
        {"name <> '王小明'", "F"},
        {"'abc' < 'abd' .and. .t.", "T"},
        {"tyear1 + 1", "101"},
        {"title", "會員名冊"},
        {"TITLE + str(PAGE(), 2)", "會員名冊 3"},
        {"_pageno", "3"},
        {"twice(in1)", "6000"},
        {"empty('   ') or empty(0)", "T"},
        {"val(' 12.5') + 1", "13.5"},
        {"upper('ab王')", "AB王"},
        {"right('abcdef', 2)", "ef"},
        {"str(page(), 1) + '/' + str(pages(), 1)", "3/7"},
        {"dtos(date())", "20261222"},
        {"round(2.345, 2)", "2.35"},
        {"round(1.005, 2)", "1.01"},
        {"round(-2.5)", "-3"},
        {"round(in1 / 7, 1)", "214.3"},
        {"int(-2.7)", "-2"},
        {"int(in1 / 7)", "214"},
        {"max(in1, 2000)", "2000"},
        {"min(in1, 2000)", "1500"},
        {"max('b', 'a')", "b"},
        {"min(trim(name), '一')", "一"},  // Big5 order: 一 A440 before 王 A4FD
        {"isnull(in1)", "F"},
        {"isnull(nothing)", "T"},
        {"max(nothing, 3)", "3"},
    };
    for (const auto& c : cases) {
        auto v = run(c.src);
        ASSERT_TRUE(v.isOk()) << c.src << ": " << v.status().message();
        // The result is Big5, so it is decoded before it is compared with the UTF-8 table.
        EXPECT_EQ(text::decodeToUtf8(displayText(*v)), c.expected) << c.src;
    }
}

// Offsets are zero-based: "trim(name)" is 10 characters and " + " three more, so nosuch stands at
// 13. After '臺北' it stands at 7, where a count of UTF-8 bytes would give 11. For a wrong argument
// type the offset is that of the argument, not of the call.
TEST_F(ExpressionTest, RefusesBeforeRunning) {
    struct Case {
        const char* src;
        const char* message;
    } cases[] = {
        {"nme", "at offset 0: unknown column or variable 'nme'"},
        {"trim(name) + nosuch", "at offset 13: unknown column or variable 'nosuch'"},
        {"rpt_no(page())", "at offset 0: unknown function 'rpt_no'"},
        {"trim(name, 2)", "trim takes 1 argument(s), not 2"},
        {"name + in1", "cannot add text and a number"},
        {"name * 2", "* needs a number, not text"},
        {"in1 = 'x'", "cannot compare a number with text"},
        {"iif(in1, 1, 2)", "iif needs a logical"},
        {"'open", "at offset 0: text not closed"},
        {"(in1 + 1", "')' expected"},
        {"in1 +", "expression ends too early"},
        {"sum(in1)", "sum cannot be used here"},
        {"in1 $ 2", "unexpected character '$'"},
        // Offsets count characters: '臺北' is 4 characters, 8 bytes of UTF-8 more than that.
        {"'臺北' + nosuch", "at offset 7: unknown column or variable 'nosuch'"},
        {"round('a')", "at offset 6: round needs a number"},
        {"max(in1, 'a')", "at offset 9: max needs two values of one type"},
        {"int(1, 2)", "int takes 1 argument(s), not 2"},
        {"pages(1)", "pages takes 0 argument(s), not 1"},
    };
    for (const auto& c : cases) {
        auto v = run(c.src);
        ASSERT_FALSE(v.isOk()) << c.src;
        EXPECT_NE(v.status().message().find(c.message), std::string::npos)
            << c.src << " gave: " << v.status().message();
    }
}

TEST_F(ExpressionTest, IifRunsOnlyTheChosenBranch) {
    int calls = 0;
    functions.add("stamp", {ValueType::Number, 0, 0,
                            [&calls](CallContext&, std::span<const Value>) -> Result<Value> {
                                ++calls;
                                return Value::number(calls);
                            }});
    // The call sits in the branch not taken and must leave the counter at 0. The counter is not
    // reset, so the 1 after the next run also shows that the chosen branch ran just once.
    ASSERT_TRUE(run("iif(in1 > 0, 0, stamp())").isOk());
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(run("iif(in1 > 0, stamp(), 0)").isOk());
    EXPECT_EQ(calls, 1);
}

TEST_F(ExpressionTest, RunTimeFaultsNameThePlace) {
    // The divisor is zero only through the row's value of 1500, so compiling cannot find the
    // fault.
    auto v = run("in1 / (in1 - 1500)");
    ASSERT_FALSE(v.isOk());
    EXPECT_NE(v.status().message().find("division by zero"), std::string::npos);
}

}  // namespace
}  // namespace go::report
