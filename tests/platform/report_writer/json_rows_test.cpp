/*
 * Reads a small file of one JSON object per line into typed rows, then checks that a value of
 * another type is refused with the path, line and column.
 */
#include "platform/report_writer/json_rows.h"

#include <gtest/gtest.h>

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace go::report {
namespace {

TEST(JsonRows, ReadsCellsAndRefusesAWrongType) {
    using testing_support::writeFile;
    const testing_support::TempDir dir;
    const std::string path = dir.file("rows.jsonl");
    // The empty line must not count as a row, and the second object leaves out "ok".
    ASSERT_TRUE(writeFile(path,
                          "{\"indx\": \"0001\", \"name\": \"王\", \"in1\": 5, \"ok\": true}\n\n"
                          "{\"indx\": \"0002\", \"name\": null, \"in1\": 7}\n"));
    auto rows = readJsonRows(FileSystem::real(), path);
    ASSERT_TRUE(rows.isOk()) << rows.status().message();
    ASSERT_EQ(rows->rowCount(), 2u);
    EXPECT_EQ(rows->columns()[2].type, ColumnType::Number);
    EXPECT_EQ(rows->columns()[3].type, ColumnType::Logical);
    EXPECT_EQ(rows->at(0, 1).asText(), "\xA4\xFD");  // Big5 of 王
    EXPECT_TRUE(rows->at(1, 1).isNull());
    EXPECT_DOUBLE_EQ(rows->at(1, 2).asNumber(), 7);

    ASSERT_TRUE(writeFile(path, "{\"in1\": 5}\n{\"in1\": \"x\"}\n"));
    auto bad = readJsonRows(FileSystem::real(), path);
    ASSERT_FALSE(bad.isOk());
    EXPECT_EQ(bad.status().message(), path + ": line 2: in1: not of the column's type");
}

}  // namespace
}  // namespace go::report
