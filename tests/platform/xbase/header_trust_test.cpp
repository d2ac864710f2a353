// Headers are checked before they are trusted: the record count against the rows in the file,
// the memo file's next free block against its size, memo pointers and block types, the header
// length, the type byte. Each case damages the c03 fixture on disk (header 488 bytes, records
// of 37, NOTE at offset 33, memo blocks of 64 bytes after a 512-byte header).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "file_bytes.h"
#include "platform/xbase/append_mark.h"
#include "platform/xbase/table_check.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/files.h"
#include "tests/support/run_command.h"

namespace go::xbase::test {
namespace {

using namespace ::go::testing_support;

constexpr size_t kHeader = 488, kRecord = 37, kNote = 33;

class HeaderTrust : public EngineTest {
protected:
    std::string dbf() const { return dir.file("c03.dbf"); }
    std::string fpt() const { return dir.file("c03.fpt"); }
    CheckReport check() const { return checkTable(FileSystem::real(), dbf()); }
    // Appends one row with a memo through a fresh engine, as the next session would.
    Status appendWithMemo(const std::string& note) {
        Engine next{FileSystem::real(), EngineOptions{false}};
        Workspace ws(next);
        auto h = ws.use(dir.path(), "c03");
        if (!h) return h.status();
        GO_TRY((*h)->setBuffering(Buffering::Row));
        GO_TRY((*h)->appendBlank());
        GO_TRY((*h)->putText("indx", "0009"));
        GO_TRY((*h)->putText("note", note));
        return (*h)->write();
    }
    // Every memo of every row, or the first fault met.
    Result<std::vector<std::string>> allNotes() {
        Engine next{FileSystem::real(), EngineOptions{false}};
        auto t = next.open(dir.path(), "c03", Use::ReadOnly);
        if (!t) return t.status();
        std::vector<std::string> notes;
        for (uint32_t r = 1; r <= (*t)->recordCount(); ++r) {
            auto text = (*t)->memo(r, 5);
            if (!text) return text.status();
            notes.push_back(*text);
        }
        return notes;
    }
};

bool mentions(const std::vector<std::string>& lines, const std::string& what) {
    for (const auto& l : lines)
        if (l.find(what) != std::string::npos) return true;
    return false;
}

TEST_F(HeaderTrust, RowsPastTheCountAreKeptReportedAndTakenInOnlyByTheRepair) {
    // Given a count three short, as another program's crash would leave it
    std::string bytes = readFile(dbf());
    putLe32(bytes, 4, 1);
    writeFile(dbf(), bytes);

    // then check reports them, writes and pack refuse, and nothing is lost
    EXPECT_TRUE(mentions(check().faults, "3 rows lie past the header's record count of 1"));
    {
        auto t = engine.open(dir.path(), "c03");
        GO_ASSERT_OK(t);
        EXPECT_EQ((*t)->rowsPastCount(), 3u);
        auto refused = (*t)->commit({RowWrite{0, (*t)->blankRecord(), {}}});
        EXPECT_EQ(refused.status().code(), StatusCode::Corrupt);
        EXPECT_NE(refused.status().message().find("repair c03.dbf --rows"), std::string::npos);
    }
    EXPECT_EQ(engine.pack(dir.path(), "c03").code(), StatusCode::Corrupt);
    EXPECT_EQ(readFile(dbf()), bytes);

    // dump shows them as rows past the count and says so in its exit code
    const std::string tool = std::string(GO_DBF_TOOL);
    auto dumped = runCommand(tool + " dump " + dbf());
    EXPECT_EQ(dumped.exitCode, 1) << dumped.output;
    EXPECT_EQ(std::count(dumped.output.begin(), dumped.output.end(), '\n'), 5) << dumped.output;
    EXPECT_NE(dumped.output.find("\"_past_count\":true"), std::string::npos) << dumped.output;

    // and the repair takes them in, with every tag
    auto repaired = runCommand(tool + " repair " + dbf() + " --rows");
    EXPECT_EQ(repaired.exitCode, 0) << repaired.output;
    EXPECT_TRUE(check().clean());
    auto t = engine.open(dir.path(), "c03", Use::ReadOnly);
    GO_ASSERT_OK(t);
    EXPECT_EQ((*t)->recordCount(), 4u);
    EXPECT_EQ((*t)->orders()[0].entries().size(), 4u);
}

TEST_F(HeaderTrust, AnAppendOfOursCutShortIsRolledBackByTheNextWritableOpen) {
    // Given the last row written past a count of 3 under our mark, the count not yet raised
    std::string bytes = readFile(dbf());
    putLe32(bytes, 4, 3);
    bytes.replace(kAppendMarkOffset, kAppendMarkSize, appendMarkBytes(true, 3, 4));
    writeFile(dbf(), bytes);
    // (The index still holds the fourth row, which a real crash would not have written yet.)
    EXPECT_FALSE(mentions(check().faults, "rows lie past"));
    {
        auto reader = engine.open(dir.path(), "c03", Use::ReadOnly);
        GO_ASSERT_OK(reader);
        EXPECT_EQ((*reader)->recordCount(), 3u);
        EXPECT_EQ((*reader)->rowsPastCount(), 0u);
    }
    EXPECT_EQ(readFile(dbf()), bytes);  // a reader writes nothing

    // when the table is opened for writing, the row and the mark go
    GO_ASSERT_OK(engine.open(dir.path(), "c03"));
    const std::string after = readFile(dbf());
    EXPECT_EQ(after.size(), kHeader + 3 * kRecord + 1);
    EXPECT_EQ(after.back(), kEofMark);
    EXPECT_FALSE(readAppendMark(after).present);
    EXPECT_TRUE(check().clean());
}

TEST_F(HeaderTrust, AMemoHeaderIsCheckedAgainstTheFileBeforeAMemoIsAdded) {
    const std::string good = readFile(fpt());
    auto before = allNotes();
    GO_ASSERT_OK(before);
    struct Case {
        const char* what;
        uint32_t nextFree;
        bool appends;       // the next memo is stored
        const char* check;  // what check says ("" for clean)
    } cases[] = {
        {"lagging behind the memos", 8, true, ""},
        {"far past the end", 0x00100000, false, "lies past the end of the file"},
        {"at the largest number", 0xFFFFFFFF, false, "lies past the end of the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good;
        putBe32(bytes, 0, c.nextFree);
        writeFile(fpt(), bytes);
        const CheckReport r = check();
        if (*c.check == '\0')
            EXPECT_TRUE(r.clean() && mentions(r.notes, "lags behind"))
                << testing::PrintToString(r.faults);
        else
            EXPECT_TRUE(mentions(r.faults, c.check)) << testing::PrintToString(r.faults);
        const Status added = appendWithMemo("added memo");
        EXPECT_EQ(added.isOk(), c.appends) << added.message();
        auto notes = allNotes();
        GO_ASSERT_OK(notes);
        // The memos committed before are all still there, whatever the header said.
        for (size_t i = 0; i < before->size(); ++i) EXPECT_EQ((*notes)[i], (*before)[i]);
        if (c.appends) {
            EXPECT_EQ(notes->back(), "added memo");
        } else {
            EXPECT_EQ(readFile(fpt()), bytes);  // no gap written, nothing grown
        }
        writeFile(fpt(), good);
        writeFile(dbf(), readFile(dbf()).substr(0, kHeader + 4 * kRecord) + kEofMark);
        std::string dbfBytes = readFile(dbf());
        putLe32(dbfBytes, 4, 4);
        writeFile(dbf(), dbfBytes);
    }
}

TEST_F(HeaderTrust, DamagedHeadersAndMemoLinksAreFaults) {
    const std::string goodDbf = readFile(dbf());
    const std::string goodFpt = readFile(fpt());
    // Record 1's memo starts at block 8, the first after the memo header.
    const size_t pointer = kHeader + kNote;
    ASSERT_EQ(static_cast<uint8_t>(goodDbf[pointer]), 8);
    struct Case {
        const char* what;
        std::function<void(std::string& dbfBytes, std::string& fptBytes)> damage;
        const char* fault;
        bool opens;  // the table still opens (the fault is in a memo)
    } cases[] = {
        {"type byte 0x00", [](std::string& d, std::string&) { d[0] = '\0'; }, "type byte 0x00",
         false},
        {"type byte 0xFF", [](std::string& d, std::string&) { d[0] = '\xFF'; }, "type byte 0xFF",
         false},
        {"header length one more",
         [](std::string& d, std::string&) { d[8] = static_cast<char>((kHeader + 1) & 0xFF); },
         "does not match its 6 fields", false},
        {"header length one less",
         [](std::string& d, std::string&) { d[8] = static_cast<char>((kHeader - 1) & 0xFF); },
         "does not match its 6 fields", false},
        {"memo pointer into the memo header", [&](std::string& d, std::string&) { d[pointer] = 3; },
         "lies inside the memo file's header", true},
        {"unknown memo block type", [](std::string&, std::string& f) { putBe32(f, 8 * 64, 7); },
         "block type 7", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string d = goodDbf, f = goodFpt;
        c.damage(d, f);
        writeFile(dbf(), d);
        writeFile(fpt(), f);
        EXPECT_TRUE(mentions(check().faults, c.fault)) << testing::PrintToString(check().faults);
        Engine next;
        auto t = next.open(dir.path(), "c03", Use::ReadOnly);
        EXPECT_EQ(t.isOk(), c.opens);
        if (!t.isOk()) {
            EXPECT_NE(t.status().message().find(c.fault), std::string::npos)
                << t.status().message();
        } else {
            auto memo = (*t)->memo(1, 5);
            EXPECT_EQ(memo.status().code(), StatusCode::Corrupt);
        }
    }
    writeFile(dbf(), goodDbf);
    writeFile(fpt(), goodFpt);
}

TEST_F(HeaderTrust, TemporaryFilesOfAnInterruptedReplacementAreRemovedByTheNextWriter) {
    const char* ours[] = {"c03.cdx.tmp", "c03.dbf.new.tmp", "C03.FPT.TMP"};
    const char* others[] = {"c03x.dbf.tmp", "notes.tmp", "c03.txt.tmp"};
    for (const char* n : ours) writeFile(dir.file(n), "left");
    for (const char* n : others) writeFile(dir.file(n), "kept");
    Engine next;
    GO_ASSERT_OK(next.open(dir.path(), "c03", Use::ReadOnly));
    for (const char* n : ours) EXPECT_TRUE(std::filesystem::exists(dir.file(n))) << n;
    GO_ASSERT_OK(next.open(dir.path(), "c03"));
    for (const char* n : ours) EXPECT_FALSE(std::filesystem::exists(dir.file(n))) << n;
    for (const char* n : others) EXPECT_TRUE(std::filesystem::exists(dir.file(n))) << n;
}

TEST_F(HeaderTrust, ATableWhoseIndexIsLostOpensAgainOnceDetached) {
    std::filesystem::remove(dir.file("c03.cdx"));
    Engine next;
    EXPECT_EQ(next.open(dir.path(), "c03").status().code(), StatusCode::NotFound);
    const std::string tool = std::string(GO_DBF_TOOL) + " repair " + dir.file("c03.dbf");
    struct Case {
        const char* how;
        int exitCode;
        const char* says;
    } cases[] = {
        {" --index", 3, "index file c03.cdx is missing"},
        {"", 2, "repair needs"},
        {" --detach", 0, "repaired (detach)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const auto r = runCommand(tool + c.how);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    auto t = next.open(dir.path(), "c03");
    GO_ASSERT_OK(t);
    EXPECT_TRUE((*t)->orders().empty());
    EXPECT_EQ((*t)->recordCount(), 4u);
    EXPECT_TRUE(check().clean());
}

}  // namespace
}  // namespace go::xbase::test
