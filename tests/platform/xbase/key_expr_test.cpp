/*
 * Checks how index key expressions over a table row are compiled, evaluated and turned into key
 * bytes, and how bad expressions are reported. Most tests compile a source string against one
 * shared field list, run the result on a row filled with known values, and compare type, length
 * and bytes, in hex where blanks or high bytes would be hard to read. Later tests call the number,
 * date and integer encoders directly, because plain byte comparison of their keys has to give the
 * order of the values. Expressions that must fail go straight to KeyExpr::compile, so that the
 * status can be examined.
 */
#include "platform/xbase/key_expr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "cdx_test_util.h"
#include "test_row.h"

namespace go::xbase {
namespace {

using test::hex;

// Copies the bytes as they lie in memory, so the result is low byte first only on a host that
// stores numbers that way.
std::string littleEndian(const void* p, size_t n) {
    return std::string(static_cast<const char*>(p), n);
}

// A member-like table: character, date text, date, numeric, integer, logical, memo and double.
const FieldList& schema() {
    // Both order and widths matter to the tests: SUBJECT must stay at index 2 for the lookup test,
    // and the expected key lengths are sums of these widths, such as 20 + 9 = 29 for subject+date.
    // DATE is a character field holding text; BIRTH is the real date.
    static const FieldList fields({{"NAME", 'C', 10},
                                   {"INDX", 'C', 6},
                                   {"SUBJECT", 'C', 20},
                                   {"DATE", 'C', 9},
                                   {"BIRTH", 'D', 8},
                                   {"AMT", 'N', 10, 2},
                                   {"CNT", 'I', 4},
                                   {"FLAG", 'L', 1},
                                   {"NOTES", 'M', 4},
                                   {"RATE", 'B', 8}});
    return fields;
}

// ab小明 in Big5: the trail byte of 小 (A4 70) is an ASCII 'p'.
const std::string kName = "ab\xA4\x70\xA9\xFA";

// The expected results below are worked out from these values, so changing one means reworking the
// cases that use it. AMT fills its ten characters right-aligned, and NOTES stays unset.
test::TestRow standardRow() {
    test::TestRow row(schema());
    int32_t cnt = -1;
    double rate = 2.5;
    row.set("NAME", kName)
        .set("INDX", "A00123")
        .set("SUBJECT", "Rent")
        .set("DATE", "113/01/02")
        .set("BIRTH", "19960704")
        .set("AMT", "   1200.50")
        .set("CNT", littleEndian(&cnt, 4))
        .set("FLAG", "T")
        .set("RATE", littleEndian(&rate, 8));
    return row;
}

// For sources that must compile: EXPECT_TRUE records a failure but does not stop, and value() is
// taken straight after it.
KeyExpr compiled(const std::string& source) {
    auto expr = KeyExpr::compile(source, schema());
    EXPECT_TRUE(expr.isOk()) << source << ": " << expr.status().message();
    return std::move(expr).value();
}

struct CharacterCase {
    const char* source;
    uint16_t length;
    std::string key;  // the key bytes, blank padded to length
};

TEST(KeyExprTest, CharacterKeysHaveTheirFixedLengthAndBytes) {
    // Lengths come from the expression, not from the row: ALLTRIM(subject)+'|' is 21 because
    // subject may fill 20, and the blanks freed by trimming go to the end. Functions count bytes,
    // so LEFT(name,3) cuts 小 in half. STR rounds halves away from zero (1200.5 gives 1201, -2.5
    // gives -3), and 1.005 gives 1.01 although its double lies slightly below 1.005. A number too
    // wide for its width becomes asterisks, and division by zero counts as 0.
    const CharacterCase cases[] = {
        {"name", 10, kName + "    "},
        {"UPPER(name)", 10, "AB\xA4\x70\xA9\xFA    "},
        {"upper(Name)+indx", 16, "AB\xA4\x70\xA9\xFA    A00123"},
        {"subject+date", 29, "Rent                113/01/02"},
        {"LEFT(name,3)", 3, "ab\xA4"},
        {"LEFT(name,30)", 10, kName + "    "},
        {"RIGHT(indx,2)", 2, "23"},
        {"SUBSTR(indx,2,3)", 3, "001"},
        {"SUBSTR(indx,4)", 3, "123"},
        {"STR(amt)", 10, "      1201"},
        {"STR(amt,8,1)", 8, "  1200.5"},
        {"STR(amt,3)", 3, "***"},
        {"STR(cnt,4)", 4, "  -1"},
        {"STR(2.5)", 10, "         3"},
        {"STR(-2.5,4)", 4, "  -3"},
        {"STR(1.005,5,2)", 5, " 1.01"},
        {"STR(rate,5,2)", 5, " 2.50"},
        {"STR(amt/0,3)", 3, "  0"},
        {"DTOS(birth)", 8, "19960704"},
        {"DTOS(birth+30)", 8, "19960803"},
        {"DTOS(birth-4)", 8, "19960630"},
        {"ALLTRIM(subject)+'|'", 21, "Rent|                "},
        {"LTRIM('  ab')+'|'", 5, "ab|  "},
        {"TRIM(subject)+\"|\"", 21, "Rent|                "},
        {"subject-'X'", 21, "RentX                "},
        {"STR(VAL(SUBSTR(indx,2))+1,6)", 6, "   124"},
    };
    test::TestRow row = standardRow();
    for (const CharacterCase& c : cases) {
        KeyExpr expr = compiled(c.source);
        EXPECT_EQ(expr.keyType(), KeyType::Character) << c.source;
        EXPECT_EQ(expr.keyLength(), c.length) << c.source;
        EXPECT_EQ(hex(expr.key(row)), hex(c.key)) << c.source;
    }
}

TEST(KeyExprTest, UpperLeavesBig5TrailBytesAlone) {
    // 許 = B3 5C, 功 = A5 5C, 小 = A4 70; "a" after a whole character is upper-cased.
    test::TestRow row(schema());
    // The literal is split because a hex escape takes in every hex digit that follows: "\x70a"
    // would be read as one escape, not as 70 and then 'a'. The eight bytes leave two blanks of
    // padding in the ten-byte key.
    row.set("NAME",
            "\xB3\x5C\xA4\x70"
            "a\xA5\x5C"
            "b");
    EXPECT_EQ(hex(compiled("UPPER(name)").key(row)), hex("\xB3\x5C\xA4\x70"
                                                         "A\xA5\x5C"
                                                         "B  "));
}

// An empty date stays empty when days are added, so DTOS(birth+1) is still eight blanks. As keys,
// a blank date and a blank number both give the bytes of the number zero, so an index cannot tell
// a blank amt from 0.
TEST(KeyExprTest, EmptyDatesGiveBlankTextAndZeroKeys) {
    test::TestRow row(schema());  // every field blank
    EXPECT_EQ(compiled("DTOS(birth)").key(row), "        ");
    EXPECT_EQ(compiled("DTOS(birth+1)").key(row), "        ");
    EXPECT_EQ(hex(compiled("birth").key(row)), "80 00 00 00 00 00 00 00");
    EXPECT_EQ(hex(compiled("amt").key(row)), "80 00 00 00 00 00 00 00");
}

struct TypedCase {
    const char* source;
    KeyType type;
    uint16_t length;
    const char* keyHex;
};

TEST(KeyExprTest, NumericDateIntegerAndLogicalKeys) {
    // Arithmetic makes an integer field numeric: cnt has a 4-byte key, but cnt+1 has an 8-byte
    // one. A date minus a date is a number, so birth-birth+1 is 1. In amt*2-2400 the value is 2401
    // - 2400 = 1, hence BF F0. The key of birth holds the Julian day number 2450269 as a double
    // with its sign bit set.
    const TypedCase cases[] = {
        {"amt", KeyType::Numeric, 8, "C0 92 C2 00 00 00 00 00"},
        {"amt*2-2400", KeyType::Numeric, 8, "BF F0 00 00 00 00 00 00"},
        {"-amt", KeyType::Numeric, 8, "3F 6D 3D FF FF FF FF FF"},
        {"VAL(SUBSTR(indx,5))", KeyType::Numeric, 8, "C0 37 00 00 00 00 00 00"},
        {"cnt", KeyType::Integer, 4, "7F FF FF FF"},
        {"cnt+1", KeyType::Numeric, 8, "80 00 00 00 00 00 00 00"},
        {"birth", KeyType::Date, 8, "C1 42 B1 AE 80 00 00 00"},
        {"birth-birth+1", KeyType::Numeric, 8, "BF F0 00 00 00 00 00 00"},
        {"flag", KeyType::Logical, 1, "54"},
        {"amt > 1000 .AND. !DELETED()", KeyType::Logical, 1, "54"},
    };
    test::TestRow row = standardRow();
    for (const TypedCase& c : cases) {
        KeyExpr expr = compiled(c.source);
        EXPECT_EQ(expr.keyType(), c.type) << c.source;
        EXPECT_EQ(expr.keyLength(), c.length) << c.source;
        EXPECT_EQ(hex(expr.key(row)), c.keyHex) << c.source;
    }
}

// A single = accepts a right side that is a prefix of the left, so subject <> 'Ren' is false for
// "Rent", and swapping the sides can change the answer. With == the longer side may only have
// blanks left over. An expression that is not logical still compiles, but matches() gives false
// for it.
TEST(KeyExprTest, ForExpressions) {
    const struct {
        const char* source;
        bool matches;
    } cases[] = {
        {"amt > 1000", true},
        {"name = 'ab'", true},    // the right side is a prefix of the left
        {"name == 'ab'", false},  // exact: the rest must be blank
        {"indx == 'A00123    '", true},
        {"'ab' = name", false},  // the left side is shorter and the rest is not blank
        {"DELETED()", false},
        {".NOT. flag", false},
        {"EMPTY(date) .OR. EMPTY(amt)", false},
        {"birth < birth + 1", true},
        {"birth - birth = 0", true},
        {"subject # 'Rent'", false},
        {"subject <> 'Ren'", false},
        {"subject != 'Rend'", true},
        {"cnt = -1", true},
        {"amt >= 1200.5 .and. amt <= 1200.5", true},
        {"rate * 2 = 5", true},
        {"flag = .T.", true},
        {"VAL('12abc') = 12", true},
        {"(amt < 0 .OR. flag) .AND. .NOT. (name < 'a')", true},
        {"name", false},  // not logical: no match
    };
    test::TestRow row = standardRow();
    for (const auto& c : cases) EXPECT_EQ(compiled(c.source).matches(row), c.matches) << c.source;
    // Set only after the loop, since the table above expects DELETED() to be false.
    row.setDeleted(true);
    EXPECT_TRUE(compiled("DELETED()").matches(row));
    EXPECT_FALSE(compiled("!DELETED()").matches(row));
}

// evaluate() gives the value before it is padded into a key: ALLTRIM(subject) is the four
// characters "Rent" here, while its key would keep the full field width. A date plus days remains
// a Date, carried as YYYYMMDD text.
TEST(KeyExprTest, EvaluateGivesTypedValues) {
    test::TestRow row = standardRow();
    Value text = compiled("ALLTRIM(subject)").evaluate(row);
    EXPECT_EQ(text.kind, Value::Kind::Text);
    EXPECT_EQ(text.text, "Rent");
    Value number = compiled("amt").evaluate(row);
    EXPECT_EQ(number.kind, Value::Kind::Number);
    EXPECT_DOUBLE_EQ(number.number, 1200.5);
    Value date = compiled("birth + 1").evaluate(row);
    EXPECT_EQ(date.kind, Value::Kind::Date);
    EXPECT_EQ(date.text, "19960705");
    Value logical = compiled("flag").evaluate(row);
    EXPECT_EQ(logical.kind, Value::Kind::Logical);
    EXPECT_TRUE(logical.logical);
}

// The expression spells out eleven characters, the field list holds the first ten, and the lookup
// must still join them.
TEST(KeyExprTest, LongFieldNamesMatchTheirStoredTenCharacters) {
    FieldList fields({{"SHIPPEDDAT", 'D', 8}});
    auto expr = KeyExpr::compile("DTOS(shippeddate)", fields);
    ASSERT_TRUE(expr.isOk()) << expr.status().message();
    EXPECT_EQ(expr->keyLength(), 8);
}

TEST(KeyExprTest, FaultsNameTheExpressionAndThePlace) {
    std::string longKey = "name";
    // 25 names of 10 bytes each make a key of 250 bytes, just past the limit of 240.
    for (int i = 0; i < 24; ++i) longKey += "+name";
    // Enough open parentheses to reach the nesting limit, which must come back as an ordinary
    // error status.
    std::string deep(1000, '(');
    const struct {
        std::string source;
        const char* fault;
    } cases[] = {
        {"", "ends too early at column 1"},
        {"UPPER(nme)", "unknown field NME at column 7"},
        {"FOO(name)", "unknown function FOO() at column 1"},
        {"name + amt", "cannot add numeric to character at column 6"},
        {"LEFT(name, amt)", "needs a constant number here at column 12"},
        {"UPPER(name", "expected ')' before the end"},
        {"name +", "ends too early"},
        {"'abc", "unclosed string at column 1"},
        {"notes", "field NOTES of type M cannot be used"},
        {"name = amt", "cannot compare character with numeric"},
        {".X.", "unknown word .X."},
        {"name $ 'a'", "unexpected character '$' at column 6"},
        {"LEFT(name)", "LEFT() takes 2 arguments"},
        {"STR(amt, 300)", "STR() width over 255"},
        {"SUBSTR(indx, 0)", "argument out of range"},
        {"SUBSTR(indx,9)", "the key has no bytes"},
        {"''", "the key has no bytes"},
        {longKey, "250 bytes, more than 240"},
        {deep, "nested too deeply"},
        {"amt .AND. flag", ".AND. needs logical values"},
        {"name name", "unexpected 'NAME' at column 6"},
        {"UPPER(amt)", "UPPER() needs a character argument here at column 7"},
        {"DTOS(name)", "DTOS() needs a date argument"},
        {"flag < flag", "only be tested for equality"},
    };
    // Columns count from 1 and point at the offending part: in "name + amt" the fault is at the
    // operator, column 6. Only a fragment of the message is compared, so its other wording may
    // change freely.
    for (const auto& c : cases) {
        auto expr = KeyExpr::compile(c.source, schema());
        ASSERT_FALSE(expr.isOk()) << c.source;
        EXPECT_EQ(expr.status().code(), StatusCode::Invalid) << c.source;
        const std::string& message = expr.status().message();
        EXPECT_NE(message.find(c.fault), std::string::npos) << c.source << " -> " << message;
        // Exempts the two built sources, 124 and 1000 characters long, from having to appear whole
        // in the message.
        if (c.source.size() < 40) {
            EXPECT_NE(message.find("\"" + c.source + "\""), std::string::npos) << message;
        }
    }
}

// Once a is moved from, only b and c are used; the earlier copy must work without it.
TEST(KeyExprTest, CopiesShareTheCompiledTree) {
    KeyExpr a = compiled("UPPER(name)+indx");
    KeyExpr b = a;
    KeyExpr c = std::move(a);
    test::TestRow row = standardRow();
    EXPECT_EQ(b.key(row), c.key(row));
    EXPECT_EQ(b.source(), "UPPER(name)+indx");
}

// A number of zero or more has the sign bit of its big-endian double set, so 1.0 turns 3F F0 into
// BF F0. A negative one has all its bits inverted, so -1.0 turns BF F0 into 40 0F followed by FF
// bytes. Both zeros must share a key, or equal values would sit apart in an index. Integers only
// have the sign bit flipped.
TEST(KeyEncodingTest, WorkedNumbers) {
    const struct {
        double value;
        const char* keyHex;
    } cases[] = {
        {0.0, "80 00 00 00 00 00 00 00"},    {-0.0, "80 00 00 00 00 00 00 00"},
        {1.0, "BF F0 00 00 00 00 00 00"},    {60.0, "C0 4E 00 00 00 00 00 00"},
        {1200.5, "C0 92 C2 00 00 00 00 00"}, {-1.0, "40 0F FF FF FF FF FF FF"},
        {-35.5, "3F BE 3F FF FF FF FF FF"},
    };
    for (const auto& c : cases) EXPECT_EQ(hex(encodeNumericKey(c.value)), c.keyHex) << c.value;
    EXPECT_EQ(hex(encodeDateKey("19960704")), "C1 42 B1 AE 80 00 00 00");
    EXPECT_EQ(hex(encodeDateKey("        ")), "80 00 00 00 00 00 00 00");
    EXPECT_EQ(hex(encodeDateKey("19970230")), "80 00 00 00 00 00 00 00");  // no such day
    EXPECT_EQ(hex(encodeIntegerKey(1)), "80 00 00 01");
    EXPECT_EQ(hex(encodeIntegerKey(0)), "80 00 00 00");
    EXPECT_EQ(hex(encodeIntegerKey(-1)), "7F FF FF FF");
}

// Comparing neighbours is enough, provided the lists stay strictly ascending. The negative values
// guard the inversion: with only the sign bit changed, -35.5 would sort after -1.0.
TEST(KeyEncodingTest, ByteOrderIsValueOrder) {
    const double values[] = {-1e300, -35.5, -1.0, -0.001, 0.0, 1e-9, 1.0, 60.0, 1200.5, 1e300};
    for (size_t i = 1; i < std::size(values); ++i)
        EXPECT_LT(encodeNumericKey(values[i - 1]), encodeNumericKey(values[i])) << values[i];
    const int32_t ints[] = {INT32_MIN, -2, -1, 0, 1, INT32_MAX};
    for (size_t i = 1; i < std::size(ints); ++i)
        EXPECT_LT(encodeIntegerKey(ints[i - 1]), encodeIntegerKey(ints[i])) << ints[i];
    // A blank date has the zero key, which must come before even the first day of year 1.
    EXPECT_LT(encodeDateKey("        "), encodeDateKey("00010101"));
    EXPECT_LT(encodeDateKey("19991231"), encodeDateKey("20000101"));
}

// Positions count from 0 and -1 means not found. A shortened name such as SUBJEC must not match,
// nor an empty one.
TEST(FieldListTest, FindsFieldsWithoutAsciiCase) {
    EXPECT_EQ(schema().fieldIndex("subject"), 2);
    EXPECT_EQ(schema().fieldIndex("SuBjEcT"), 2);
    EXPECT_EQ(schema().fieldIndex("SUBJEC"), -1);
    EXPECT_EQ(schema().fieldIndex(""), -1);
}

}  // namespace
}  // namespace go::xbase
