// Field bytes to values and back for every field type, the conversions of appending by field
// name and of screen text, the refusals of values that do not suit or do not fit, and the same
// for the columns of an in-memory cursor.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "file_bytes.h"
#include "platform/xbase/cursor.h"
#include "platform/xbase/field_value.h"
#include "test_row.h"
#include "tests/support/status_assert.h"

namespace go::xbase::test {
namespace {

using expr::dateValue;
using expr::logicalValue;
using expr::nullValue;
using expr::numberValue;
using expr::textValue;

// Renders a value for failure messages, with its kind in front of numbers, dates and text so that
// a wrong kind shows up as clearly as a wrong value. Dates and text stand in quotes, which makes
// blanks visible: an empty date prints as date '        '. Text leaves the switch and is handled
// by the last return, so the function also ends in a return for a kind outside the list.
std::string describe(const Value& v) {
    switch (v.kind) {
        case Value::Kind::Number:
            return "number " + numberText(v.number);
        case Value::Kind::Logical:
            return v.logical ? "true" : "false";
        case Value::Kind::Date:
            return "date '" + v.text + "'";
        case Value::Kind::Null:
            return "null";
        case Value::Kind::Text:
            break;
    }
    return "text '" + v.text + "'";
}

// Builds a field whose name is derived from its type, so 'N' gives "FN". The refusal tests below
// rely on that name when they check that a message starts with "field FN: ".
FieldDef field(char type, uint16_t length, uint8_t decimals = 0) {
    return FieldDef{"F" + std::string(1, type), type, length, decimals, 0};
}

// Julian day 2451545 is 2000-01-01; 45296000 ms after midnight is 12:34:56.
std::string stamp(int32_t day, int32_t ms) {
    // The day number comes first and the milliseconds second, four bytes each, which together fill
    // an 8-byte 'T' field. The order matters: a 'T' field of only four bytes holds just the day
    // and reads as midnight.
    return bytesOf(day) + bytesOf(ms);
}

// Reading has no way to fail: decodeField returns a plain Value, so bytes that make no sense must
// still become something. Unreadable digits, a number that is not finite and an integer field that
// is too short all read as 0. Currency is stored as an integer count of ten-thousandths, so 123456
// reads as 12.3456. Text keeps its trailing blanks, and a stamp of all zeros reads as 14 blanks.
TEST(FieldValue, StoredBytesReadAsTheValueOfTheirType) {
    struct Case {
        FieldDef field;
        std::string raw;
        Value expected;
    } cases[] = {
        {field('C', 4), "ab  ", textValue("ab  ")},
        {field('N', 7, 2), "  12.50", numberValue(12.5)},
        {field('N', 5), "   -3", numberValue(-3)},
        {field('N', 5), "     ", numberValue(0)},
        {field('N', 5), "  abc", numberValue(0)},   // unreadable digits
        {field('F', 6), "1e999 ", numberValue(0)},  // not finite
        {field('F', 8), "  2.5e3 ", numberValue(2500)},
        {field('I', 4), bytesOf<int32_t>(-7), numberValue(-7)},
        {field('I', 2), std::string(2, '\x05'), numberValue(0)},  // too short for an integer
        {field('B', 8), bytesOf(2.5), numberValue(2.5)},
        {field('Y', 8), bytesOf<int64_t>(123456), numberValue(12.3456)},
        {field('D', 8), "20240229", dateValue("20240229")},
        {field('D', 8), "        ", dateValue("        ")},
        {field('L', 1), "T", logicalValue(true)},
        {field('L', 1), "t", logicalValue(true)},
        {field('L', 1), "Y", logicalValue(true)},
        {field('L', 1), "y", logicalValue(true)},
        {field('L', 1), "F", logicalValue(false)},
        {field('L', 1), "?", logicalValue(false)},
        {field('L', 1), " ", logicalValue(false)},
        {field('T', 8), stamp(2451545, 45296000), textValue("20000101123456")},
        {field('T', 8), stamp(0, 0), textValue(std::string(14, ' '))},
        {field('T', 4), bytesOf<int32_t>(2460371), textValue("20240301000000")},
        {field('G', 3), "xyz", textValue("xyz")},  // a type of another program: its bytes
    };
    for (const Case& c : cases) {
        // Kept in a variable so that a mismatch can be printed through describe. The check is an
        // EXPECT, so one bad row does not hide the rows after it.
        const Value got = decodeField(c.field, c.raw);
        EXPECT_EQ(got, c.expected) << c.field.type << " '" << c.raw << "': " << describe(got);
    }
}

TEST(FieldValue, EmptyFieldsAreBlanksOrZeroBytesByType) {
    // Types stored as characters are blank when filled with spaces. The width is taken from the
    // field and not from the type: a date of width 3 gives three spaces, not eight.
    for (char t : {'C', 'N', 'F', 'D', 'L'}) EXPECT_EQ(blankField(field(t, 3)), "   ") << t;
    // Binary types are blank when every byte is zero, since a space there would be part of a
    // number. The width again follows the field, so 'B' and 'Y' give four bytes here although the
    // other tests use them with eight.
    for (char t : {'I', 'B', 'Y', 'T', '0'})
        EXPECT_EQ(blankField(field(t, 4)), std::string(4, '\0')) << t;
}

// Writing is strict where reading is lenient: a value of the wrong kind or one that does not fit
// is refused, never cut. Fractions are rounded, so 12.6 goes into an integer field as 13, and
// -0.001 with two decimals rounds to zero and loses its sign. The integer rows sit on both ends of
// the 32-bit range and one step past each. For currency, 1e15 times 10000 is 1e19, beyond the
// roughly 9.22e18 that a signed 64-bit integer can hold.
TEST(FieldValue, ValuesAreStoredAtTheFieldsWidthOrRefusedNamingTheField) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        FieldDef field;
        Value value;
        std::string bytes;    // what is stored, when it is
        const char* refusal;  // why it is not, otherwise
    } cases[] = {
        {field('C', 4), textValue("ab"), "ab  ", nullptr},
        {field('C', 4), numberValue(1), "", "takes text"},
        {field('N', 7, 2), numberValue(12.5), "  12.50", nullptr},
        {field('N', 7, 2), numberValue(-0.001), "   0.00", nullptr},  // no "-0.00"
        {field('N', 5), numberValue(-0.0), "    0", nullptr},
        {field('N', 5), numberValue(123456), "", "the number 123456 does not fit 5 bytes"},
        {field('N', 5), numberValue(inf), "", "the number is not finite"},
        {field('N', 5), numberValue(std::nan("")), "", "the number is not finite"},
        {field('N', 5), textValue("12"), "", "takes a number"},
        {field('I', 4), numberValue(-7), bytesOf<int32_t>(-7), nullptr},
        {field('I', 4), numberValue(12.6), bytesOf<int32_t>(13), nullptr},
        {field('I', 4), numberValue(2147483647.0), bytesOf<int32_t>(2147483647), nullptr},
        {field('I', 4), numberValue(-2147483648.0), bytesOf<int32_t>(-2147483647 - 1), nullptr},
        {field('I', 4), numberValue(2147483648.0), "", "does not fit a 4-byte integer"},
        {field('I', 4), numberValue(-2147483649.0), "", "does not fit a 4-byte integer"},
        {field('I', 4), numberValue(std::nan("")), "", "does not fit a 4-byte integer"},
        {field('I', 4), logicalValue(true), "", "takes a number"},
        {field('B', 8), numberValue(2.5), bytesOf(2.5), nullptr},
        {field('B', 8), textValue("2.5"), "", "takes a number"},
        {field('Y', 8), numberValue(12.3456), bytesOf<int64_t>(123456), nullptr},
        {field('Y', 8), numberValue(1e15), "", "the amount is too large"},
        {field('Y', 8), numberValue(inf), "", "the amount is too large"},
        {field('Y', 8), dateValue("20240101"), "", "takes a number"},
        {field('D', 8), dateValue("20240229"), "20240229", nullptr},
        {field('D', 8), textValue("20240101"), "20240101", nullptr},
        {field('D', 8), dateValue(""), "        ", nullptr},
        {field('D', 8), dateValue("20241301"), "", "'20241301' is not a date YYYYMMDD"},
        {field('D', 8), dateValue("20240100"), "", "is not a date"},
        {field('D', 8), dateValue("2024011"), "", "is not a date"},
        {field('D', 8), textValue("2024ab01"), "", "is not a date"},
        {field('D', 8), numberValue(20240101), "", "takes a date"},
        {field('L', 1), logicalValue(true), "T", nullptr},
        {field('L', 1), logicalValue(false), "F", nullptr},
        {field('L', 2), logicalValue(true), "T ", nullptr},  // a wider logical of another writer
        {field('L', 1), textValue("T"), "", "takes true or false"},
        {field('G', 3), textValue("xyz"), "xyz", nullptr},
        {field('G', 3), textValue("xy"), "", "type G takes its stored bytes only"},
        {field('G', 3), numberValue(1), "", "type G takes its stored bytes only"},
        // Widths another writer chose that the value cannot be stored in whole.
        {field('D', 10), dateValue("20240101"), "", "does not fit its width 10"},
        {field('B', 4), numberValue(1), "", "does not fit its width 4"},
    };
    for (const Case& c : cases) {
        // The trace names the type and the value, because the checks below do not print which row
        // of the table they belong to.
        SCOPED_TRACE(std::string(1, c.field.type) + " " + describe(c.value));
        auto stored = encodeField(c.field, c.value);
        // A null refusal marks a row that must be stored. For the other rows the bytes column is
        // left empty and is not looked at.
        if (!c.refusal) {
            GO_ASSERT_OK(stored);
            EXPECT_EQ(*stored, c.bytes);
            continue;
        }
        // This has to be an ASSERT: the lines below read the error's code and message, which mean
        // nothing if the value was stored after all.
        ASSERT_FALSE(stored.isOk());
        EXPECT_EQ(stored.status().code(), StatusCode::Invalid);
        const std::string& message = stored.status().message();
        // The prefix and the reason are checked apart, since the table often holds only a fragment
        // of the reason. For 123456 in an 'N' field of width 5 the message starts with "field FN:
        // " and contains "the number 123456 does not fit 5 bytes".
        EXPECT_TRUE(message.starts_with("field " + c.field.name + ": ")) << message;
        EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
    }
}

// This conversion cannot refuse: what does not suit becomes the empty value of the field's kind,
// so "abc" gives 0 and "soon" gives a blank date. Text is read as far as it is a number, which
// makes " 12abc" 12. Dates and numbers are not symmetric: a date becomes the number 20240101, but
// that number does not become a date. NULL passes through unchanged.
TEST(FieldValue, AppendingByNameConvertsEachKindToTheFieldsKind) {
    struct Case {
        FieldDef field;
        Value from;
        Value expected;
    } cases[] = {
        {field('C', 10), textValue("as is"), textValue("as is")},
        {field('C', 10), numberValue(12.5), textValue("12.5")},
        {field('M', 4), numberValue(-3), textValue("-3")},
        {field('C', 10), dateValue("20240101"), textValue("20240101")},
        {field('C', 1), logicalValue(true), textValue("T")},
        {field('C', 1), logicalValue(false), textValue("F")},
        {field('C', 1), nullValue(), nullValue()},
        {field('N', 5), numberValue(7), numberValue(7)},
        {field('N', 5), logicalValue(true), numberValue(1)},
        {field('I', 4), logicalValue(false), numberValue(0)},
        {field('Y', 8), textValue(" 12abc"), numberValue(12)},
        {field('B', 8), textValue("abc"), numberValue(0)},
        {field('F', 8), dateValue("20240101"), numberValue(20240101)},
        {field('D', 8), dateValue("20240101"), dateValue("20240101")},
        {field('D', 8), textValue(" 20240229 "), dateValue("20240229")},
        {field('D', 8), textValue("soon"), dateValue("        ")},
        {field('D', 8), numberValue(20240101), dateValue("        ")},
        {field('L', 1), logicalValue(true), logicalValue(true)},
        {field('L', 1), numberValue(2), logicalValue(true)},
        {field('L', 1), numberValue(0), logicalValue(false)},
        {field('L', 1), textValue(" yes"), logicalValue(true)},
        {field('L', 1), textValue("true"), logicalValue(true)},
        {field('L', 1), textValue("no"), logicalValue(false)},
        {field('L', 1), textValue(""), logicalValue(false)},
        {field('G', 3), numberValue(1), numberValue(1)},  // no conversion for another's type
    };
    for (const Case& c : cases) {
        // Only the kind is changed here, not the width: "as is" for a 10-byte field comes back
        // with five characters. Padding to the field's width is shown by the encodeField cases
        // above.
        const Value got = convertFor(c.field, c.from);
        EXPECT_EQ(got, c.expected)
            << c.field.type << " from " << describe(c.from) << ": " << describe(got);
    }
}

// Screen text is held to a stricter rule than appended text: "12x" is refused here, where
// appending would take the leading digits. Blank input is not an error but the empty value of the
// type: 0, a blank date or false. Blanks around numbers and logicals are dropped, while a
// character field keeps its leading space.
TEST(FieldValue, ScreenTextIsReadByTheFieldsTypeOrRefused) {
    struct Case {
        FieldDef field;
        std::string text;
        std::optional<Value> expected;  // none: refused
    } cases[] = {
        {field('C', 6), " as is", textValue(" as is")},
        {field('N', 7, 2), " 12.5 ", numberValue(12.5)},
        {field('N', 7), "   ", numberValue(0)},
        {field('I', 4), "-12", numberValue(-12)},
        {field('N', 7), "12x", std::nullopt},
        {field('Y', 8), "inf", std::nullopt},
        {field('D', 8), "", dateValue("        ")},
        {field('D', 8), "20240229", dateValue("20240229")},
        {field('D', 8), "2024-02-29", std::nullopt},
        {field('D', 8), "20240001", std::nullopt},
        {field('L', 1), "", logicalValue(false)},
        {field('L', 1), "?", logicalValue(false)},
        {field('L', 1), " T ", logicalValue(true)},
        {field('L', 1), "y", logicalValue(true)},
        {field('L', 1), "f", logicalValue(false)},
        {field('L', 1), "N", logicalValue(false)},
        {field('L', 1), "TT", std::nullopt},
        {field('L', 1), "maybe", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.field.type) + " '" + c.text + "'");
        auto got = parseFieldText(c.field, c.text);
        // An empty optional means the text must be refused. It cannot be confused with an expected
        // value that is itself empty, such as a blank date.
        if (c.expected) {
            GO_ASSERT_OK(got);
            EXPECT_EQ(*got, *c.expected) << describe(*got);
            continue;
        }
        ASSERT_FALSE(got.isOk());
        EXPECT_EQ(got.status().code(), StatusCode::Invalid);
        // The message must quote the text that was entered right after the field's name, as in
        // "field FN: '12x", so the user can tell which input was turned down.
        EXPECT_TRUE(got.status().message().starts_with("field " + c.field.name + ": '" + c.text))
            << got.status().message();
    }
}

// The text must be short and still exact: 0.1 prints as "0.1", while a third needs sixteen digits
// to read back as the same double. Large values are written out in full without an exponent, and
// negative zero loses its sign.
TEST(FieldValue, NumberTextIsTheShortestDecimalThatReadsBackTheSame) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {12.5, "12.5"},
        {-3, "-3"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {1e20, "100000000000000000000"},
        {-2.5e17, "-250000000000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
    // Numbers wider than any field still come out whole, never cut to their first digits.
    for (double big : {1e300, -1.5e200, std::numeric_limits<double>::max()}) {
        // 1e300 takes 301 digits, so a fixed buffer sized for ordinary fields would not hold it.
        const std::string text = numberText(big);
        EXPECT_EQ(text.find('e'), std::string::npos) << text;
        // The comparison is exact on purpose. A text cut short would still parse, but to a far
        // smaller number.
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), big) << text;
    }
}

TEST(KeyValues, CurrencyAndDateFieldsEvaluateAndDeletedTakesNoArguments) {
    // The fields are declared in capitals while the row and the expressions below use small
    // letters, so the lookup by name must ignore case.
    const FieldList fields({{"AMT", 'Y', 8, 0, 0}, {"BORN", 'D', 8, 0, 0}});
    TestRow row(fields);
    // The row holds raw field bytes, not values: 123456 is the stored form of the amount 12.3456.
    row.set("amt", bytesOf<int64_t>(123456)).set("born", "20240229");
    struct Case {
        const char* source;
        Value expected;
    } cases[] = {
        {"amt", numberValue(12.3456)},
        {"born", dateValue("20240229")},
    };
    for (const Case& c : cases) {
        auto compiled = KeyExpr::compile(c.source, fields);
        GO_ASSERT_OK(compiled);
        EXPECT_EQ(compiled->evaluate(row), c.expected) << c.source;
    }
    // The key is built from the amount and not from the stored integer, so a currency field sorts
    // by the same encoding as any number 12.3456. The compile result is used unchecked here
    // because the loop above has already compiled the same expression.
    EXPECT_EQ(KeyExpr::compile("amt", fields)->key(row), encodeNumericKey(12.3456));
    // Bytes that are no date read as no date.
    row.set("born", "2024ab01");
    EXPECT_EQ(KeyExpr::compile("born", fields)->evaluate(row), dateValue("        "));
    // A wrong argument count is found while compiling, before there is any row to evaluate.
    const auto refused = KeyExpr::compile("DELETED(1)", fields);
    ASSERT_FALSE(refused.isOk());
    EXPECT_EQ(refused.status().code(), StatusCode::Invalid);
    EXPECT_NE(refused.status().message().find("DELETED() takes"), std::string::npos)
        << refused.status().message();
}

Value text(std::string s) {
    return textValue(std::move(s));
}

// One column of each type, the number and the date nullable.
Cursor everyType() {
    // A width of 0 is given for the types whose width the caller does not choose. The last member
    // of each column says whether it can hold NULL.
    return Cursor("tmp", {{"code", 'C', 4, 0, false},
                          {"note", 'M', 0, 0, false},
                          {"fee", 'N', 9, 2, true},
                          {"paid", 'L', 0, 0, false},
                          {"born", 'D', 0, 0, true}});
}

// Appending and setting apply the same column rules: the kind must suit, and NULL is taken only by
// a nullable column. Messages start with the cursor's name, then name the column.
TEST(CursorColumns, CellsMustSuitTheirColumnsWhetherAddedOrSet) {
    Cursor c = everyType();
    GO_ASSERT_OK(
        c.appendRow({text("A"), text("n"), numberValue(5), logicalValue(true), text("20240101")}));
    // No move is needed before this read, because a row just appended is the current one.
    EXPECT_EQ(*c.value("born"), Cell(dateValue("20240101")));  // a date given as text
    // An empty Cell is NULL, which fits here only because "fee" and "born" are nullable. The same
    // cell is refused for "paid" below.
    GO_ASSERT_OK(c.appendRow({text("B"), text(""), Cell(), logicalValue(false), Cell()}));
    struct Case {
        const char* column;
        Cell value;
        StatusCode code;
        const char* says;
    } cases[] = {
        {"nosuch", text("x"), StatusCode::NotFound, "tmp: no column nosuch"},
        {"code", numberValue(1), StatusCode::Invalid, "tmp: column code: takes text"},
        {"note", logicalValue(true), StatusCode::Invalid, "tmp: column note: takes text"},
        {"fee", text("5"), StatusCode::Invalid, "tmp: column fee: takes a number"},
        {"paid", numberValue(1), StatusCode::Invalid, "tmp: column paid: takes true or false"},
        {"paid", Cell(), StatusCode::Invalid, "tmp: column paid: cannot hold NULL"},
        {"born", numberValue(20240101), StatusCode::Invalid, "tmp: column born: takes a date"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.says);
        const Status s = c.set(k.column, k.value);
        EXPECT_EQ(s.code(), k.code);
        // Unlike the field tests above, the whole message is compared, so any change of wording in
        // the cursor must be made here too.
        EXPECT_EQ(s.message(), k.says);
    }
    // The refused sets left the current row as it was; a fitting one changes it.
    EXPECT_EQ(*c.text("code"), "B   ");
    // The column was declared as "fee", so this also shows that column names are matched without
    // regard to case.
    GO_ASSERT_OK(c.set("FEE", numberValue(7.5)));
    // An empty date is a value and not NULL: it reads back as eight blanks.
    GO_ASSERT_OK(c.set("born", dateValue("")));
    EXPECT_EQ(*c.number("fee"), 7.5);
    EXPECT_EQ(*c.value("born"), Cell(dateValue("        ")));
    // The current row is the last one, so a single step leads past the end.
    c.skip();
    ASSERT_TRUE(c.eof());
    // The column exists and the text suits it; the refusal comes from having no current row, hence
    // Invalid and not NotFound.
    EXPECT_EQ(c.set("code", text("C")).code(), StatusCode::Invalid);
    // A column of a type a cursor does not hold takes nothing.
    Cursor odd("odd", {{"pic", 'G', 4, 0, true}});
    EXPECT_EQ(odd.appendRow({text("abcd")}).message(), "odd: column pic: has an unknown type");
    // A refused append must leave no half-filled row behind.
    EXPECT_EQ(odd.rowCount(), 0u);
}

TEST(CursorColumns, TypedReadsOfNullsBlanksAndTheWrongKind) {
    Cursor c = everyType();
    c.appendBlank();
    c.appendBlank();
    // Two blank rows were added and the second is current, so only that one becomes true. The
    // reads below depend on the first row still being false.
    GO_ASSERT_OK(c.set("paid", logicalValue(true)));
    ASSERT_EQ(c.rowCount(), 2u);
    c.goTop();
    // A blank row: empty values where the column cannot be NULL, NULL where it can.
    EXPECT_EQ(*c.text("code"), "    ");
    // A memo has no width to pad to, so its blank is empty text, while the 4-wide "code" gives
    // four blanks.
    EXPECT_EQ(*c.text("note"), "");
    EXPECT_FALSE(*c.logical("paid"));
    EXPECT_TRUE(c.isNull("fee"));
    EXPECT_TRUE(c.isNull("born"));
    EXPECT_FALSE(c.isNull("code"));
    // isNull has no way to report an unknown column and answers false, so a misspelt name looks
    // like a column that is not NULL.
    EXPECT_FALSE(c.isNull("nosuch"));
    // Typed reads turn NULL into empty text or 0 without an error. Only isNull can tell such a
    // cell from one that really holds an empty value.
    EXPECT_EQ(*c.text("fee"), "");
    EXPECT_EQ(*c.number("fee"), 0);
    GO_ASSERT_OK(c.set("fee", numberValue(12.5)));
    // The text is the shortest form of the number and ignores the column's two decimals: "12.5",
    // not "12.50".
    EXPECT_EQ(*c.text("fee"), "12.5");
    EXPECT_EQ(*c.text("paid"), "F");
    c.skip();
    EXPECT_EQ(*c.text("paid"), "T");
    EXPECT_TRUE(*c.logical("paid"));
    // Asking for a number or logical from a column of another kind is Invalid, and an unknown name
    // is NotFound. Text is more lenient: the reads above got it from number and logical columns as
    // well.
    struct Case {
        Status status;
        StatusCode code;
    } cases[] = {
        {c.number("code").status(), StatusCode::Invalid},
        {c.logical("code").status(), StatusCode::Invalid},
        {c.logical("nosuch").status(), StatusCode::NotFound},
        {c.number("nosuch").status(), StatusCode::NotFound},
        {c.text("nosuch").status(), StatusCode::NotFound},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.status.code(), k.code) << k.status.message();
        EXPECT_TRUE(k.status.message().starts_with("tmp: ")) << k.status.message();
    }
    // A NULL logical reads false; an unknown row is not found.
    Cursor nullable("n", {{"ok", 'L', 0, 0, true}});
    // The column is nullable, so the blank row holds NULL and not false.
    nullable.appendBlank();
    EXPECT_FALSE(*nullable.logical("ok"));
    EXPECT_EQ(nullable.gotoRow(5).code(), StatusCode::NotFound);
}

// A cursor column becomes a field that a table can store: the name goes to capitals, a nullable
// column gets flag 0x02, and a width of 0 is replaced by one for the type, which is 10 for 'C' and
// 'N', 1 for 'L', 8 for 'D' and 4 for 'M'. Widths that were given, such as 6 for "code", are kept.
TEST(CursorColumns, TheColumnsBecomeTableFieldsForCopying) {
    Cursor c("tmp", {{"code", 'C', 6, 0, false},
                     {"plain", 'C', 0, 0, false},
                     {"fee", 'N', 9, 2, true},
                     {"count", 'N', 0, 0, false},
                     {"paid", 'L', 0, 0, false},
                     {"born", 'D', 0, 0, false},
                     {"note", 'M', 0, 0, false}});
    struct Expected {
        const char* name;
        char type;
        uint16_t length;
        uint8_t decimals;
        uint8_t flags;
    } expected[] = {{"CODE", 'C', 6, 0, 0},   {"PLAIN", 'C', 10, 0, 0}, {"FEE", 'N', 9, 2, 0x02},
                    {"COUNT", 'N', 10, 0, 0}, {"PAID", 'L', 1, 0, 0},   {"BORN", 'D', 8, 0, 0},
                    {"NOTE", 'M', 4, 0, 0}};
    const std::vector<FieldDef> fields = c.fieldDefs();
    // The count must be settled before the loop, which uses the same index into the expected array
    // and would run past its end if there were more fields.
    ASSERT_EQ(fields.size(), std::size(expected));
    for (size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(fields[i].name, expected[i].name);
        EXPECT_EQ(fields[i].type, expected[i].type);
        EXPECT_EQ(fields[i].length, expected[i].length);
        EXPECT_EQ(fields[i].decimals, expected[i].decimals);
        EXPECT_EQ(fields[i].flags, expected[i].flags);
    }
}

TEST(CursorColumns, OrderByLogicalsAndMovesAtBothEnds) {
    Cursor c("tmp", {{"id", 'C', 1, 0, false}, {"ok", 'L', 0, 0, false}});
    GO_ASSERT_OK(c.appendRow({text("a"), logicalValue(true)}));
    GO_ASSERT_OK(c.appendRow({text("b"), logicalValue(false)}));
    GO_ASSERT_OK(c.appendRow({text("c"), logicalValue(true)}));
    GO_ASSERT_OK(c.orderBy({"ok"}));
    // Collects the ids in the cursor's present order. It moves the cursor and leaves it past the
    // last row, so each later check has to position it again.
    auto walk = [&] {
        std::string out;
        for (c.goTop(); !c.eof(); c.skip()) out += *c.text("id");
        return out;
    };
    EXPECT_EQ(walk(), "bac");  // false first, equal rows as added
    // One unknown column is enough to refuse the whole order, even when the columns before it
    // exist.
    EXPECT_EQ(c.orderBy({"ok", "nosuch"}).code(), StatusCode::NotFound);
    c.goBottom();
    // The bottom follows the order and not the sequence of adding; in "bac" both happen to end
    // with "c".
    EXPECT_EQ(*c.text("id"), "c");
    // Two steps back from the third row of "bac" land exactly on the first, "b". Reaching the
    // first row does not set bof.
    c.skip(-2);
    EXPECT_EQ(*c.text("id"), "b");
    EXPECT_FALSE(c.bof());
    c.clear();
    EXPECT_EQ(c.rowCount(), 0u);
    // With no rows there is no last one to stand on, so the cursor ends up at eof and asking for
    // the current row is an error.
    c.goBottom();
    EXPECT_TRUE(c.eof());
    EXPECT_EQ(c.currentRow().status().code(), StatusCode::Invalid);
}

}  // namespace
}  // namespace go::xbase::test
