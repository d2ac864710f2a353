// What the engine's whole-table operations refuse, and the table check over files that cannot be
// read or trusted; and the older variants, whose memo pointers are digits and whose memo file may
// be a .dbt, packed and copied with their memos.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "disk_fault_test.h"
#include "file_bytes.h"
#include "platform/xbase/table_check.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/files.h"

namespace go::xbase::test {
namespace {

using namespace ::go::testing_support;
using Fault = DiskFaultFileSystem::Fault;

using EngineRefusals = DiskFaultTest;

TEST_F(EngineRefusals, OperationsOnAMissingOrOpenTableAreRefusedNamingIt) {
    // The snapshot holds names as well as bytes, so the comparison at the end also catches a bad.*
    // file left behind by a refused create, not only a change to c03.
    const auto before = snapshot(dir.path());
    {
        // Open read only, as a report would hold it.
        auto readOnly = engine.open(dir.path(), "c03", Use::ReadOnly);
        // The opened result has to live until the end of the block: the Locked answers below
        // depend on c03 being held by this same engine.
        GO_ASSERT_OK(readOnly);
        // Each status is computed while the array is being built, so all the operations have run,
        // in the order listed, before the first one is checked. The messages are compared whole.
        struct Case {
            Status status;
            StatusCode code;
            const char* says;
        } cases[] = {
            {engine.open(dir.path(), "c03", Use::Shared).status(), StatusCode::Locked,
             "c03.dbf: is open read only"},
            {engine.open(dir.path(), "c03", Use::Shared, IndexUse::Ignore).status(),
             StatusCode::Invalid, "c03.dbf: without its index a table opens read only"},
            {engine.detachIndex(dir.path(), "c03"), StatusCode::Locked,
             "c03.dbf: cannot be used exclusively while it is open"},
            {engine.retag(dir.path(), "c03", "indx"), StatusCode::Locked,
             "c03.dbf: cannot be used exclusively while it is open"},
            {engine.pack(dir.path(), "nothere"), StatusCode::NotFound,
             "table nothere.dbf not found"},
            {engine.detachIndex(dir.path(), "nothere"), StatusCode::NotFound,
             "table nothere.dbf not found"},
            {engine.retag(dir.path(), "nothere", "indx"), StatusCode::NotFound,
             "table nothere.dbf not found"},
            {engine.create(dir.path(), "bad", TableSpec{{{"1ST", 'C', 4, 0, 0}}, {}}),
             StatusCode::Invalid, "bad.dbf: field 1ST: name must start with a letter"},
            {engine.create(
                 dir.path(), "bad",
                 TableSpec{{{"WIDE", 'C', 250, 0, 0}}, {{"WIDE", "wide", "", false, false}}}),
             StatusCode::Invalid,
             "bad.dbf: tag WIDE: cannot compile \"wide\": the key has 250 bytes, more than 240"},
            {engine.create(
                 dir.path(), "bad",
                 TableSpec{{{"INDX", 'C', 4, 0, 0}}, {{"ELEVENCHARS", "indx", "", false, false}}}),
             StatusCode::Invalid, "bad.dbf: tag name 'ELEVENCHARS' must be 1-10 characters"},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(c.status.code(), c.code) << c.status.message();
            EXPECT_EQ(c.status.message(), c.says);
        }
    }
    // With the read-only hold gone, retag gets past the exclusive use that refused it above and
    // reaches the lookup of the tag, so the answer is NotFound instead of Locked.
    const Status noTag = engine.retag(dir.path(), "c03", "nosuch");
    EXPECT_EQ(noTag.code(), StatusCode::NotFound);
    EXPECT_EQ(noTag.message(), "c03.dbf: no tag nosuch");
    EXPECT_EQ(changedFiles(dir.path(), before), std::vector<std::string>{});
}

TEST_F(EngineRefusals, AHoldOfAnotherProgramIsRefusedSayingWhatItHolds) {
    // Another engine stands for another program.
    Engine other{FileSystem::real(), EngineOptions{false}};
    // Both ways of opening must give this one text. It differs from the messages for a table held
    // by the same engine, which speak of no other program.
    const std::string inExclusiveUse =
        "c03.dbf: is in exclusive use by another program (pack, reindex or a change of structure)";
    {
        // The exclusive hold ends with this block; left open, it would refuse the shared open that
        // follows.
        auto held = other.open(dir.path(), "c03", Use::Exclusive);
        GO_ASSERT_OK(held);
        for (Use use : {Use::Shared, Use::ReadOnly}) {
            const auto refused = engine.open(dir.path(), "c03", use);
            EXPECT_EQ(refused.status().code(), StatusCode::Locked);
            EXPECT_EQ(refused.status().message(), inExclusiveUse);
        }
    }
    auto shared = other.open(dir.path(), "c03", Use::Shared);
    GO_ASSERT_OK(shared);
    // Pack needs the table to itself and so fails with the very message of an explicit exclusive
    // open. The other engine's shared hold lasts to the end of the test, and both calls are made
    // before the loop body first runs.
    for (const Status& s : {engine.open(dir.path(), "c03", Use::Exclusive).status(),
                            engine.pack(dir.path(), "c03")}) {
        EXPECT_EQ(s.code(), StatusCode::Locked);
        EXPECT_EQ(s.message(),
                  "c03.dbf: cannot be used exclusively while another program has it open");
    }
}

TEST_F(EngineRefusals, AJournalThatCannotBeReadKeepsTheTableFromOpeningForWriting) {
    // A commit cut short leaves a journal beside the table or its index; the open that finds one
    // must read it before it trusts the files.
    // The journal itself, or the index read to be rolled back by it, cannot be read.
    const struct {
        // The file put beside the table, and the file whose reads fail. In the third case the
        // journal can be read and the index it belongs to cannot.
        const char* journal;
        const char* failing;
    } cases[] = {
        {"c03.dbf.jnl", "c03.dbf.jnl"},
        {"c03.cdx.jnl", "c03.cdx.jnl"},
        {"c03.cdx.jnl", "c03.cdx"},
    };
    for (const auto& [journal, failing] : cases) {
        SCOPED_TRACE(failing);
        ASSERT_TRUE(writeFile(dir.file(journal), "GOjn not whole"));
        // Taken after the journal is written, so the journal is one of the files that must stay: a
        // failed open that deleted or altered it would show up as a change.
        const auto before = snapshot(dir.path());
        fs.arm(std::string("/") + failing, Fault::FailRead);
        const auto opened = faulty.open(dir.path(), "c03", Use::Shared);
        fs.disarm();
        // What an unreadable journal says cannot be known, so the open stops with IoError and
        // keeps the journal, unlike the readable but incomplete one below, which is dropped.
        EXPECT_EQ(opened.status().code(), StatusCode::IoError);
        EXPECT_TRUE(mentions(opened.status(), failing)) << opened.status().message();
        EXPECT_EQ(changedFiles(dir.path(), before), std::vector<std::string>{});
        // Read, a journal that is not whole undoes nothing and goes.
        GO_ASSERT_OK(faulty.open(dir.path(), "c03", Use::Shared));
        // The journal is gone after a successful open, so the next case starts with only the one
        // it writes itself, which matters where two cases use c03.cdx.jnl in turn.
        EXPECT_FALSE(std::filesystem::exists(dir.file(journal)));
    }
}

TEST_F(EngineRefusals, ALayoutRefusedForItsTagsLeavesEveryFileAsItWas) {
    const auto before = snapshot(dir.path());
    TableSpec unknownField = memberSpec();
    unknownField.tags.push_back({"BAD", "nosuchfield", "", false, false});
    // Tag names are compared without regard to case: indx in lower case collides with the INDX
    // that memberSpec already has, and the message gives the name in capitals.
    TableSpec twice = memberSpec();
    twice.tags.push_back({"indx", "name", "", false, false});
    struct Case {
        const TableSpec& spec;
        const char* says;
    } cases[] = {
        {unknownField, "c03.dbf: tag BAD: cannot compile \"nosuchfield\""},
        {twice, "c03.dbf: tag INDX appears twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // Over the table there, and as a new one.
        const Status replaced = engine.create(dir.path(), "c03", c.spec, IfExists::Replace);
        EXPECT_EQ(replaced.code(), StatusCode::Invalid);
        // Only the beginning is compared, since the reason for a failed compile may follow the
        // quoted expression.
        EXPECT_TRUE(replaced.message().starts_with(c.says)) << replaced.message();
        // The same layouts under a name not yet in use. Its message would start with another file
        // name, so only the code is checked here, and the comparison below shows that no fresh.*
        // file was left.
        const Status made = engine.create(dir.path(), "fresh", c.spec);
        EXPECT_EQ(made.code(), StatusCode::Invalid) << made.message();
        EXPECT_EQ(changedFiles(dir.path(), before), std::vector<std::string>{});
    }
    // Equal bytes already show the files untouched; this open shows as well that the engine still
    // accepts the table after the refused replacements and finds the memo of record 1.
    auto t = engine.open(dir.path(), "c03", Use::ReadOnly);
    GO_ASSERT_OK(t);
    EXPECT_EQ(*(*t)->memo(1, 5), "first line\r\nsecond");
}

TEST_F(EngineRefusals, DetachingTheIndexOfAFileThatCannotBeReadChangesNothing) {
    const auto before = snapshot(dir.path());
    fs.arm(".dbf", Fault::FailRead);
    // The table file is read before anything is changed, so a failed read ends the call with
    // nothing written.
    const Status failed = faulty.detachIndex(dir.path(), "c03");
    fs.disarm();
    EXPECT_EQ(failed.code(), StatusCode::IoError);
    EXPECT_TRUE(mentions(failed, "c03.dbf")) << failed.message();
    // A file that cannot be opened is neither detached nor replaced.
    fs.arm(".dbf", Fault::FailOpen);
    // Both calls run while the open fault is armed, when the list is built. For a create with
    // Replace, a table that cannot be opened is a reason to stop, not a file to treat as missing
    // and write over.
    for (const Status& s : {faulty.detachIndex(dir.path(), "c03"),
                            faulty.create(dir.path(), "c03", memberSpec(), IfExists::Replace)}) {
        EXPECT_EQ(s.code(), StatusCode::IoError);
        EXPECT_TRUE(mentions(s, "cannot open")) << s.message();
    }
    fs.disarm();
    // Three bytes, none of them zero, so the literal reaches the file whole. The first is the type
    // byte of a good table, so it is the length and not the type that gets refused.
    ASSERT_TRUE(writeFile(dir.file("short.dbf"), "\x30\x7B\x0C"));
    const Status tooShort = faulty.detachIndex(dir.path(), "short");
    EXPECT_EQ(tooShort.code(), StatusCode::Corrupt);
    EXPECT_EQ(tooShort.message(), "short.dbf: file too short for a table header");
    EXPECT_EQ(readFile(dir.file("short.dbf")), "\x30\x7B\x0C");
    // Left in place, short.dbf would be listed as an added file by the comparison below.
    std::filesystem::remove(dir.file("short.dbf"));
    EXPECT_EQ(changedFiles(dir.path(), before), std::vector<std::string>{});
}

TEST_F(EngineRefusals, ACopyWhoseMemosCannotBeReadIsReportedAndHoldsNoRows) {
    // The source is opened before the fault is armed, because the open itself reads the memo file
    // and would fail first.
    auto source = faulty.open(dir.path(), "c03", Use::ReadOnly);
    GO_ASSERT_OK(source);
    // Only the source's memo file: the copy's own opens and writes go through.
    fs.arm("/c03.fpt", Fault::FailRead);
    const Status copied =
        faulty.copyStructure(**source, dir.path(), "c03copy", StructureCopy::WithRows);
    fs.disarm();
    EXPECT_EQ(copied.code(), StatusCode::IoError);
    EXPECT_TRUE(mentions(copied, "c03.fpt")) << copied.message();
    // The copy was made with the structure; none of the rows went into it.
    auto copy = engine.open(dir.path(), "c03copy", Use::ReadOnly);
    GO_ASSERT_OK(copy);
    // Zero rows, though the source has four: a copy that broke off must not look like a shorter
    // table with real rows in it.
    EXPECT_EQ((*copy)->recordCount(), 0u);
}

TEST_F(EngineRefusals, EveryFileTheCheckCannotReadOrTrustIsAFaultLine) {
    const auto original = snapshot(dir.path());
    // Puts the folder back to its first state, removing the files first so that anything extra
    // goes too. ASSERT_TRUE returns from the function it stands in, here the lambda, which is why
    // the lambda returns nothing.
    auto restore = [&] {
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove(e.path());
        for (const auto& [name, bytes] : original) ASSERT_TRUE(writeFile(dir.file(name), bytes));
    };
    // This helper and the next two return the action instead of doing it, so the damage happens
    // when the loop calls make, one case at a time. They capture copies because their parameters
    // are gone by then. This one replaces as many bytes as it is given, so the file keeps its
    // length.
    auto damage = [&](const std::string& name, size_t at, std::string bytes) {
        return [=, this] {
            std::string b = readFile(dir.file(name));
            b.replace(at, bytes.size(), bytes);
            ASSERT_TRUE(writeFile(dir.file(name), b));
        };
    };
    auto removed = [&](const std::string& name) {
        return [=, this] { std::filesystem::remove(dir.file(name)); };
    };
    // Changes no file: the fault stays armed in fs until the disarm after the check, which is why
    // checkTable is handed fs below and not the real file system.
    auto failing = [&](const std::string& suffix) {
        return [=, this] { fs.arm(suffix, Fault::FailRead); };
    };
    // What to break, and the text that some line of the report must contain. Where only c03.cdx is
    // expected, the file has to be named but the wording is left open. The zero bytes are built
    // with a count, since a literal of them would give an empty string.
    struct Case {
        std::function<void()> make;
        std::string says;
    } cases[] = {
        {failing(".dbf"), "c03.dbf: Input/output error"},
        {failing(".fpt"), "c03.fpt: Input/output error"},
        {failing(".cdx"), "c03.cdx: Input/output error"},
        {damage("c03.dbf", 0, "\x07"), "c03.dbf: type byte 0x07 is not a table"},
        {removed("c03.fpt"), "c03.dbf: memo file c03.fpt is missing"},
        {damage("c03.fpt", 4, std::string(4, '\0')), "c03.fpt: memo block size 0 is not valid"},
        {removed("c03.cdx"),
         "c03.dbf: index file c03.cdx is missing although the header says there is one"},
        {damage("c03.cdx", 0, std::string(16, '\xFF')), "c03.cdx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        c.make();
        // Taken after the damage, so that only what the check itself does to the files can count
        // as a change.
        const auto before = snapshot(dir.path());
        const CheckReport report = checkTable(fs, dir.file("c03.dbf"));
        fs.disarm();
        ASSERT_FALSE(report.clean());
        // One kind of damage can give several fault lines, in an order this test does not fix; one
        // match anywhere is enough.
        bool named = false;
        for (const std::string& line : report.faults)
            named = named || line.find(c.says) != std::string::npos;
        EXPECT_TRUE(named) << report.faults.front();
        EXPECT_EQ(changedFiles(dir.path(), before),
                  std::vector<std::string>{});  // the check only reads
        restore();
    }
    // With every file restored the same table passes, which ties the lines found above to the
    // damage and not to the fixture's own files.
    EXPECT_TRUE(checkTable(fs, dir.file("c03.dbf")).clean());
}

// Tables of the older variants: 0x03 with a memo field becomes 0x83 with a .dbt; 0xF5 keeps a
// .fpt. Both store a memo's block as ten digits.
TEST(OlderVariants, PackAndCopyKeepTheMemosBehindTextPointers) {
    for (uint8_t type : {uint8_t{0x03}, uint8_t{0xF5}}) {
        SCOPED_TRACE(static_cast<int>(type));
        TempDir dir;
        Engine engine{FileSystem::real(), EngineOptions{false}};
        TableSpec spec;
        spec.type = type;
        spec.fields = {{"INDX", 'C', 4, 0, 0}, {"NOTE", 'M', 10, 0, 0}};
        spec.tags = {{"INDX", "indx", "", false, false}};
        GO_ASSERT_OK(engine.create(dir.path(), "old", spec));
        // A short memo, one that goes with its deleted row, a long one, and an empty one, which
        // gets no block at all. After the pack, records 3 and 4 are numbered 2 and 3, hence
        // notes[2] and notes[3] in the checks below.
        const std::string notes[] = {"one", "gone", std::string(700, 'l'), ""};
        {
            // The workspace must be gone before the pack, which is refused while the table is
            // open.
            Workspace ws(engine);
            Handle& h = **ws.use(dir.path(), "old");
            for (const std::string& note : notes) {
                GO_ASSERT_OK(h.appendBlank());
                GO_ASSERT_OK(h.putText("indx", std::to_string(h.recno())));
                GO_ASSERT_OK(h.putText("note", note));
            }
            GO_ASSERT_OK(h.gotoRecno(2));
            GO_ASSERT_OK(h.markDeleted());
        }
        GO_ASSERT_OK(engine.pack(dir.path(), "old"));
        const std::string memo = type == 0x03 ? "old.dbt" : "old.fpt";
        EXPECT_TRUE(std::filesystem::exists(dir.file(memo)));
        const std::string dbf = readFile(dir.file("old.dbf"));
        ASSERT_FALSE(dbf.empty());
        // The cast matters: char may be signed, and a byte of 0x83 would then compare as a
        // negative number.
        EXPECT_EQ(static_cast<uint8_t>(dbf[0]), type == 0x03 ? 0x83 : 0xF5);
        EXPECT_TRUE(checkTable(FileSystem::real(), dir.file("old.dbf")).clean());
        auto packed = engine.open(dir.path(), "old", Use::ReadOnly);
        GO_ASSERT_OK(packed);
        GO_ASSERT_OK(engine.copyStructure(**packed, dir.path(), "copy", StructureCopy::WithRows));
        // Pack and copy each write rows and memos of their own, so the pointers are followed in
        // both results.
        for (const char* table : {"old", "copy"}) {
            SCOPED_TRACE(table);
            auto t = engine.open(dir.path(), table, Use::ReadOnly);
            GO_ASSERT_OK(t);
            EXPECT_EQ((*t)->header().type, type == 0x03 ? 0x83 : 0xF5);
            ASSERT_EQ((*t)->recordCount(), 3u);
            EXPECT_EQ(*(*t)->memo(1, 1), notes[0]);
            EXPECT_EQ(*(*t)->memo(2, 1), notes[2]);
            EXPECT_EQ(*(*t)->memo(3, 1), notes[3]);
            // A memo pointer is the block number as digits, right-aligned, or blanks for none.
            const std::string_view first = (*t)->record(1).substr(5, 10);
            // A record begins with the deletion byte and the four bytes of INDX, so NOTE takes
            // bytes 5 to 14. A first non-blank at 9 means nine blanks and one digit: the first
            // memo lies in a block numbered below 10.
            EXPECT_EQ(first.find_first_not_of(' '), 9u) << first;
            EXPECT_EQ((*t)->record(3).substr(5, 10), std::string(10, ' '));
        }
        // Digits past the largest block number point outside the file.
        std::string bytes = readFile(dir.file("copy.dbf"));
        // Record 1 starts right after the header, with NOTE five bytes into it. The header length
        // comes from the packed table, whose structure the copy shares.
        const size_t pointer = (*packed)->header().headerLength + 5;
        // Too large for 32 bits, the number must stop at 4294967295. Cut to its low 32 bits it
        // would become 1410065407, which looks like an ordinary block number, and the message
        // would name the wrong block.
        bytes.replace(pointer, 10, "9999999999");
        ASSERT_TRUE(writeFile(dir.file("copy.dbf"), bytes));
        Engine next{FileSystem::real(), EngineOptions{false}};
        auto damaged = next.open(dir.path(), "copy", Use::ReadOnly);
        // The bad pointer does not keep the table from opening; it is met only when that memo is
        // asked for. The check further down finds it unasked and names the record and the field.
        GO_ASSERT_OK(damaged);
        const auto unread = (*damaged)->memo(1, 1);
        EXPECT_EQ(unread.status().code(), StatusCode::Corrupt);
        EXPECT_TRUE(mentions(unread.status(), "memo block 4294967295"))
            << unread.status().message();
        const CheckReport report = checkTable(FileSystem::real(), dir.file("copy.dbf"));
        ASSERT_FALSE(report.clean());
        EXPECT_TRUE(report.faults.front().starts_with("copy.dbf: record 1 field NOTE: "))
            << report.faults.front();
    }
}

TEST(MemoBlockSize, AMemoFileOfAnotherBlockSizeKeepsItThroughAPack) {
    TempDir dir;
    Engine engine{FileSystem::real(), EngineOptions{false}};
    TableSpec spec;
    spec.fields = {{"INDX", 'C', 4, 0, 0}, {"NOTE", 'M', 4, 0, 0}};
    GO_ASSERT_OK(engine.create(dir.path(), "b100", spec));
    // Blocks of 100 bytes, as another program may write them: the first after the header is 6.
    std::string memo = readFile(dir.file("b100.fpt"));
    // The header takes 512 bytes, or 5.12 blocks of 100, so the first usable block is 6, at byte
    // 600. Both numbers are stored big-endian, at offsets 0 and 4. Patching them works because no
    // memo has been written yet, so no row points anywhere.
    putBe32(memo, 0, 6);
    putBe32(memo, 4, 100);
    ASSERT_TRUE(writeFile(dir.file("b100.fpt"), memo));
    // The 250 characters need at least three blocks of 100, so a memo that runs over several
    // blocks is packed too.
    const std::string notes[] = {"kept", "dropped", std::string(250, 'k')};
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "b100");
        for (const std::string& note : notes) {
            GO_ASSERT_OK(h.appendBlank());
            GO_ASSERT_OK(h.putText("note", note));
        }
        GO_ASSERT_OK(h.gotoRecno(2));
        GO_ASSERT_OK(h.markDeleted());
    }
    GO_ASSERT_OK(engine.pack(dir.path(), "b100"));
    memo = readFile(dir.file("b100.fpt"));
    ASSERT_GE(memo.size(), 600u);
    // The length is passed because a string made from the literal alone would end at its first
    // zero byte; 0x64 is 100.
    EXPECT_EQ(memo.substr(4, 4), std::string("\0\0\0\x64", 4));  // still blocks of 100
    EXPECT_TRUE(checkTable(FileSystem::real(), dir.file("b100.dbf")).clean());
    auto t = engine.open(dir.path(), "b100", Use::ReadOnly);
    GO_ASSERT_OK(t);
    ASSERT_EQ((*t)->recordCount(), 2u);
    EXPECT_EQ(*(*t)->memo(1, 1), notes[0]);
    EXPECT_EQ(*(*t)->memo(2, 1), notes[2]);
}

TEST_F(EngineRefusals, AnIndexOfAnotherLayoutIsAFaultOfTheCheck) {
    // The member table's index put beside tables whose fields do not give its tags.
    struct Case {
        // The first table has the member number but no name. The second has the fields the tags
        // use, with INDX six wide where the borrowed index holds keys of four.
        std::vector<FieldDef> fields;
        const char* says;
    } cases[] = {
        {{{"INDX", 'C', 4, 0, 0}}, "tag NAME: cannot compile"},
        {{{"INDX", 'C', 6, 0, 0}, {"NAME", 'C', 12, 0, 0}, {"PAID", 'L', 1, 0, 0}},
         "tag INDX: key length 4 but the expression gives 6"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const std::string name = "other" + std::to_string(++n);
        TableSpec spec;
        spec.fields = c.fields;
        spec.tags = {{"INDX", "indx", "", false, false}};
        GO_ASSERT_OK(engine.create(dir.path(), name, spec));
        // The table was created with a tag, so its header announces an index; that file is now
        // overwritten with the one of c03.
        ASSERT_TRUE(writeFile(dir.file(name + ".cdx"), readFile(dir.file("c03.cdx"))));
        const CheckReport report = checkTable(FileSystem::real(), dir.file(name + ".dbf"));
        bool named = false;
        for (const std::string& line : report.faults)
            named = named || line.find(c.says) != std::string::npos;
        EXPECT_TRUE(named) << ::testing::PrintToString(report.faults);
    }
    // Opened, a tag that does not compile against the table's fields is refused naming it.
    const auto opened = engine.open(dir.path(), "other1", Use::ReadOnly);
    // other1 is the table of the first case, named by the counter above. Its index is well formed
    // but belongs elsewhere, so the code is Invalid and not Corrupt.
    EXPECT_EQ(opened.status().code(), StatusCode::Invalid);
    EXPECT_TRUE(mentions(opened.status(), "other1.dbf: tag NAME: cannot compile"))
        << opened.status().message();
}

}  // namespace
}  // namespace go::xbase::test
