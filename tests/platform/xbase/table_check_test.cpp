/*
 * Damages a small fixture table byte by byte and checks that each kind of damage is reported,
 * first by calling checkTable directly and then by running the command-line tool as a separate
 * process. The damage is placed by fixed offsets, so these tests depend on the fixture's exact
 * header and record lengths. The tool's tests judge it by its exit code and printed text, and its
 * dump by the JSON lines it gives. Changes made through the engine are finished before the tool
 * opens the same file.
 */
#include "platform/xbase/table_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "tests/support/engine_fixture.h"
#include "tests/support/files.h"
#include "tests/support/json_lines.h"
#include "tests/support/run_command.h"

namespace go::xbase::test {
namespace {

using namespace ::go::testing_support;

using TableCheck = EngineTest;

// Offset of a field of record `recno` in the c03 fixture (header 488 bytes, records of 37).
size_t at(uint32_t recno, size_t fieldOffset) {
    // Records count from 1 and offset 0 is the deletion mark, so at(3, 1) is 488 + 74 + 1 = 563,
    // the first byte of record 3's first field.
    return 488 + (recno - 1) * 37 + fieldOffset;
}

TEST_F(TableCheck, ReportsEachFaultOnALineOfItsOwn) {
    const std::string good = readFile(dir.file("c03.dbf"));
    // The header length is stored low byte first at bytes 8 and 9. If the fixture changes, this
    // stops the test before at() damages the wrong bytes.
    ASSERT_EQ(static_cast<uint8_t>(good[8]) | (static_cast<uint8_t>(good[9]) << 8), 488);
    EXPECT_TRUE(checkTable(FileSystem::real(), dir.file("c03.dbf")).clean());
    // The memo reference is the record's last four bytes, low byte first, so 7F in the third makes
    // it at least 8323072. Changing key 0002 to 9002 moves record 3 to the end of the order,
    // leaving record 1 as the second entry. The 20 added bytes are less than a record of 37 and
    // are not counted by the header, so they are only noted.
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* fault;  // empty: clean, with a note
    } cases[] = {
        {"deletion mark", [](std::string& b) { b[at(2, 0)] = 'X'; },
         "record 2: deletion mark 0x58"},
        {"memo past the end", [](std::string& b) { b[at(1, 33) + 2] = 0x7F; },
         "record 1 field NOTE"},
        {"row changed behind the index", [](std::string& b) { b[at(3, 1)] = '9'; },
         "tag INDX: entry 2 is record 3 key \"0002\" but the rows give record 1 key \"0003\""},
        {"truncated", [](std::string& b) { b.resize(b.size() - 50); }, "truncated"},
        {"append cut short", [](std::string& b) { b += std::string(20, ' '); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good;
        c.damage(bytes);
        writeFile(dir.file("c03.dbf"), bytes);
        const CheckReport r = checkTable(FileSystem::real(), dir.file("c03.dbf"));
        if (*c.fault == '\0') {
            EXPECT_TRUE(r.clean());
            EXPECT_EQ(r.notes.size(), 1u);
        } else {
            // Only the first fault is compared, since one damaged byte can cause several.
            ASSERT_FALSE(r.faults.empty());
            EXPECT_NE(r.faults[0].find(c.fault), std::string::npos) << r.faults[0];
        }
    }
    writeFile(dir.file("c03.dbf"), good);
}

const std::string kTool = GO_DBF_TOOL;

TEST_F(TableCheck, TheToolsCommandsAndExitCodes) {
    // Exit code 2 is a wrong command line, 3 a table or tag that is not found. A table may be
    // named in another case and without its extension. The two commands that rewrite the table
    // come last.
    struct Case {
        std::string args;
        int exitCode;
        const char* says;
    } cases[] = {
        {"", 2, "usage"},
        {"frobnicate " + dir.file("c03.dbf"), 2, "unknown command"},
        {"check " + dir.file("nosuch.dbf"), 3, "not found"},
        {"dump " + dir.file("c03.dbf") + " --tag nosuch", 3, "no tag"},
        {"check " + dir.file("C03"), 0, "c03.dbf: ok"},
        {"info " + dir.file("c03.dbf"), 0, "UPPER(name)"},
        {"reindex " + dir.file("c03.dbf"), 0, "reindexed"},
        {"pack " + dir.file("c03.dbf"), 0, "packed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        auto r = runCommand(kTool + " " + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    // Read afresh because reindex and pack have run. The fixture has no deleted records for pack
    // to drop, so at() still finds the same rows.
    std::string bytes = readFile(dir.file("c03.dbf"));
    bytes[at(2, 0)] = 'X';
    bytes[at(3, 1)] = '9';
    writeFile(dir.file("c03.dbf"), bytes);
    auto r = runCommand(kTool + " check " + dir.file("c03.dbf"));
    EXPECT_EQ(r.exitCode, 1);
    // The mark, and each of the two tags that hold the changed row.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 3) << r.output;
}

TEST_F(TableCheck, DumpGivesJsonLinesWithHexBesideWhatDoesNotDecode) {
    {
        // The block ends the workspace before the tool, another process, opens the table.
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "c03");
        ASSERT_TRUE(h.gotoRecno(2).isOk());
        ASSERT_TRUE(h.putText("name", "\xA3\xC0x").isOk());  // a code with no character
        ASSERT_TRUE(h.gotoRecno(4).isOk());
        ASSERT_TRUE(h.markDeleted().isOk());
    }
    for (bool all : {false, true}) {
        auto r = runCommand(kTool + " dump " + dir.file("c03.dbf") + " --tag indx" +
                            (all ? " --all" : ""));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::vector<nlohmann::json> rows = jsonLines(r.output);
        // Record 4 is marked deleted and has the highest key, so it appears only with --all, and
        // then last.
        ASSERT_EQ(rows.size(), all ? 4u : 3u);
        EXPECT_EQ(rows[0]["indx"], "0001");  // tag order
        // Three bytes were stored in a field of 12, so nine blanks follow in the hex.
        EXPECT_EQ(rows[0]["name@hex"], "a3c078202020202020202020");
        EXPECT_EQ(rows[2]["name"], "王小明      ");
        EXPECT_FALSE(rows[2].contains("name@hex"));
        EXPECT_EQ(rows[2]["note"], "first line\r\nsecond");
        EXPECT_EQ(rows[1]["born"], nullptr);  // a blank date
        if (all) {
            EXPECT_EQ(rows[3]["_deleted"], true);
        }
    }
}

}  // namespace
}  // namespace go::xbase::test
