// Files the engine writes, read by the Perl XBase module; files python3's dbf module writes, read
// by the engine; an index written in another order, not trusted.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "platform/xbase/table_check.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/files.h"
#include "tests/support/hex.h"
#include "tests/support/independent_reader.h"
#include "tests/support/run_command.h"

namespace go::xbase::test {
namespace {

using namespace ::go::testing_support;

using PerlReadsEngineFiles = EngineTest;

// Marks one row through the engine, lets the workspace go out of scope, and only then has the
// separate Perl process read the file, so what is compared is what reached the disk.
TEST_F(PerlReadsEngineFiles, RowsAndMemos) {
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "c03");
        // Record 2 is marked so that the dump has to show the deleted flag both set and clear; it
        // is the row with i == 1 in the loop below.
        ASSERT_TRUE(h.gotoRecno(2).isOk());
        ASSERT_TRUE(h.markDeleted().isOk());
    }
    auto r = perlXbaseDump("--encoding=raw " + quoted(dir.file("c03.dbf")));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto rows = memberRows();
    // The loop checks only the records the dump prints, so they are counted; without the count, a
    // dump that left out rows would still pass.
    size_t seen = 0;
    for (const auto& j : jsonLines(r.output)) {
        ASSERT_FALSE(j.is_discarded()) << r.output;
        if (j["kind"] == "table") {
            EXPECT_EQ(j["type_byte"], "0x30");
            EXPECT_EQ(j["codepage_mark"], "0x78");
            // A marked row still counts: deleting only sets a flag, so both counts stay at 4 after
            // the change to record 2.
            EXPECT_EQ(j["records"], 4);
            EXPECT_EQ(j["records_by_size"], 4);
            EXPECT_EQ(j["eof_marker"], true);
        }
        if (j["kind"] != "record") continue;
        // Record numbers start at 1 and the expected rows at 0, so recno 2 is checked against
        // rows[1]. A recno of 0 would wrap to a huge size_t, which the next assertion stops before
        // it is used as an index.
        const size_t i = j["recno"].get<size_t>() - 1;
        ASSERT_LT(i, rows.size());
        const auto& v = j["values"];
        SCOPED_TRACE(i);
        EXPECT_EQ(j["deleted"], i == 1);
        // With --encoding=raw the text values are compared as hex digits, so Big5 bytes are
        // matched byte for byte with no decoding on either side.
        EXPECT_EQ(v["INDX"], hexDigits(rows[i].indx));
        // Perl trims trailing blanks of text fields.
        EXPECT_EQ(v["NAME"], hexDigits(rows[i].name));
        // Compared exactly, without a tolerance: the number read from the dump must be the very
        // same double as the expected one.
        EXPECT_EQ(v["FEE"].get<double>(), rows[i].fee);
        EXPECT_EQ(v["PAID"], rows[i].paid);
        EXPECT_EQ(v["NOTE"], hexDigits(rows[i].note));
        ++seen;
    }
    EXPECT_EQ(seen, rows.size());
}

// Runs the Perl dump once for each tag of c03.cdx and compares its keys with the entries the
// engine holds for that order, so the two readers must agree on key bytes, order and record
// numbers.
TEST_F(PerlReadsEngineFiles, EveryTagsKeysInOrder) {
    auto t = engine.open(dir.path(), "c03");
    ASSERT_TRUE(t.isOk());
    // Fixes the number of tags first, as the loop over an empty list would check nothing and pass.
    ASSERT_EQ((*t)->orders().size(), 3u);
    for (const auto& order : (*t)->orders()) {
        SCOPED_TRACE(order.name());
        auto r = perlXbaseDump("--cdx " + quoted(dir.file("c03.cdx")) + " --tag " + order.name() +
                               " " + quoted(dir.file("c03.dbf")));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::vector<std::pair<std::string, uint32_t>> keys;
        for (const auto& j : jsonLines(r.output)) {
            if (j["kind"] == "tag") {
                // The expressions stored in the index are compared too: a tag with the right keys
                // but another key or filter expression would be kept wrongly by a program that
                // updates it later.
                EXPECT_EQ(j["key_expr"], order.info().keyExpr);
                EXPECT_EQ(j["for_expr"], order.info().forExpr);
            }
            if (j["kind"] == "key")
                keys.emplace_back(j["key_hex"].get<std::string>(), j["recno"].get<uint32_t>());
        }
        std::vector<std::pair<std::string, uint32_t>> want;
        // The whole lists are compared, so a missing key, an extra one, two keys swapped or a key
        // with the wrong record number each fail.
        for (const auto& e : order.entries()) want.emplace_back(hexDigits(e.key), e.recno);
        EXPECT_EQ(keys, want);
    }
}

// The Python script writes the tables into the folder and prints one JSON line for each row with
// the values it stored; those lines are the expected values for what the engine reads back.
TEST(EngineReadsPythonFiles, NewerAndOlderVariantsFieldForField) {
    TempDir dir;
    auto r = runCommand(std::string(kSystemPython) + " " +
                        quoted(GO_SOURCE_DIR "/tests/platform/xbase/python_dbf_tables.py") + " " +
                        quoted(dir.path()));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Engine engine(FileSystem::real(), EngineOptions{false});
    // The header type byte each table must carry, by table name. A name not listed here would be
    // looked up as 0.
    std::map<std::string, uint8_t> types{{"py_vfp", 0x30}, {"py_fp", 0xF5}};
    // The last record checked in each table. A new entry starts at 0 and is raised before use, so
    // a table's first line is matched with record 1; the script must therefore print the rows of a
    // table in record order.
    std::map<std::string, uint32_t> next;
    for (const auto& want : jsonLines(r.output)) {
        ASSERT_FALSE(want.is_discarded()) << r.output;
        const std::string table = want["table"];
        SCOPED_TRACE(table);
        // The workspace is made anew for each line, so every row is read through a fresh open of
        // its table.
        Workspace ws(engine);
        auto h = ws.use(dir.path(), table);
        ASSERT_TRUE(h.isOk()) << h.status().message();
        EXPECT_EQ((*h)->table().header().type, types[table]);
        ASSERT_TRUE((*h)->gotoRecno(++next[table]).isOk());
        EXPECT_EQ(*(*h)->text("indx"), want["indx"].get<std::string>());
        // NAME and NOTE are compared as hex digits because they can hold bytes that are not valid
        // JSON text; the other fields are compared as plain values.
        EXPECT_EQ(hexDigits(*(*h)->text("name")), want["name"].get<std::string>());
        EXPECT_EQ(*(*h)->number("fee"), want["fee"].get<double>());
        EXPECT_EQ(*(*h)->logical("paid"), want["paid"].get<bool>());
        EXPECT_EQ(*(*h)->date("born"), want["born"].get<std::string>());
        EXPECT_EQ(hexDigits(*(*h)->text("note")), want["note"].get<std::string>());
        // Beyond the single fields, the table check must find no fault in a file the engine did
        // not write.
        EXPECT_TRUE(checkTable(FileSystem::real(), (*h)->table().path()).clean());
    }
    // Three rows of each table must have been seen, otherwise a script that printed nothing would
    // pass the loop above.
    EXPECT_EQ(next["py_vfp"], 3u);
    EXPECT_EQ(next["py_fp"], 3u);
    // The engine appends to a table another writer made, and that writer reads it back.
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "py_fp");
        // The table has three rows, so the new one is record 4. Python counts records from 0 and
        // reads it as t[3].
        ASSERT_TRUE(h.appendBlank().isOk());
        ASSERT_TRUE(h.putText("indx", "0004").isOk());
        // One cp950 character of two bytes. Python decodes the memo to text and encodes it again
        // for the print, so the expected a470 shows that the bytes came through as a character and
        // not as two.
        ASSERT_TRUE(h.putText("note", "\xA4\x70").isOk());
    }
    auto back = runCommand(std::string(kSystemPython) +
                           " -c \"import dbf,sys; t=dbf.Table(sys.argv[1]); "
                           "t.open(); r=t[3]; print(r.indx, r.note.encode('cp950').hex())\" " +
                           dir.file("py_fp.dbf"));
    EXPECT_EQ(back.output, "0004 a470\n");
}

// A tag as another program wrote it, without keys yet.
CdxTag tagOf(const char* name, const char* expr, uint16_t keyLength) {
    CdxTag tag;
    tag.info.name = name;
    tag.info.keyExpr = expr;
    // The key length in bytes must fit the entries pushed later: 10 for NAME, which are padded to
    // the field's width, and 6 for the nullable ZIP, which has one byte before its five.
    tag.info.keyLength = keyLength;
    return tag;
}

// A table "people" with one tag over NAME, made by us.
class ForeignIndex : public ::testing::Test {
protected:
    // Leaves an empty table with an index of the engine's own. The tests add rows through the
    // engine, close the table, and then put a hand-made people.cdx over that index.
    void SetUp() override {
        TableSpec spec;
        spec.fields = {{"NAME", 'C', 10, 0, 0}};
        spec.tags = {{"NAME", "name", "", false, false}};
        GO_ASSERT_OK(engine.create(dir.path(), "people", spec));
    }
    // Declared before the engine, so it is destroyed after it, and the folder outlives whatever
    // the engine still holds in it.
    TempDir dir;
    Engine engine{FileSystem::real(), EngineOptions{false}};
};

// Follows one index in another order from the check that finds it, through seeks that work and
// writes that are refused, to the retag that rebuilds it.
TEST_F(ForeignIndex, AnIndexInAnotherOrderIsKeptSeeksGoByTheRowsAndRetagRebuildsIt) {
    // The place in this list gives the record number: names[0] becomes record 1, which is why
    // names[r - 1] is used below.
    const char* names[] = {"MacLeod", "Macedon", "Jean", "Jean-Piere"};
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "people");
        for (const char* n : names) {
            ASSERT_TRUE(h.appendBlank().isOk());
            ASSERT_TRUE(h.putText("name", n).isOk());
        }
    }
    // Another engine sorted by a locale collation: Macedon before MacLeod, Jean-Piere before Jean.
    CdxTag tag = tagOf("NAME", "name", 10);
    // Byte order would be 3, 4, 1, 2: the blank that pads Jean (0x20) sorts before the hyphen
    // (0x2D), and the L of MacLeod (0x4C) before the e of Macedon (0x65). Pushing 4, 3, 2, 1 turns
    // both pairs around.
    for (uint32_t r : {4u, 3u, 2u, 1u})
        tag.entries.push_back({text::padRight(names[r - 1], 10), r});
    // The stream is a temporary, closed at the end of this statement, so the whole index is on
    // disk before the check on the next line reads it.
    std::ofstream(dir.file("people.cdx"), std::ios::binary | std::ios::trunc) << writeCdx({tag});
    const CheckReport before = checkTable(FileSystem::real(), dir.file("people.dbf"));
    ASSERT_FALSE(before.clean());
    EXPECT_NE(before.faults[0].find("tag NAME"), std::string::npos) << before.faults[0];

    // Taken before the engine opens the table again, to prove at the end that neither the open nor
    // the refused calls changed a byte of the index.
    const std::string foreign = readFile(dir.file("people.cdx"));
    {
        // Seeks go by the orders built from the rows; the other program's file stays as it is
        // and the table takes no write, naming the tag and the repair.
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "people");
        EXPECT_FALSE(h.table().indexRepairedOnOpen());
        ASSERT_TRUE(h.setOrder("name").isOk());
        ASSERT_TRUE(*h.seek("MacLeod"));
        EXPECT_EQ(h.recno(), 1u);
        // Both Jean and Jean-Piere match the prefix, so the row found tells which order is in use:
        // record 3 comes first in byte order, record 4 in the order of the file.
        ASSERT_TRUE(*h.seekPrefix("Jean"));
        EXPECT_EQ(h.recno(), 3u);
        const Status refused = h.appendBlank();
        EXPECT_EQ(refused.code(), StatusCode::Locked);
        EXPECT_NE(refused.message().find("--retag NAME"), std::string::npos) << refused.message();
    }
    // Pack and reindex would both write the index anew, so they are refused like the append, even
    // though no handle is open on the table now.
    EXPECT_EQ(engine.pack(dir.path(), "people").code(), StatusCode::Locked);
    EXPECT_EQ(engine.reindex(dir.path(), "people").code(), StatusCode::Locked);
    EXPECT_EQ(readFile(dir.file("people.cdx")), foreign);

    // Asked for, the tag is rebuilt in byte order.
    GO_ASSERT_OK(engine.retag(dir.path(), "people", "name"));
    EXPECT_TRUE(checkTable(FileSystem::real(), dir.file("people.dbf")).clean());
}

// With two foreign tags, a retag of one leaves the other still blocking writes, so the call that
// takes a list has to rebuild both in one go.
TEST_F(ForeignIndex, TwoTagsOfAnotherOrderAreNamedAndRebuiltTogether) {
    const char* names[] = {"MacLeod", "Macedon"};
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "people");
        for (const char* n : names) {
            GO_ASSERT_OK(h.appendBlank());
            GO_ASSERT_OK(h.putText("name", n));
        }
    }
    // Both tags sorted by a locale's rule: Macedon before MacLeod.
    CdxTag first = tagOf("NAME", "name", 10), second = tagOf("BYNAME", "name", 10);
    for (CdxTag* t : {&first, &second})
        for (uint32_t r : {2u, 1u}) t->entries.push_back({text::padRight(names[r - 1], 10), r});
    std::ofstream(dir.file("people.cdx"), std::ios::binary | std::ios::trunc)
        << writeCdx({first, second});

    Result<std::vector<std::string>> foreign = engine.foreignTags(dir.path(), "people");
    ASSERT_TRUE(foreign.isOk()) << foreign.status().message();
    EXPECT_EQ(*foreign, (std::vector<std::string>{"BYNAME", "NAME"}));  // as the index lists them
    // One at a time cannot work: the other tag keeps the table from being written.
    EXPECT_EQ(engine.retag(dir.path(), "people", "NAME").code(), StatusCode::Locked);
    // The names come in lower case and in another order than foreignTags lists them; neither may
    // matter.
    GO_ASSERT_OK(engine.retag(dir.path(), "people", std::vector<std::string>{"name", "byname"}));
    EXPECT_TRUE(checkTable(FileSystem::real(), dir.file("people.dbf")).clean());
    foreign = engine.foreignTags(dir.path(), "people");
    ASSERT_TRUE(foreign.isOk());
    EXPECT_TRUE(foreign->empty());
}

// A tag can be foreign by its header alone. With a single row the keys are in order under any
// rule, so only the collation name can make the engine hold back.
TEST_F(ForeignIndex, ATagMarkedWithAnotherCollationIsNeverRewrittenUnasked) {
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "people");
        GO_ASSERT_OK(h.appendBlank());
        GO_ASSERT_OK(h.putText("name", "Adams"));
    }
    // Keys in byte order, but the header names a collation: its keys are weights of that rule.
    CdxTag tag = tagOf("NAME", "name", 10);
    tag.info.collation = "GENERAL";
    std::ofstream(dir.file("people.cdx"), std::ios::binary | std::ios::trunc) << writeCdx({tag});
    // Compared again after the open below, as opening for writing is where the engine may repair
    // an index by itself.
    const std::string foreign = readFile(dir.file("people.cdx"));
    {
        auto t = engine.open(dir.path(), "people");
        GO_ASSERT_OK(t);
        EXPECT_EQ((*t)->foreignOrder().code(), StatusCode::Locked);
        EXPECT_NE((*t)->foreignOrder().message().find("tag NAME"), std::string::npos);
    }
    EXPECT_EQ(readFile(dir.file("people.cdx")), foreign);
    const std::string tool = std::string(GO_DBF_TOOL);
    // The repair goes through the command line tool as a separate process, so this also covers the
    // way the tool hands --retag on.
    auto repaired = runCommand(tool + " repair " + dir.file("people.dbf") + " --retag NAME");
    EXPECT_EQ(repaired.exitCode, 0) << repaired.output;
    EXPECT_TRUE(checkTable(FileSystem::real(), dir.file("people.dbf")).clean());
    // Opened afresh so that the answer comes from the repaired files and not from a table that was
    // open before.
    auto t = engine.open(dir.path(), "people");
    GO_ASSERT_OK(t);
    GO_EXPECT_OK((*t)->foreignOrder());
}

template <typename Entries>
std::vector<std::pair<std::string, uint32_t>> keysOf(const Entries& entries) {
    // Copies each key into a string of its own, so lists taken from the engine's orders and from
    // plain CdxEntry vectors can be compared, and the result does not depend on the entries living
    // on.
    std::vector<std::pair<std::string, uint32_t>> out;
    for (const auto& e : entries) out.emplace_back(std::string(e.key), e.recno);
    return out;
}

// The keys of a tag over the nullable ZIP of rows 98033, NULL, 10001: the indicator byte 0x80
// before a value, all zero for the null, which sorts first.
std::vector<std::pair<std::string, uint32_t>> zipKeys() {
    // The null key is built by length, since a string literal would end at its first zero byte.
    // The 0x80 stands in a literal of its own because a hex escape would swallow the digits that
    // follow. In byte order record 2 comes first, then 3, then 1.
    return {{std::string(6, '\0'), 2},
            {std::string("\x80") + "10001", 3},
            {std::string("\x80") + "98033", 1}};
}

// Puts a foreign index with indicator bytes beside a table of ours, checks that it is read without
// being rewritten, and then that the engine writes keys of the same form itself.
TEST(NullableKeys, KeysOverANullableFieldCarryTheirIndicatorByteAndStayIntact) {
    TempDir dir;
    Engine engine(FileSystem::real(), EngineOptions{false});
    TableSpec spec;
    // The last value of a field is its flags: 0x02 makes ZIP nullable, while NAME with 0 takes no
    // null.
    spec.fields = {{"ZIP", 'C', 5, 0, 0x02}, {"NAME", 'C', 6, 0, 0}};
    GO_ASSERT_OK(engine.create(dir.path(), "zips", spec));
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "zips");
        GO_ASSERT_OK(h.appendBlank());
        GO_ASSERT_OK(h.putText("zip", "98033"));
        GO_ASSERT_OK(h.appendBlank());
        GO_ASSERT_OK(h.putNull("zip"));
        GO_ASSERT_OK(h.appendBlank());
        GO_ASSERT_OK(h.putText("zip", "10001"));
    }
    // The index another program wrote: option 0x02, key length 6 = field length + 1.
    CdxTag tag = tagOf("ZIP", "zip", 6);
    tag.info.options = 0x62;
    const std::string nullKey(6, '\0');
    // zipKeys is already in key order, and the entries must be pushed that way: an index out of
    // order would be taken for a foreign one.
    for (const auto& [key, recno] : zipKeys()) tag.entries.push_back({key, recno});
    const std::string written = writeCdx({tag});
    ASSERT_TRUE(writeFile(dir.file("zips.cdx"), written));
    auto setFlag = readFile(dir.file("zips.dbf"));
    // The table was created without tags, so its header does not yet announce an index. Bit 0x01
    // of byte 28 is the table flag for a .cdx that belongs to the table; the OR leaves the other
    // flags of that byte as they are.
    setFlag[28] = static_cast<char>(setFlag[28] | 0x01);
    ASSERT_TRUE(writeFile(dir.file("zips.dbf"), setFlag));
    EXPECT_TRUE(checkTable(FileSystem::real(), dir.file("zips.dbf")).clean());
    {
        // Read as they are, not rewritten on a writable open
        auto t = engine.open(dir.path(), "zips");
        GO_ASSERT_OK(t);
        EXPECT_FALSE((*t)->indexRepairedOnOpen());
        EXPECT_EQ(keysOf((*t)->orders()[0].entries()), keysOf(tag.entries));
    }
    EXPECT_EQ(readFile(dir.file("zips.cdx")), written);
    // and written the same way after a write, a pack and a reindex.
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "zips");
        GO_ASSERT_OK(h.gotoRecno(1));
        // Record 1 holds 98033, so the pack below removes that key and moves the rest up: the null
        // goes from record 2 to 1, and 10001 from 3 to 2.
        GO_ASSERT_OK(h.markDeleted());
    }
    GO_ASSERT_OK(engine.pack(dir.path(), "zips"));
    GO_ASSERT_OK(engine.reindex(dir.path(), "zips"));
    // Read straight from the file and not through an open table, so the keys compared are the
    // stored ones and not orders built from the rows.
    auto stored = readCdx(readFile(dir.file("zips.cdx")), "zips.cdx");
    GO_ASSERT_OK(stored);
    const std::vector<CdxEntry> expected = {{nullKey, 1},
                                            {"\x80"
                                             "10001",
                                             2}};
    EXPECT_EQ(keysOf((*stored)[0].entries), keysOf(expected));
    EXPECT_TRUE(checkTable(FileSystem::real(), dir.file("zips.dbf")).clean());
}

// The fixtures of tests/make_foreign_index_fixtures.py, copied into a fresh folder.
std::string foreignFixtures(const TempDir& dir) {
    // Tests write to these tables, so they work on copies and the fixtures in the source tree stay
    // as they are. Each .cdx goes with its .dbf; a file that cannot be copied throws and ends the
    // test.
    for (const char* f : {"nullable.dbf", "nullable.cdx", "collated.dbf", "collated.cdx",
                          "casefold.dbf", "casefold.cdx"})
        std::filesystem::copy_file(
            std::string(GO_SOURCE_DIR) + "/tests/fixtures/foreign_index/" + f, dir.file(f));
    return dir.path();
}

// The same rules as for the hand-made index above, now on files from another writer, with a row
// added instead of one removed.
TEST(ForeignFixtures, NullableKeysOfAnotherWriterReadRightAndStayIntact) {
    TempDir dir;
    foreignFixtures(dir);
    Engine engine(FileSystem::real(), EngineOptions{false});
    const std::string written = readFile(dir.file("nullable.cdx"));
    const auto expected = zipKeys();
    {
        auto t = engine.open(dir.path(), "nullable");
        GO_ASSERT_OK(t);
        EXPECT_FALSE((*t)->indexRepairedOnOpen());
        EXPECT_EQ(keysOf((*t)->orders()[0].entries()), expected);
    }
    EXPECT_EQ(readFile(dir.file("nullable.cdx")), written);
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "nullable");
        GO_ASSERT_OK(h.appendBlank());
        // The new key has to go into the middle: 50000 sorts between 10001 and 98033, though its
        // record number, 4, is the highest.
        GO_ASSERT_OK(h.putText("zip", "50000"));
    }
    // No row is marked deleted here, so the pack keeps the record numbers and the keys must still
    // point to 2, 3, 4 and 1.
    GO_ASSERT_OK(engine.pack(dir.path(), "nullable"));
    GO_ASSERT_OK(engine.reindex(dir.path(), "nullable"));
    auto stored = readCdx(readFile(dir.file("nullable.cdx")), "nullable.cdx");
    GO_ASSERT_OK(stored);
    EXPECT_EQ(keysOf((*stored)[0].entries),
              (std::vector<std::pair<std::string, uint32_t>>{{std::string(6, '\0'), 2},
                                                             {"\x80"
                                                              "10001",
                                                              3},
                                                             {"\x80"
                                                              "50000",
                                                              4},
                                                             {"\x80"
                                                              "98033",
                                                              1}}));
    EXPECT_TRUE(checkTable(FileSystem::real(), dir.file("nullable.dbf")).clean());
    // The independent reader finds the same four keys, none cut short.
    const CommandResult r =
        perlXbaseDump("--encoding=raw --cdx " + quoted(dir.file("nullable.cdx")) + " --tag ZIP " +
                      quoted(dir.file("nullable.dbf")));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The digits are the indicator byte 80 and then 35 30 30 30 30, the text 50000. A reader that
    // took the key as five bytes would lose the last zero.
    EXPECT_NE(r.output.find("\"key_hex\":\"803530303030\""), std::string::npos) << r.output;
}

// The keys of tag ZIP as the independent reader lists them: hex digits and record number.
std::vector<std::pair<std::string, uint32_t>> perlKeys(const TempDir& dir, const char* table) {
    const std::string t(table);
    const CommandResult r = perlXbaseDump("--encoding=raw --cdx " + quoted(dir.file(t + ".cdx")) +
                                          " --tag ZIP " + quoted(dir.file(t + ".dbf")));
    // An expectation and not an assertion, because the ASSERT macros return without a value and
    // cannot be used in a function that returns one. After a failed run the list is whatever could
    // be parsed.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::pair<std::string, uint32_t>> keys;
    for (const auto& j : jsonLines(r.output))
        if (j["kind"] == "key")
            keys.emplace_back(j["key_hex"].get<std::string>(), j["recno"].get<uint32_t>());
    return keys;
}

// Callers seek by the plain value and the engine has to add the indicator byte itself, for whole
// keys, prefixes and typed values alike, and again after a key has changed.
TEST(ForeignFixtures, SeeksOnANullableTagTakeTheValueWithoutItsIndicatorByte) {
    TempDir dir;
    foreignFixtures(dir);
    Engine engine(FileSystem::real(), EngineOptions{false});
    // The reader shows the trailing zeros of the null key as blanks, in that program's file too.
    const auto before = perlKeys(dir, "nullable");
    // The size is asserted because before[0] is read next, and used again at the end as the
    // expected form of the null key, which the reader shows in its own way.
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before[0].second, 2u);
    EXPECT_EQ(before[0].first.substr(0, 2), "00");
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "nullable");
        GO_ASSERT_OK(h.setOrder("zip"));
        // Whole keys, prefixes and values, each with the row it must land on (0: none).
        const struct {
            const char* how;
            std::string key;
            uint32_t recno;
        } cases[] = {{"seek", "98033", 1},  {"seek", "10001", 3},  {"seek", "9803", 0},
                     {"prefix", "980", 1},  {"prefix", "1", 3},    {"prefix", "5", 0},
                     {"value", "10001", 3}, {"value", "98033", 1}, {"value", "00000", 0}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.how) + " " + c.key);
            const std::string how(c.how);
            Result<bool> found = how == "seek"     ? h.seek(c.key)
                                 : how == "prefix" ? h.seekPrefix(c.key)
                                                   : h.seekValue(expr::textValue(c.key));
            GO_ASSERT_OK(found);
            EXPECT_EQ(*found, c.recno != 0);
            // The position is checked only after a hit; for a miss the test states nothing about
            // where the handle stands.
            if (c.recno) {
                EXPECT_EQ(h.recno(), c.recno);
            }
        }
        // A null seeks the all-zero key.
        Result<bool> null = h.seekValue(expr::nullValue());
        GO_ASSERT_OK(null);
        EXPECT_TRUE(*null);
        EXPECT_EQ(h.recno(), 2u);
        Result<std::vector<uint32_t>> rows = h.rowsWithKey("ZIP", "98033");
        GO_ASSERT_OK(rows);
        EXPECT_EQ(*rows, std::vector<uint32_t>{1});

        // After a write the seeks find the new value and no longer the old one.
        GO_ASSERT_OK(h.gotoRecno(3));
        GO_ASSERT_OK(h.putText("zip", "10002"));
        // Moves away from the changed row, so that the check for record 3 below passes only if the
        // seek itself went there.
        GO_ASSERT_OK(h.gotoRecno(1));
        Result<bool> moved = h.seek("10002");
        GO_ASSERT_OK(moved);
        EXPECT_TRUE(*moved);
        EXPECT_EQ(h.recno(), 3u);
        // The old key must be gone from the order; if it were left beside the new one, record 3
        // would be found under a value it no longer has.
        moved = h.seek("10001");
        GO_ASSERT_OK(moved);
        EXPECT_FALSE(*moved);
    }
    // The independent reader reads every key with its indicator byte, the changed one new.
    EXPECT_EQ(perlKeys(dir, "nullable"), (std::vector<std::pair<std::string, uint32_t>>{
                                             before[0], {"803130303032", 3}, {"803938303333", 1}}));
}

TEST(ForeignFixtures, ATagOfAnotherCollationIsRefusedUntilRetagged) {
    TempDir dir;
    foreignFixtures(dir);
    Engine engine(FileSystem::real(), EngineOptions{false});
    const std::string written = readFile(dir.file("collated.cdx"));
    // Pack and reindex are tried before any open by the test, and the comparison of the file below
    // covers both of them at once.
    EXPECT_EQ(engine.pack(dir.path(), "collated").code(), StatusCode::Locked);
    const Status reindexed = engine.reindex(dir.path(), "collated");
    EXPECT_EQ(reindexed.code(), StatusCode::Locked);
    EXPECT_NE(reindexed.message().find("tag NAME"), std::string::npos) << reindexed.message();
    EXPECT_EQ(readFile(dir.file("collated.cdx")), written);
    GO_ASSERT_OK(engine.retag(dir.path(), "collated", "NAME"));
    EXPECT_TRUE(checkTable(FileSystem::real(), dir.file("collated.dbf")).clean());
}

// Here the keys differ from ours in content and not just in order, since the other program changed
// the case of bytes that our UPPER leaves alone. The test goes from refusal through the tool's
// repair to a table that takes writes again.
TEST(ForeignFixtures, ATagUpperCasedInAnotherCodePageIsRefusedUntilRetagged) {
    TempDir dir;
    foreignFixtures(dir);
    Engine engine(FileSystem::real(), EngineOptions{false});
    const std::string written = readFile(dir.file("casefold.cdx"));
    {
        // A writable open leaves the tag as that program wrote it and takes no write.
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "casefold");
        EXPECT_FALSE(h.table().indexRepairedOnOpen());
        EXPECT_EQ(h.table().foreignOrder().code(), StatusCode::Locked);
        const Status refused = h.appendBlank();
        EXPECT_EQ(refused.code(), StatusCode::Locked);
        EXPECT_NE(refused.message().find("tag NAME"), std::string::npos) << refused.message();
        EXPECT_NE(refused.message().find("--retag NAME"), std::string::npos) << refused.message();
    }
    Result<std::vector<std::string>> foreign = engine.foreignTags(dir.path(), "casefold");
    GO_ASSERT_OK(foreign);
    EXPECT_EQ(*foreign, std::vector<std::string>{"NAME"});
    EXPECT_EQ(engine.reindex(dir.path(), "casefold").code(), StatusCode::Locked);
    EXPECT_EQ(readFile(dir.file("casefold.cdx")), written);
    const CheckReport checked = checkTable(FileSystem::real(), dir.file("casefold.dbf"));
    // Exactly one fault is expected: the foreign tag must be reported once, as what it is, and not
    // also as missing or misplaced keys. The assertion also guards the use of faults[0] below.
    ASSERT_EQ(checked.faults.size(), 1u);
    EXPECT_NE(checked.faults[0].find("tag NAME: keys upper-cased by another program"),
              std::string::npos)
        << checked.faults[0];
    EXPECT_NE(checked.faults[0].find("--retag NAME"), std::string::npos) << checked.faults[0];

    // The table tool rebuilds it in our order: our UPPER leaves the Big5 lead byte E9 and the byte
    // after it alone.
    const CommandResult repaired = runCommand(std::string(GO_DBF_TOOL) + " repair " +
                                              quoted(dir.file("casefold.dbf")) + " --retag NAME");
    EXPECT_EQ(repaired.exitCode, 0) << repaired.output;
    auto stored = readCdx(readFile(dir.file("casefold.cdx")), "casefold.cdx");
    GO_ASSERT_OK(stored);
    // Keys are padded to six bytes. In record 3 the e after E9 stays 0x65 instead of becoming a
    // capital, and as a blank is lower than that e, record 2 sorts before record 3.
    EXPECT_EQ(keysOf((*stored)[0].entries),
              (std::vector<std::pair<std::string, uint32_t>>{{"ADAMS ", 1},
                                                             {"REN\xE9  ", 2},
                                                             {"REN\xE9"
                                                              "e ",
                                                              3}}));
    EXPECT_TRUE(checkTable(FileSystem::real(), dir.file("casefold.dbf")).clean());
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "casefold");
        GO_EXPECT_OK(h.table().foreignOrder());
        // The append that was refused with Locked before the repair must now go through.
        GO_ASSERT_OK(h.appendBlank());
        GO_ASSERT_OK(h.putText("name", "Zola"));
    }
    // Asked after the append has been written, so it also shows that the engine's own write did
    // not leave a tag that it would then call foreign.
    foreign = engine.foreignTags(dir.path(), "casefold");
    GO_ASSERT_OK(foreign);
    EXPECT_TRUE(foreign->empty());
}

}  // namespace
}  // namespace go::xbase::test
