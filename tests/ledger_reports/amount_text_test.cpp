/*
 * Checks the amount formatters transdr and transdr1 and the row function tcdate, first by direct
 * calls and then through the registry that reports look them up in. Texts are written here in
 * UTF-8, turned into Big5 on the way in, and the results are compared as Big5 bytes. The tcdate
 * tests walk a small in-memory change log, because that function reads the row source at its
 * current row and must leave the position as it found it.
 */
#include "ledger_reports/amount_text.h"

#include <gtest/gtest.h>

#include "platform/report_writer/memory_row_source.h"
#include "tests/support/big5.h"

namespace go::ledger_reports {
namespace {

using report::Column;
using report::ColumnType;
using report::MemoryRowSource;
using report::Value;

using testing_support::big5;

struct AmountCase {
    // "transdr" picks that function; any other text runs transdr1.
    const char* function;
    const char* input;     // UTF-8, passed as Big5
    const char* expected;  // UTF-8
};

TEST(AmountText, EdgeCases) {
    const AmountCase cases[] = {
        {"transdr", "1234567", "1,234,567"},
        {"transdr", "-1234", "-1,234"},
        {"transdr", "999", "999"},
        {"transdr", "1000", "1,000"},
        {"transdr", "0", "0"},
        {"transdr", "", ""},
        {"transdr", "-999", "-999"},
        {"transdr1", "1234567", "１,２３４,５６７"},
        {"transdr1", "123456", "１２３,４５６"},
        {"transdr1", "-1234", "-１,２３４"},
        {"transdr1", "5", "５"},
        {"transdr1", "12a4", "１,２０４"},
        {"transdr1", "x", "０"},
        {"transdr1", "", ""},
        // A Chinese character is one character: one ０, and one place in its group of three.
        {"transdr1", "1王3", "１０３"},
        {"transdr1", "-12王45", "-１２,０４５"},
        // Only a value below zero has a sign; "-0" is zero, and its "-" is a character like any.
        {"transdr", "-0", "-0"},
        {"transdr1", "-0", "００"},
        {"transdr1", "-007", "-００７"},
    };
    // The failure message prints the UTF-8 input of the table, not the converted bytes, so it
    // stays readable.
    for (const auto& c : cases) {
        const std::string input = big5(c.input);
        const std::string got =
            std::string(c.function) == "transdr" ? transdr(input) : transdr1(input);
        EXPECT_EQ(got, big5(c.expected)) << c.function << "(" << c.input << ")";
    }
    // Separators and the sign stay single-byte: d digits make 2d bytes plus one per separator.
    EXPECT_EQ(transdr1("-1234567").size(), 1u + 2 * 7 + 2);
}

// Seven digits pass through every size of leading group, one to three, and reach the second
// separator: 7, 76, 765, then 7,654 up to 7,654,321. The sign must not count as a place, so -765
// gets no separator.
TEST(AmountText, OneToSevenDigitsWithAndWithoutSign) {
    const struct {
        const char* digits;
        const char* grouped;
        const char* fullWidth;  // UTF-8
    } cases[] = {
        {"7", "7", "７"},
        {"76", "76", "７６"},
        {"765", "765", "７６５"},
        {"7654", "7,654", "７,６５４"},
        {"76543", "76,543", "７６,５４３"},
        {"765432", "765,432", "７６５,４３２"},
        {"7654321", "7,654,321", "７,６５４,３２１"},
    };
    for (const auto& c : cases) {
        for (const std::string sign : {"", "-"}) {
            const std::string number = sign + c.digits;
            EXPECT_EQ(transdr(number), sign + c.grouped) << number;
            // The sign is added outside big5 because it stays a single-byte "-" before the
            // full-width digits.
            EXPECT_EQ(transdr1(number), sign + big5(c.fullWidth)) << number;
        }
    }
}

// Four dates of one member, all different, so a date returned by tcdate tells which row it was
// read from.
MemoryRowSource changeLog() {
    std::vector<std::vector<Value>> rows;
    for (const char* d : {"100/01/05", "100/02/10", "100/03/15", "100/04/20"})
        rows.push_back({Value::text("0001"), Value::text(d)});
    return MemoryRowSource({{"indx", ColumnType::Text, 4}, {"cdate", ColumnType::Text, 9}},
                           std::move(rows));
}

TEST(AmountText, TcdateGivesThePrecedingRowAndStaysOnTheRow) {
    MemoryRowSource rows = changeLog();
    ASSERT_TRUE(rows.first().isOk());
    auto first = tcdate(rows);
    ASSERT_TRUE(first.isOk());
    EXPECT_EQ(*first, "100/01/05");  // its own date on the first row
    EXPECT_EQ(rows.position(), 0u);

    // Two steps from row 0 lead to position 2, whose preceding row holds 100/02/10.
    ASSERT_TRUE(rows.next().isOk());
    ASSERT_TRUE(rows.next().isOk());
    auto third = tcdate(rows);
    ASSERT_TRUE(third.isOk());
    EXPECT_EQ(*third, "100/02/10");
    EXPECT_EQ(rows.position(), 2u);
    // Had tcdate stepped back without returning, this would arrive at the third row instead of the
    // fourth.
    ASSERT_TRUE(rows.next().isOk());
    EXPECT_EQ(rows.value(1)->asText(), "100/04/20");  // the fourth row comes next
}

TEST(AmountText, TcdateNeedsACdateColumn) {
    MemoryRowSource rows({{"indx", ColumnType::Text, 4}}, {{Value::text("0001")}});
    ASSERT_TRUE(rows.first().isOk());
    // Without the column the call fails with a status; it does not return an empty date.
    EXPECT_EQ(tcdate(rows).status().code(), StatusCode::NotFound);
}

TEST(AmountText, RegisteredFunctionsTakeTextOrNumbers) {
    report::FunctionRegistry functions;
    registerAmountText(functions);
    MemoryRowSource rows = changeLog();
    // The row source travels in the context, which is how a function without arguments, such as
    // tcdate, can reach the current row.
    report::CallContext ctx{1, &rows};
    const Value args[] = {Value::number(-1234567)};
    // Found under capitals, while the lookups below use small letters. The argument is a number,
    // not text, and has to come out grouped just the same.
    auto r = functions.find("TRANSDR")->call(ctx, args);
    ASSERT_TRUE(r.isOk());
    EXPECT_EQ(r->asText(), "-1,234,567");
    ASSERT_NE(functions.find("transdr1"), nullptr);
    ASSERT_NE(functions.find("tcdate"), nullptr);
    EXPECT_EQ(functions.find("tcdate")->maxArgs, 0u);
}

}  // namespace
}  // namespace go::ledger_reports
