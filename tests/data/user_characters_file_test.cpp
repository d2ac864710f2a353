/*
 * Feeds user-character text to the parser and a folder to the reader, then checks the table of
 * codes and the list of faults that come back. The parser test works on a string alone, while the
 * reader test uses a temporary folder, first empty and then holding one file. A bad line does not
 * stop the parse: it becomes a fault, and the good lines around it still reach the table.
 */
#include "data/user_characters_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/status_assert.h"
#include "tests/support/temp_dir.h"

using namespace go;
using namespace go::data;

namespace {

TEST(UserCharactersFile, TakesGoodLinesAndNamesTheOthers) {
    const UserCharactersFile f = parseUserCharacters(
        "\xEF\xBB\xBF# 本會造字\n"
        "堃 FA40\r\n"
        "\n"
        "喆\t0x8e40\n"
        "峯 A440\n"      // 3: a standard code
        "一 FA41\n"      // 4: 一 has a code of its own
        "犇\n"           // 5: no code
        "国 FA40\n"      // 6: the code is taken
        "犇 C6A1 x\n");  // 7: something after the code
    EXPECT_EQ(f.table.codeOf(U'堃'), uint16_t{0xFA40});
    EXPECT_EQ(f.table.codeOf(U'喆'), uint16_t{0x8E40});
    EXPECT_EQ(f.table.size(), 2u);
    ASSERT_EQ(f.faults.size(), 5u);
    const char* lines[] = {"第 5 行", "第 6 行", "第 7 行", "第 8 行", "第 9 行"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NE(f.faults[i].find(lines[i]), std::string::npos) << f.faults[i];
    EXPECT_NE(f.faults[0].find("造字區"), std::string::npos) << f.faults[0];
}

TEST(UserCharactersFile, AMissingFileIsAnEmptyTableAndTheNameIgnoresCase) {
    testing_support::TempDir dir;
    Result<UserCharactersFile> none = readUserCharacters(FileSystem::real(), dir.path());
    GO_ASSERT_OK(none);
    EXPECT_TRUE(none->table.empty());
    std::ofstream(dir.file("USERCHARS.TXT")) << "堃 FA40\n";
    Result<UserCharactersFile> one = readUserCharacters(FileSystem::real(), dir.path());
    GO_ASSERT_OK(one);
    EXPECT_EQ(one->table.codeOf(U'堃'), uint16_t{0xFA40});
    EXPECT_TRUE(one->faults.empty());
}

}  // namespace
