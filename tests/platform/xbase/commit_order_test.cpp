// The order of a commit's writes and syncs, call by call, as the file system sees them: new memo
// blocks, then the memo header that makes them reachable; the records, the append mark and, after
// appended rows, the end mark; the record count and date, and the mark cleared; then the index
// through a temporary file and a rename.
// Each step is synced before the next, so a crash leaves the old state or the new one. Then what a
// commit that changes only a key field leaves in the index file on disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <functional>

#include "tests/support/engine_fixture.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/files.h"
#include "tests/support/hex.h"
#include "tests/support/independent_reader.h"

namespace go::xbase::test {
namespace {

using namespace ::go::testing_support;

using CommitOrder = EngineTest;

uint32_t le(const std::string& bytes, size_t at, int width) {
    uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// The logged calls with the writes of memo blocks (whose offsets and padding are the memo
// file's own business) named by what they are, and a run of them counted as one step.
std::vector<std::string> steps(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& call : log) {
        std::string step = call;
        if (call.rfind("write c03.fpt ", 0) == 0)
            step = call.rfind("write c03.fpt 0+", 0) == 0 ? "write c03.fpt header"
                                                          : "write c03.fpt blocks";
        if (step == "write c03.fpt blocks" && !out.empty() && out.back() == step) continue;
        out.push_back(step);
    }
    return out;
}

TEST_F(CommitOrder, EachStepIsWrittenAndSyncedBeforeTheNext) {
    const std::string dbf = readFile(dir.file("c03.dbf"));
    ASSERT_GT(dbf.size(), 12u);
    const uint32_t headerLength = le(dbf, 8, 2), recordLength = le(dbf, 10, 2);
    const uint32_t count = le(dbf, 4, 4);
    ASSERT_EQ(count, memberRows().size());
    auto record = [&](uint32_t recno, uint32_t rows) {
        return "write c03.dbf " + std::to_string(headerLength + (recno - 1) * recordLength) + "+" +
               std::to_string(rows * recordLength);
    };
    const std::string tail = "write c03.dbf " +
                             std::to_string(headerLength + count * recordLength) + "+" +
                             std::to_string(recordLength + 1);  // the new row and 0x1A
    // The append mark in the header's reserved bytes: set before the rows past the count, cleared
    // after the count.
    const std::string kMark = "write c03.dbf 16+12";
    // The commit number (header bytes 12-13) goes with the rows, before their sync.
    const std::string kNumber = "write c03.dbf 12+2";
    // Last, once the index's pages are durable, its stamp of the table it now holds, not synced.
    const std::string kStamp = "stamp c03.cdx";
    // The changed pages of the index in place after the rows, without a journal: until the
    // stamp names the rows, an open takes the orders from the rows.
    const std::vector<std::string> index = {"write c03.cdx pages", "sync c03.cdx"};
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Rows changed in place: a durable journal of their old bytes first (made at the table's
    // first such commit), blanked durably once the commit is.
    const std::vector<std::string> journal = {"create c03.dbf.jnl", "write c03.dbf.jnl",
                                              "sync c03.dbf.jnl", "sync folder"};
    const std::vector<std::string> journalCleared = {"write c03.dbf.jnl", "sync c03.dbf.jnl"};
    struct Case {
        const char* what;
        std::function<void(Handle&)> edit;
        std::vector<std::string> expected;
    } cases[] = {
        {"a field no tag holds, in place",
         [](Handle& h) {
             ASSERT_TRUE(h.gotoRecno(2).isOk());
             ASSERT_TRUE(h.putNumber("fee", 700).isOk());
         },
         with(with(with(journal, {record(2, 1), kNumber, "sync c03.dbf"}), journalCleared),
              {kStamp})},
        {"a key field, in place",
         [](Handle& h) {
             ASSERT_TRUE(h.gotoRecno(2).isOk());
             ASSERT_TRUE(h.putText("indx", "0009").isOk());
         },
         with(with(with(with(journal, {record(2, 1), kNumber, "sync c03.dbf"}), journalCleared),
                   index),
              {kStamp})},
        {"a memo changed and a row with a memo appended",
         [](Handle& h) {
             ASSERT_TRUE(h.gotoRecno(2).isOk());
             ASSERT_TRUE(h.putText("note", "a new memo").isOk());
             ASSERT_TRUE(h.appendBlank().isOk());
             ASSERT_TRUE(h.putText("indx", "0009").isOk());
             ASSERT_TRUE(h.putText("note", std::string(500, 'm')).isOk());
         },
         with(with(with({"write c03.fpt blocks", "sync c03.fpt", "write c03.fpt header",
                         "sync c03.fpt"},
                        journal),
                   with({record(2, 1), kMark, "sync c03.dbf", tail, kNumber, "sync c03.dbf",
                         "write c03.dbf 1+7", "sync c03.dbf"},
                        journalCleared)),
              with(with({kMark}, index), {kStamp}))},
    };
    const std::string fpt = readFile(dir.file("c03.fpt"));
    const std::string cdx = readFile(dir.file("c03.cdx"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFile(dir.file("c03.dbf"), dbf));
        ASSERT_TRUE(writeFile(dir.file("c03.fpt"), fpt));
        ASSERT_TRUE(writeFile(dir.file("c03.cdx"), cdx));
        FaultFileSystem fs;
        Engine synced(fs, EngineOptions{true});
        Workspace ws(synced);
        auto h = ws.use(dir.path(), "c03");
        ASSERT_TRUE(h.isOk()) << h.status().message();
        ASSERT_TRUE((*h)->setBuffering(Buffering::Table).isOk());
        ASSERT_NO_FATAL_FAILURE(c.edit(**h));
        fs.clearLog();
        const Status s = (*h)->writeAll();
        ASSERT_TRUE(s.isOk()) << s.message();
        std::vector<std::string> got = steps(fs.log());
        // The journal's length and the pages written are whatever the tags need.
        for (std::string& step : got) {
            if (step.rfind("write c03.cdx.jnl ", 0) == 0) step = "write c03.cdx.jnl";
            if (step.rfind("write c03.dbf.jnl ", 0) == 0) step = "write c03.dbf.jnl";
            if (step == "write c03.cdx 32+40")
                step = "stamp c03.cdx";
            else if (step.rfind("write c03.cdx ", 0) == 0)
                step = "write c03.cdx pages";
        }
        got.erase(std::unique(got.begin(), got.end(),
                              [](const std::string& a, const std::string& b) {
                                  return a == b && a == "write c03.cdx pages";
                              }),
                  got.end());
        EXPECT_EQ(got, c.expected);
        // The next commit writes its journal over the blank one: no file is made and no
        // folder synced. Closing the table removes the journal.
        ASSERT_TRUE((*h)->gotoRecno(1).isOk());
        ASSERT_TRUE((*h)->putNumber("fee", 800).isOk());
        fs.clearLog();
        ASSERT_TRUE((*h)->writeAll().isOk());
        got = steps(fs.log());
        EXPECT_EQ(got.front().rfind("write c03.dbf.jnl ", 0), 0u) << got.front();
        EXPECT_EQ(std::count(got.begin(), got.end(), "sync folder"), 0);
        fs.clearLog();
        ws.closeAll();
        got = steps(fs.log());
        EXPECT_NE(std::find(got.begin(), got.end(), "remove c03.dbf.jnl"), got.end());
        EXPECT_FALSE(std::filesystem::exists(dir.file("c03.dbf.jnl")));
    }
}

// Only the member number of one row changes. The index file on disk is read by the Perl XBase
// reader, not by an engine, which would find a stale index on opening and rebuild it.
TEST_F(CommitOrder, AKeyOnlyChangeReachesTheIndexFileOnDisk) {
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "c03");
        ASSERT_TRUE(h.gotoRecno(2).isOk());  // 0001 smith, not paid
        ASSERT_TRUE(h.putText("indx", "0007").isOk());
        ASSERT_TRUE(h.write().isOk());
    }
    using Keys = std::vector<std::pair<std::string, uint32_t>>;
    auto onDisk = [&](const std::string& tag) {
        Keys keys;
        const CommandResult r =
            perlXbaseDump("--encoding=raw --cdx " + quoted(dir.file("c03.cdx")) + " --tag " + tag +
                          " " + quoted(dir.file("c03.dbf")));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        for (const auto& j : jsonLines(r.output))
            if (!j.is_discarded() && j["kind"] == "key")
                keys.emplace_back(j["key_hex"], j["recno"]);
        return keys;
    };
    EXPECT_EQ(onDisk("INDX"), (Keys{{hexDigits("0002"), 3},
                                    {hexDigits("0003"), 1},
                                    {hexDigits("0005"), 4},
                                    {hexDigits("0007"), 2}}));
    // The FOR tag holds the paid members only; row 2 is not one of them.
    EXPECT_EQ(onDisk("PAIDNO"),
              (Keys{{hexDigits("0002"), 3}, {hexDigits("0003"), 1}, {hexDigits("0005"), 4}}));
    EXPECT_EQ(onDisk("NAME").size(), 4u);
}

}  // namespace
}  // namespace go::xbase::test
