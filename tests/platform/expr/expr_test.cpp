// The expression core under both dialects' rules, through a small binder of its own: names are
// leaves of a fixed type (or Any), ECHO(x) is a binder function, and the environment holds one
// value per name.
#include <gtest/gtest.h>

#include <map>

#include "platform/expr/eval.h"
#include "platform/expr/language.h"
#include "platform/expr/value.h"

namespace go::expr {
namespace {

const std::map<std::string, Value>& cells() {
    // Keys are upper case because names reach the binder that way, however the source spells them.
    // NAME is 6 bytes: two letters, one character of two bytes, two blanks. The second byte of
    // that character is also the ASCII letter 'p', so an UPPER() that went byte by byte would
    // spoil it.
    static const std::map<std::string, Value> kCells = {
        {"NAME", textValue("ab\xA4\x70  ")},  // ab小 and two blanks
        {"N", numberValue(12.5)},
        {"D", dateValue("19960704")},
        {"B", logicalValue(true)},
        {"ANYNUM", numberValue(3)},
        {"ANYTEXT", textValue("x")},
        {"NOTHING", nullValue()},
    };
    return kCells;
}

// Resolves names against cells() while compiling, so a name it refuses never reaches the
// environment.
class TestBinder final : public Binder {
public:
    explicit TestBinder(const Rules& rules) : Binder(rules) {}

    bool bindName(Node& node, Fault& fault) override {
        auto it = cells().find(node.text);
        if (it == cells().end()) {
            fault.text = "no name " + node.text;
            return false;
        }
        node.op = Op::Leaf;
        // All names share leaf number 1, which the containsLeaf() test relies on.
        node.leaf = 1;
        // The ANY cells and NOTHING hide their kind from the compiler, so type errors on them can
        // show up only when the expression runs.
        node.type = node.text.starts_with("ANY") || node.text == "NOTHING" ? Type::Any
                    : it->second.kind == Value::Kind::Text                 ? Type::Text
                    : it->second.kind == Value::Kind::Number               ? Type::Number
                    : it->second.kind == Value::Kind::Date                 ? Type::Date
                                                                           : Type::Logical;
        node.length = static_cast<uint32_t>(it->second.text.size());
        return true;
    }
    bool bindCall(Node& node, const std::vector<uint32_t>&, Fault& fault) override {
        if (node.text != "ECHO" || node.args.size() != 1) {
            fault.text = "no function " + node.text;
            return false;
        }
        node.op = Op::Function;
        node.type = Type::Any;
        return true;
    }
};

// Supplies the values at run time. at() would throw on an unknown name, but TestBinder has refused
// those already. `calls` counts the function calls that really took place.
class TestEnv final : public Env {
public:
    void leafValue(const Node& leaf, Value& out) override { out = cells().at(leaf.text); }
    void call(const Node&, std::vector<Value>& args, Value& out) override {
        ++calls;
        out = args[0];
    }
    int calls = 0;
};

// Sets fixed widths alone and leaves the other rules at their defaults.
Rules keyLike() {
    Rules r;
    r.fixedWidths = true;
    return r;
}

Rules reportLike() {
    Rules r;
    r.exactEquals = r.wholeCharacters = r.trimBothEnds = r.wordOperators = r.divisionFaults = true;
    return r;
}

// The value of `source` under `rules`, or "!" and the fault's message and offset.
std::string run(const std::string& source, const Rules& rules, TestEnv* env = nullptr) {
    // A compile fault and a run-time fault come out in the same form, so one table can expect
    // either. A caller that passes `env` can read its call count afterwards.
    TestBinder binder(rules);
    Compiled c = compile(source, binder);
    if (!c.root) return "!" + binder.describe(c.fault) + " @" + std::to_string(c.fault.offset);
    TestEnv local;
    TestEnv& e = env ? *env : local;
    Value v;
    valueOf(*c.root, e, v);
    if (e.failed()) return "!" + e.faultMessage() + " @" + std::to_string(e.faultOffset());
    switch (v.kind) {
        case Value::Kind::Text:
            return "'" + v.text + "'";
        case Value::Kind::Date:
            return "D" + v.text;
        case Value::Kind::Number: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", v.number);
            return buf;
        }
        case Value::Kind::Logical:
            return v.logical ? ".T." : ".F.";
        case Value::Kind::Null:
            break;
    }
    return "null";
}

TEST(ExprValueTest, FactoriesAndDates) {
    EXPECT_EQ(textValue("a"), (Value{Value::Kind::Text, "a", 0, false}));
    EXPECT_EQ(numberValue(2).number, 2);
    EXPECT_EQ(dateValue("19960704").kind, Value::Kind::Date);
    EXPECT_TRUE(logicalValue(true).logical);
    EXPECT_TRUE(nullValue().isNull());
    EXPECT_EQ(Value().kind, Value::Kind::Text);
    // 0 stands for no date: it is the result for 29 February of 1997, which was no leap year, and
    // for a blank date, and it is written back as eight blanks.
    EXPECT_EQ(julianDay("19960704"), 2450269);
    EXPECT_EQ(julianDay("19970229"), 0);
    EXPECT_EQ(julianDay("        "), 0);
    std::string text;
    appendDateText(2450269, text);
    // Appends behind the first date and does not replace it, hence the 16 characters expected.
    appendDateText(0, text);
    EXPECT_EQ(text, "19960704        ");
}

TEST(ExprCoreTest, OperatorsAndBuiltinsInBothDialects) {
    // Where the columns differ, a rule differs. LEFT(name, 3) cuts through the two-byte character
    // under the key rules and drops it whole under the report rules. The key '=' stops at the end
    // of the right side, so name = 'ab' holds. Dividing by zero gives 0 or a fault. LEFT(name, n)
    // needs a constant where widths are fixed. In both, text '-' moves the left side's trailing
    // blanks to the end, and STR(2.5) rounds to 3 in ten columns.
    const struct {
        const char* source;
        const char* key;     // under the key dialect's rules
        const char* report;  // under the report dialect's rules
    } cases[] = {
        {"1 + 2 * 3 - -1", "8", "8"},
        {"UPPER(name) + '|'", "'AB\xA4\x70  |'", "'AB\xA4\x70  |'"},
        {"TRIM(name) + '|'", "'ab\xA4\x70|'", "'ab\xA4\x70|'"},
        {"TRIM('  a') + '|'", "'  a|'", "'a|'"},
        {"LEFT(name, 3)", "'ab\xA4'", "'ab'"},
        {"SUBSTR(name, 2, 2)", "'b\xA4'", "'b'"},
        {"name = 'ab'", ".T.", ".F."},
        {"name == 'ab\xA4\x70'", ".T.", ".T."},
        {"name - 'x' + '|'", "'ab\xA4\x70x  |'", "'ab\xA4\x70x  |'"},
        {"DTOS(d + 30)", "'19960803'", "'19960803'"},
        {"d - d + LEN(name)", "6", "6"},
        {"STR(n, 6, 1) + STR(2.5)", "'  12.5         3'", "'  12.5         3'"},
        {"VAL('12abc') + VAL(' -1.5')", "10.5", "10.5"},
        {"IIF(b, 'y', 'n')", "'y'", "'y'"},
        {"EMPTY(name) .OR. EMPTY(0)", ".T.", ".T."},
        {"n / 0", "0", "!division by zero @2"},
        {"7 % 4", "3", "3"},
        {"b and b", "!unexpected 'AND' @2", ".T."},
        {"LEFT(name, n)", "!LEFT() needs a constant number here @11", "'ab\xA4\x70  '"},
        {"IIF(b, 1, 'x')", "!IIF() needs both values of one type @0", "1"},
        {"anynum + 1", "4", "4"},
        {"anytext + 'y'", "'xy'", "'xy'"},
        {"anynum + 'y'", "!cannot add text and a number @7", "!cannot add text and a number @7"},
        {"anynum = 3 .AND. anytext > 'a'", ".T.", ".T."},
        {"nothing", "null", "null"},
        {"EMPTY(nothing) .AND. nothing + 1 = 1", ".T.", ".T."},
        {"ECHO(n)", "12.5", "12.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.source, keyLike()), c.key) << c.source;
        EXPECT_EQ(run(c.source, reportLike()), c.report) << c.source;
    }
}

TEST(ExprCoreTest, FixedWidthsKnowEveryTextLength) {
    TestBinder binder(keyLike());
    // Lengths are known without running anything: LEFT(name, 2) + 'xyz' is 2 + 3 = 5, SUBSTR(name,
    // 5) leaves bytes 5 and 6 of 6, IIF() takes the longer branch, and RIGHT(name, 9) is held to
    // the 6 bytes there are.
    const struct {
        const char* source;
        uint32_t length;
    } cases[] = {{"name", 6},
                 {"LEFT(name, 2) + 'xyz'", 5},
                 {"SUBSTR(name, 5)", 2},
                 {"STR(n)", 10},
                 {"STR(n, 4, 1)", 4},
                 {"DTOS(d)", 8},
                 {"IIF(b, 'a', 'bc')", 2},
                 {"RIGHT(name, 9)", 6}};
    for (const auto& c : cases) {
        Compiled compiled = compile(c.source, binder);
        ASSERT_TRUE(compiled.root) << c.source << ": " << binder.describe(compiled.fault);
        EXPECT_EQ(compiled.root->length, c.length) << c.source;
    }
}

TEST(ExprCoreTest, FaultsHaveAPlaceAndTheDefaultWording) {
    // Offsets count bytes from 0 and point at the operator or word at fault: in "name * 2" the '*'
    // is at 5. When the text ends too early the offset is its length, 3 for "1 +".
    const struct {
        const char* source;
        const char* fault;
    } cases[] = {
        {"", "!the expression ends too early @0"},
        {"'abc", "!unclosed string @0"},
        {"1 +", "!the expression ends too early @3"},
        {"(1", "!expected ')' before the end @2"},
        {"1.2.3", "!bad number '1.2.3' @0"},
        {"name $ 1", "!unexpected character '$' @5"},
        {"n \xA4\x70", "!non-ASCII character outside quotes @2"},
        {".X.", "!unknown word .X. @0"},
        {"1 .AND. b", "!.AND. needs logical values @2"},
        {"name * 2", "!'*' needs numbers @5"},
        {"b < b", "!logical values can only be tested for equality @2"},
        {"name = 1", "!cannot compare character with numeric @5"},
        {"1 + name", "!cannot add character to numeric @2"},
        {"UPPER(n)", "!UPPER() needs a character argument here @6"},
        {"SUBSTR(name)", "!SUBSTR() takes 2 to 3 arguments @0"},
        {"nope", "!no name NOPE @0"},
        {"name name", "!unexpected 'NAME' @5"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.source, keyLike()), c.fault) << c.source;
}

TEST(ExprCoreTest, DeepTreesAreRefusedBeforeTheyRun) {
    std::string chain = "1";
    // Each plus puts the tree built so far one level deeper, so 1000 ones are the most that
    // compile. The next plus is the 1000th and stands at offset 2 * 1000 - 1 = 1999.
    for (int i = 0; i < 999; ++i) chain += "+1";
    EXPECT_EQ(run(chain, keyLike()), "1000");
    chain += "+1";
    EXPECT_EQ(run(chain, keyLike()), "!expression nested too deeply @1999");
    // Nested parentheses are limited as well, although they add no value to the tree. The 29
    // characters kept are the message without its offset.
    EXPECT_EQ(run(std::string(300, '(') + "1" + std::string(300, ')'), keyLike()).substr(0, 29),
              "!expression nested too deeply");
}

TEST(ExprCoreTest, OnlyTheChosenBranchAndGoodArgumentsRun) {
    TestEnv branch, faulted, both;
    // The branch not chosen must not run: a count of 0 shows ECHO(2) was never called.
    EXPECT_EQ(run("IIF(b, 1, ECHO(2))", reportLike(), &branch), "1");
    EXPECT_EQ(branch.calls, 0);
    // The argument faults first, so the function is not called with a useless value; offset 7 is
    // the '/'.
    EXPECT_EQ(run("ECHO(1 / 0)", reportLike(), &faulted), "!division by zero @7");
    EXPECT_EQ(faulted.calls, 0);
    EXPECT_EQ(run("ECHO(n) + ECHO(1)", reportLike(), &both), "13.5");
    EXPECT_EQ(both.calls, 2);
}

TEST(ExprCoreTest, ContainsLeafLooksThroughTheTree) {
    TestBinder binder(reportLike());
    Compiled c = compile("1 + IIF(b, n, 2)", binder);
    ASSERT_TRUE(c.root);
    // The names sit inside the IIF() call, below the root, so the search has to go down through
    // arguments.
    EXPECT_TRUE(containsLeaf(*c.root, 1));
    // The constant 2 in the source is no leaf with number 2; the binder gives out number 1 alone.
    EXPECT_FALSE(containsLeaf(*c.root, 2));
}

}  // namespace
}  // namespace go::expr
