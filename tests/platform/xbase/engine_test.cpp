/*
 * Exercises the engine on real table files in a temporary folder: creating, opening, packing,
 * reindexing and copying tables, then checking the bytes on disk or walking the rows through a
 * Workspace. Most tests start from the fixture's table c03, which has four rows, a memo file and
 * an index. Tests of damage and recovery change the files directly while the table is closed and
 * then open it, since that is when the engine detects and repairs. Workspaces and opened tables
 * are kept in inner blocks wherever a later pack, reindex or exclusive open needs the table to
 * itself.
 */
#include "platform/xbase/engine.h"
#include "platform/xbase/table_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/xbase/directory_lock.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/files.h"

namespace go::xbase::test {
namespace {

using namespace ::go::testing_support;

using EngineFiles = EngineTest;

TEST_F(EngineFiles, WritesTheNewerVariantWithItsMarks) {
    const std::string dbf = readFile(dir.file("c03.dbf"));
    // Guards the fixed header positions read below, the highest being byte 29.
    ASSERT_GT(dbf.size(), 32u);
    EXPECT_EQ(static_cast<uint8_t>(dbf[0]), 0x30);
    EXPECT_EQ(static_cast<uint8_t>(dbf[28]), 0x03);  // structural .cdx and memo
    EXPECT_EQ(static_cast<uint8_t>(dbf[29]), 0x78);
    // The count fills bytes 4 to 7, low byte first; with four rows the first byte is enough.
    EXPECT_EQ(static_cast<uint8_t>(dbf[4]), 4);  // record count
    EXPECT_EQ(dbf.back(), 0x1A);
    EXPECT_TRUE(std::filesystem::exists(dir.file("c03.fpt")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("c03.cdx")));
}

TEST_F(EngineFiles, FindsTablesWhateverTheCaseOfTheirNames) {
    // The three files get different mixes of case, so the index and the memo file must be found
    // without regard to case too, not by repeating the spelling of the table's name.
    std::filesystem::rename(dir.file("c03.dbf"), dir.file("C03.DBF"));
    std::filesystem::rename(dir.file("c03.cdx"), dir.file("C03.CDX"));
    std::filesystem::rename(dir.file("c03.fpt"), dir.file("c03.FPT"));
    for (const char* name : {"c03", "C03", "c03.dbf", "C03.Dbf"}) {
        Workspace ws(engine);
        auto h = ws.use(dir.path(), name);
        ASSERT_TRUE(h.isOk()) << name << ": " << h.status().message();
        ASSERT_TRUE((*h)->setOrder("INDX").isOk());
        // A seek result holds a bool, because a failed seek and a key that is not there are
        // different answers; the star takes out the bool.
        ASSERT_TRUE(*(*h)->seek("0005"));
        EXPECT_EQ(*(*h)->text("note"), std::string(300, 'x'));
    }
}

// One object per physical file, however its folder is written: a row written through one
// handle is seen through the other, and exclusive use is refused while either is open.
TEST_F(EngineFiles, OnePhysicalFileIsOneTableWhateverThePathSays) {
    const std::string other = dir.path() + "/./";
    auto a = engine.open(dir.path(), "c03");
    auto b = engine.open(other, "C03.DBF");
    ASSERT_TRUE(a.isOk() && b.isOk());
    EXPECT_EQ(a->get(), b->get());
    EXPECT_TRUE(engine.isOpen(other, "c03"));
    // A third spelling, which goes up and back down into the same folder. It is refused because a
    // and b still hold the table; taken for another file, it would be opened exclusively beside
    // them.
    EXPECT_EQ(engine
                  .open(dir.path() + "/../" + std::filesystem::path(dir.path()).filename().string(),
                        "c03", Use::Exclusive)
                  .status()
                  .code(),
              StatusCode::Locked);
}

TEST_F(EngineFiles, OpenFaultsAreTypedAndNameTheFile) {
    const std::string good = readFile(dir.file("c03.dbf"));
    // The damage functions are only stored here and run inside the loop. Each one meets undamaged
    // files, because the loop writes all three back after every case.
    struct Case {
        const char* what;
        std::function<void()> damage;
        StatusCode code;
        const char* named;
    } cases[] = {
        {"missing table", [&] { std::filesystem::remove(dir.file("c03.dbf")); },
         StatusCode::NotFound, "c03.dbf"},
        {"truncated rows",
         [&] { writeFile(dir.file("c03.dbf"), good.substr(0, good.size() - 40)); },
         StatusCode::Corrupt, "c03.dbf"},
        {"cut in the header", [&] { writeFile(dir.file("c03.dbf"), good.substr(0, 100)); },
         StatusCode::Corrupt, "c03.dbf"},
        {"bad record length",
         [&] {
             std::string b = good;
             // Bytes 10 and 11 hold the record length; with a low byte of 7 it no longer agrees
             // with the widths of the fields.
             b[10] = 7;
             writeFile(dir.file("c03.dbf"), b);
         },
         StatusCode::Corrupt, "c03.dbf"},
        {"missing memo", [&] { std::filesystem::remove(dir.file("c03.fpt")); },
         StatusCode::NotFound, "c03.fpt"},
        {"missing index", [&] { std::filesystem::remove(dir.file("c03.cdx")); },
         StatusCode::NotFound, "c03.cdx"},
        {"damaged index", [&] { writeFile(dir.file("c03.cdx"), std::string(700, 'z')); },
         StatusCode::Corrupt, "c03.cdx"},
    };
    // Read before the loop does any damage, to have the good bytes for putting the files back.
    const std::string fpt = readFile(dir.file("c03.fpt"));
    const std::string cdx = readFile(dir.file("c03.cdx"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        auto t = engine.open(dir.path(), "c03");
        ASSERT_FALSE(t.isOk());
        EXPECT_EQ(t.status().code(), c.code) << t.status().message();
        EXPECT_NE(t.status().message().find(c.named), std::string::npos) << t.status().message();
        // Nothing was written to the damaged files.
        writeFile(dir.file("c03.dbf"), good);
        writeFile(dir.file("c03.fpt"), fpt);
        writeFile(dir.file("c03.cdx"), cdx);
    }
    EXPECT_TRUE(engine.open(dir.path(), "c03").isOk());
}

TEST_F(EngineFiles, ATagItCannotEvaluateIsAnErrorNamingTheTag) {
    TableSpec spec = memberSpec();
    spec.tags.push_back({"ODD", "SOUNDEX(name)", "", false, false});
    Status s = engine.create(dir.path(), "bad", spec);
    EXPECT_EQ(s.code(), StatusCode::Invalid);
    EXPECT_NE(s.message().find("ODD"), std::string::npos) << s.message();
    // The refused create leaves no table behind, so the name stays free.
    EXPECT_FALSE(engine.tableExists(dir.path(), "bad"));
}

TEST_F(EngineFiles, ExclusiveUseIsRefusedWhileTheTableIsOpen) {
    {
        Workspace ws(engine);
        ASSERT_TRUE(ws.use(dir.path(), "c03").isOk());
        EXPECT_EQ(engine.pack(dir.path(), "c03").code(), StatusCode::Locked);
        EXPECT_EQ(engine.reindex(dir.path(), "c03").code(), StatusCode::Locked);
        // Leave to replace a table does not outweigh its being open: Replace settles what happens
        // to an existing table, not to one in use.
        EXPECT_EQ(engine.create(dir.path(), "c03", memberSpec(), IfExists::Replace).code(),
                  StatusCode::Locked);
        EXPECT_EQ(engine.open(dir.path(), "c03", Use::Exclusive).status().code(),
                  StatusCode::Locked);
    }
    auto exclusive = engine.open(dir.path(), "c03", Use::Exclusive);
    ASSERT_TRUE(exclusive.isOk());
    // The refusal works the other way as well: an exclusive hold keeps out ordinary use, even
    // within the same engine.
    Workspace ws(engine);
    EXPECT_EQ(ws.use(dir.path(), "c03").status().code(), StatusCode::Locked);
}

TEST_F(EngineFiles, CreateRefusesToOverwriteUnlessAskedTo) {
    // C03 and c03 are one name here, so a table spelled otherwise still counts as existing.
    EXPECT_EQ(engine.create(dir.path(), "C03", memberSpec()).code(), StatusCode::Exists);
    ASSERT_TRUE(engine.create(dir.path(), "c03", memberSpec(), IfExists::Replace).isOk());
    auto t = engine.open(dir.path(), "c03");
    ASSERT_TRUE(t.isOk());
    EXPECT_EQ((*t)->recordCount(), 0u);
}

TEST_F(EngineFiles, PackRemovesDeletedRowsRenumbersAndKeepsMemos) {
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "c03");
        ASSERT_TRUE(h.gotoRecno(1).isOk());
        ASSERT_TRUE(h.markDeleted().isOk());
        ASSERT_TRUE(h.gotoRecno(3).isOk());
        ASSERT_TRUE(h.markDeleted().isOk());
        // Memo rewritten several times: dead blocks that pack drops.
        ASSERT_TRUE(h.gotoRecno(4).isOk());
        // Each round writes 200 equal letters, from 'a' to 'e'. The last, 'a' + 4, is the memo
        // that must be read after the pack.
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(h.putText("note", std::string(200, 'a' + i)).isOk());
    }
    // Measured after the workspace has closed the table and before the pack, so the size includes
    // the blocks left by the earlier rounds.
    const auto before = std::filesystem::file_size(dir.file("c03.fpt"));
    ASSERT_TRUE(engine.pack(dir.path(), "c03").isOk());
    EXPECT_LT(std::filesystem::file_size(dir.file("c03.fpt")), before);
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "c03");
    // Records 2 and 4 are left, with the numbers 0001 and 0005, and become records 1 and 2. That
    // is why the seek for 0005 lands on 2.
    EXPECT_EQ(h.table().recordCount(), 2u);
    EXPECT_EQ(walk(h), "0001,0005");
    ASSERT_TRUE(h.setOrder("indx").isOk());
    ASSERT_TRUE(*h.seek("0005"));
    EXPECT_EQ(h.recno(), 2u);
    EXPECT_EQ(*h.text("note"), std::string(200, 'e'));
    EXPECT_FALSE(std::filesystem::exists(dir.file("c03.dbf.new")));
}

TEST_F(EngineFiles, AnInterruptedPackIsFinishedOrUndoneOnOpen) {
    // Packed files complete and marked, renames not done: the next open finishes them.
    const std::string dbf = readFile(dir.file("c03.dbf"));
    std::string packed = dbf;
    {
        auto t = engine.open(dir.path(), "c03");
        const uint16_t hl = (*t)->header().headerLength, rl = (*t)->header().recordLength;
        // A packed file made by hand: the header, then only the second row, as hl + rl skips the
        // first, then the end mark. The count in bytes 4 to 7 is set to 1 to agree with it.
        packed = dbf.substr(0, hl) + dbf.substr(hl + rl, rl) + "\x1A";
        packed[4] = 1;
        packed[5] = packed[6] = packed[7] = 0;
    }
    writeFile(dir.file("c03.dbf.new"), packed);
    // The marker says that the new files are complete. With it, the open puts c03.dbf.new in the
    // table's place; without it, as further down, a file of that name is thrown away.
    writeFile(dir.file("c03.dbf.pack"), "pack\n");
    {
        auto t = engine.open(dir.path(), "c03");
        ASSERT_TRUE(t.isOk()) << t.status().message();
        EXPECT_EQ((*t)->recordCount(), 1u);
        // The index on disk still describes four rows, so taking over a table of one row makes the
        // open rebuild it.
        EXPECT_TRUE((*t)->indexRepairedOnOpen());
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("c03.dbf.pack")));
    // New files without the marker: the pack did not finish writing them; the table stands.
    writeFile(dir.file("c03.dbf.new"), "half");
    auto t = engine.open(dir.path(), "c03");
    ASSERT_TRUE(t.isOk());
    // Still the one row of the finished pack: the unmarked file was not taken for the table.
    EXPECT_EQ((*t)->recordCount(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir.file("c03.dbf.new")));
}

TEST_F(EngineFiles, AStaleOrForeignIndexIsRebuiltFromTheRows) {
    // An index of another order (as a crash between row and index write leaves it): swap two
    // rows' member numbers behind the index's back.
    std::string dbf = readFile(dir.file("c03.dbf"));
    // Two bytes, low byte first: 0x88 0x01 would give 136 + 256 = 392. The casts keep a byte above
    // 0x7F from being widened as a negative number.
    const size_t hl = static_cast<uint8_t>(dbf[8]) | (static_cast<uint8_t>(dbf[9]) << 8);
    const size_t rl = static_cast<uint8_t>(dbf[10]) | (static_cast<uint8_t>(dbf[11]) << 8);
    // hl + 1 steps over the deletion byte of record 1 to its member number. 0003 becomes 0009 in
    // the row, while the index still has the key 0003.
    dbf.replace(hl + 1, 4, "0009");
    writeFile(dir.file("c03.dbf"), dbf);
    const std::string staleIndex = readFile(dir.file("c03.cdx"));
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "c03");
    EXPECT_TRUE(h.table().indexRepairedOnOpen());
    // The flag alone would not show that the repair reached the disk, so the bytes must differ
    // from the stale ones as well.
    EXPECT_NE(readFile(dir.file("c03.cdx")), staleIndex);
    ASSERT_TRUE(h.setOrder("indx").isOk());
    EXPECT_EQ(walk(h), "0001,0002,0005,0009");
    (void)rl;
}

TEST_F(EngineFiles, CopiesAStructureWithEveryTag) {
    auto source = engine.open(dir.path(), "c03");
    ASSERT_TRUE(source.isOk());
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "c03");
        ASSERT_TRUE(h.gotoRecno(2).isOk());
        ASSERT_TRUE(h.markDeleted().isOk());
    }
    // The second round copies over the table made by the first, so that one must be closed by
    // then; everything that holds it ends with its round. The source stays open throughout.
    for (bool withRows : {false, true}) {
        SCOPED_TRACE(withRows);
        ASSERT_TRUE(engine
                        .copyStructure(**source, dir.path(), "copy",
                                       withRows ? StructureCopy::WithRows : StructureCopy::Empty)
                        .isOk());
        auto copy = engine.open(dir.path(), "copy");
        ASSERT_TRUE(copy.isOk());
        ASSERT_EQ((*copy)->orders().size(), 3u);
        EXPECT_EQ((*copy)->orders()[2].info().forExpr, "paid");
        EXPECT_EQ((*copy)->header().recordLength, (**source).header().recordLength);
        // Three of the four rows: the one marked deleted above is left out when rows are copied.
        EXPECT_EQ((*copy)->recordCount(), withRows ? 3u : 0u);
        if (withRows) {
            Workspace ws(engine);
            Handle& h = **ws.use(dir.path(), "copy");
            ASSERT_TRUE(h.setOrder("indx").isOk());
            EXPECT_EQ(walk(h), "0002,0003,0005");
            ASSERT_TRUE(*h.seek("0002"));
            EXPECT_EQ(*h.text("note"), "\xA4\x70 memo");
        }
    }
}

TEST_F(EngineFiles, ReindexRebuildsADamagedTagTree) {
    // Keep the tag directory and headers, damage the key pages.
    std::string cdx = readFile(dir.file("c03.cdx"));
    ASSERT_GT(cdx.size(), 3000u);
    // Overwrites the last 512 bytes and leaves the front of the file alone. That front is what
    // allows a repair: an index file of nothing but z, as in the test of open faults, is refused
    // as Corrupt instead.
    for (size_t i = cdx.size() - 512; i < cdx.size(); ++i) cdx[i] = '\x7F';
    writeFile(dir.file("c03.cdx"), cdx);
    {
        // An index of ours whose pages are damaged (as a loss of power can leave pages written
        // in place) is made again from the rows by a writable open,
        auto opened = engine.open(dir.path(), "c03");
        GO_ASSERT_OK(opened);
        EXPECT_TRUE((*opened)->indexRepairedOnOpen());
    }
    EXPECT_TRUE(checkTable(FileSystem::real(), dir.file("c03.dbf")).clean());
    // and, damaged again, by a reindex.
    writeFile(dir.file("c03.cdx"), cdx);
    // Reindex must accept a table whose index is damaged, so it has to take its keys from the rows
    // and not from the old pages.
    ASSERT_TRUE(engine.reindex(dir.path(), "c03").isOk());
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "c03");
    ASSERT_TRUE(h.setOrder("name").isOk());
    EXPECT_EQ(walk(h), "0005,0001,0003,0002");
}

// A tag of keys longer than the radix sort takes is sorted by its first eight bytes, then the
// rest and the record number: rows sharing long prefixes, and equal keys, come out as a stable
// sort of the rows puts them.
TEST(EngineLongKeys, ARebuildSortsKeysOfThirtyBytesByKeyThenRecordNumber) {
    TempDir dir;
    Engine engine{FileSystem::real(), EngineOptions{false}};
    TableSpec spec;
    spec.fields = {{"INDX", 'C', 4, 0, 0}, {"ADDR", 'C', 30, 0, 0}};
    spec.tags = {{"ADDR", "addr", "", false, false}};
    ASSERT_TRUE(engine.create(dir.path(), "a", spec).isOk());
    std::vector<std::pair<std::string, uint32_t>> want;
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "a");
        for (uint32_t r = 1; r <= 400; ++r) {
            // Eight equal bytes, then a ninth that sorts apart from the record order, and
            // every seventh address the same as another.
            std::string addr = "TAIPEI C" + std::to_string((r * 37) % 11) + " LANE " +
                               std::to_string((r % 7 == 0 ? 5 : r * 53) % 97);
            // Padded to the field's width, as the key is compared. Row 1 gives \"TAIPEI C4 LANE
            // 53\"; rows 7 and 84 both give \"TAIPEI C6 LANE 5\", a tie that only the record
            // number can settle.
            addr.resize(30, ' ');
            GO_ASSERT_OK(h.appendBlank());
            GO_ASSERT_OK(h.putText("indx", std::to_string(r)));
            GO_ASSERT_OK(h.putText("addr", addr));
            GO_ASSERT_OK(h.write());
            want.emplace_back(addr, r);
        }
    }
    // Compares addresses alone. The pairs were added in record order and the sort is stable, so
    // equal addresses stay in rising record number, the order the index must give.
    std::stable_sort(want.begin(), want.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Until now the keys were added as the rows were written; this sorts all of them at once,
    // which is the path under test.
    ASSERT_TRUE(engine.reindex(dir.path(), "a").isOk());
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "a");
    GO_ASSERT_OK(h.setOrder("addr"));
    size_t i = 0;
    for (Status moved = h.goTop(); moved.isOk() && !h.eof(); moved = h.skip(), ++i) {
        // Stops before want[i] is read past its end, should the index give more entries than there
        // are rows.
        ASSERT_LT(i, want.size());
        EXPECT_EQ(h.recno(), want[i].second) << "position " << i;
    }
    // The loop also ends when a move fails, so the count is needed to show that every row was
    // reached.
    EXPECT_EQ(i, want.size());
    EXPECT_TRUE(checkTable(FileSystem::real(), dir.file("a.dbf")).clean());
}

TEST(DirectoryLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempDir dir;
    {
        // The lock belongs to the result and is held until the block ends. The second attempt
        // comes from the same process and must be refused all the same.
        auto first = DirectoryLock::acquire(FileSystem::real(), dir.path());
        ASSERT_TRUE(first.isOk()) << first.status().message();
        auto second = DirectoryLock::acquire(FileSystem::real(), dir.path());
        ASSERT_FALSE(second.isOk());
        EXPECT_EQ(second.status().code(), StatusCode::Locked);
        EXPECT_NE(second.status().message().find("another running copy"), std::string::npos);
    }
    EXPECT_TRUE(DirectoryLock::acquire(FileSystem::real(), dir.path()).isOk());
}

}  // namespace
}  // namespace go::xbase::test
