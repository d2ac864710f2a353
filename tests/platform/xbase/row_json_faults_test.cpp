// Rows as the table tool's dump gives them when their bytes are not what they should be: digits
// that do not read, text that does not decode, a type of another program, a memo that cannot be
// read; each is null or hex beside the name, never a wrong value.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "disk_fault_test.h"
#include "file_bytes.h"
#include "platform/xbase/dbf_format.h"
#include "platform/xbase/row_json.h"

namespace go::xbase::test {
namespace {

using namespace ::go::testing_support;
using Json = nlohmann::json;

// A read-only table "types" of every stored type written byte for byte; ODD is stored with the
// type letter Q of no known writer, and the code-page mark is `codePage`. A3C0 is a code with
// no character.
Result<std::shared_ptr<Table>> typesTable(Engine& engine, const std::string& dir,
                                          uint8_t codePage) {
    // A record is 49 bytes: the deletion mark and 4+5+1+8+4+8+8+8+2 for the fields. The bytes
    // added below must keep exactly these widths and this order, or every later field is read from
    // the wrong place.
    auto h = layoutDbfHeader(kTypeNewer, kCodePageBig5,
                             {{"NAME", 'C', 4, 0, 0},
                              {"FEE", 'N', 5, 0, 0},
                              {"PAID", 'L', 1, 0, 0},
                              {"BORN", 'D', 8, 0, 0},
                              {"CNT", 'I', 4, 0, 0},
                              {"SIZE", 'B', 8, 0, 0},
                              {"AMT", 'Y', 8, 0, 0},
                              {"STAMP", 'T', 8, 0, 0},
                              {"ODD", 'C', 2, 0, 0}},
                             false);
    if (!h) return h.status();
    // Must equal the number of records appended below.
    h->recordCount = 2;
    std::string bytes = buildDbfHeader(*h);
    // ODD is laid out as C and its type letter changed afterwards: the main header takes 32 bytes,
    // each of the eight descriptors before ODD another 32, and the letter is at byte 11 of a
    // descriptor.
    bytes[32 + 8 * 32 + 11] = 'Q';
    bytes[29] = static_cast<char>(codePage);
    // Amounts are stored as ten-thousandths, so 123456 reads as 12.3456. The fee ends in a letter,
    // the logical is a question mark, and the date and the time stamp are empty.
    bytes += std::string(" \xA4\xFD  ") + "  12x" + "?" + "        " + bytesOf<int32_t>(7) +
             bytesOf(2.5) + bytesOf<int64_t>(123456) + std::string(8, '\0') + "ab";
    // The literal is split after C0 because the letters a and b are hex digits and would be taken
    // into the escape. The stamp is a Julian day and milliseconds since midnight: 2451545 is 1
    // January 2000, and 45296000 is 12:34:56.
    bytes += std::string(
                 "*\xA3\xC0"
                 "ab") +
             "    5" + "T" + "20240101" + bytesOf<int32_t>(-1) + bytesOf(0.0) +
             bytesOf<int64_t>(0) + bytesOf<int32_t>(2451545) + bytesOf<int32_t>(45296000) + "  ";
    bytes += kEofMark;
    if (!writeFile(dir + "/types.dbf", bytes)) return ioError("cannot write types.dbf");
    return engine.open(dir, "types", Use::ReadOnly);
}

TEST(RowJsonFaults, BytesThatDoNotReadAreNullOrHexBesideTheName) {
    TempDir dir;
    Engine engine{FileSystem::real(), EngineOptions{false}};
    auto t = typesTable(engine, dir.path(), kCodePageBig5);
    GO_ASSERT_OK(t);
    // The flag is for content that could not be read from disk; bytes that were read but make no
    // sense must leave it false.
    bool unread = false;
    const Json first = Json::parse(tableRowJson(**t, 1, &unread));
    EXPECT_FALSE(unread);
    // The whole object is compared, so an extra key fails too: blank or unknown values are a plain
    // null, only the malformed number has its hex beside it, and ODD has hex but no key of its own
    // name.
    const Json expectedFirst = {
        {"_recno", 1},
        {"_deleted", false},
        {"name", "王  "},
        {"fee", nullptr},
        {"fee@hex", "2020313278"},
        {"paid", nullptr},
        {"born", nullptr},
        {"cnt", 7},
        {"size", 2.5},
        {"amt", 12.3456},
        {"stamp", nullptr},
        {"odd@hex", "6162"},
    };
    EXPECT_EQ(first, expectedFirst) << first.dump();
    const Json second = Json::parse(tableRowJson(**t, 2));
    // The name is taken from the row itself, so this comparison leaves its value open and checks
    // the hex, which covers the whole field and not just the bad code.
    const Json expectedSecond = {
        {"_recno", 2}, {"_deleted", true}, {"name", second["name"]},    {"name@hex", "a3c06162"},
        {"fee", 5},    {"paid", true},     {"born", "20240101"},        {"cnt", -1},
        {"size", 0.0}, {"amt", 0.0},       {"stamp", "20000101123456"}, {"odd@hex", "2020"},
    };
    EXPECT_EQ(second, expectedSecond) << second.dump();
}

TEST(RowJsonFaults, TextUnderAnotherCodePageIsHexUnlessItIsPlainAscii) {
    TempDir dir;
    Engine engine{FileSystem::real(), EngineOptions{false}};
    // The bytes are the same as before, only the mark differs: A4FD, which gave a character under
    // Big5, must now come out as null with its hex.
    auto t = typesTable(engine, dir.path(), 0x03);
    GO_ASSERT_OK(t);
    const Json first = Json::parse(tableRowJson(**t, 1));
    EXPECT_EQ(first["name"], nullptr);
    EXPECT_EQ(first["name@hex"], "a4fd2020");
    const Json second = Json::parse(tableRowJson(**t, 2));
    EXPECT_EQ(second["name"], nullptr);
    EXPECT_EQ(second["name@hex"], "a3c06162");
}

using RowJsonMemo = DiskFaultTest;

TEST_F(RowJsonMemo, AMemoThatCannotBeReadIsNullWithItsErrorBeside) {
    auto t = faulty.open(dir.path(), "c03", Use::ReadOnly);
    GO_ASSERT_OK(t);
    // Armed only after the open, so that the table opens cleanly and the first memo read fails.
    // The suffix leaves the .dbf alone, which is why indx still has its value below.
    fs.arm(".fpt", Fault::FailRead);
    bool unread = false;
    const Json row = Json::parse(tableRowJson(**t, 1, &unread));
    fs.disarm();
    EXPECT_TRUE(unread);
    EXPECT_EQ(row["note"], nullptr);
    ASSERT_TRUE(row["note@error"].is_string());
    EXPECT_NE(row["note@error"].get<std::string>().find("c03.fpt"), std::string::npos) << row;
    EXPECT_EQ(row["indx"], "0003");
    // Cleared so that the check below speaks of the second read alone. The same open table must
    // give the memo now, so the failure may not stick.
    unread = false;
    EXPECT_EQ(Json::parse(tableRowJson(**t, 1, &unread))["note"], "first line\r\nsecond");
    EXPECT_FALSE(unread);
}

TEST(RowJsonCursor, EachKindOfCellAndNull) {
    Cursor c("tmp", {{"Name", 'C', 4, 0, false},
                     {"fee", 'N', 7, 2, true},
                     {"ok", 'L', 0, 0, false},
                     {"born", 'D', 0, 0, false}});
    // Cells hold Big5 bytes while the JSON is UTF-8. The two bytes are padded to the column's
    // width of 4, hence two blanks after the character.
    GO_ASSERT_OK(c.appendRow({expr::textValue("\xA4\xFD"), expr::numberValue(1.5),
                              expr::logicalValue(true), expr::dateValue("20240229")}));
    // Both the empty cell and the blank date become null. Cursor rows are numbered from 0, table
    // rows from 1.
    GO_ASSERT_OK(c.appendRow(
        {expr::textValue("x"), Cell(), expr::logicalValue(false), expr::dateValue("")}));
    EXPECT_EQ(Json::parse(cursorRowJson(c, 0)),
              (Json{{"name", "王  "}, {"fee", 1.5}, {"ok", true}, {"born", "20240229"}}));
    EXPECT_EQ(Json::parse(cursorRowJson(c, 1)),
              (Json{{"name", "x   "}, {"fee", nullptr}, {"ok", false}, {"born", nullptr}}));
}

}  // namespace
}  // namespace go::xbase::test
