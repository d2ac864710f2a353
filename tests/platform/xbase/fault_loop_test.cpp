// One operation re-run with a failure injected at its first, second, third ... file call: the call
// reports the failure, and the table then opens with either the old or the new rows, whole, and
// checks clean.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/xbase/table_check.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/fault_file_system.h"

namespace go::xbase::test {
namespace {

using namespace ::go::testing_support;

using FaultLoop = EngineTest;

std::string rowSummary(Handle& h) {
    return *h.text("indx") + "|" + *h.text("name") + "|" + *h.text("note");
}

// The rows of c03 in INDX order, each with its memo; a failed open gives no rows.
std::vector<std::string> rowsAs(Engine& engine, const std::string& dir, Use use) {
    Workspace ws(engine);
    auto h = ws.use(dir, "c03", {}, use);
    std::vector<std::string> rows;
    if (!h) return rows;
    GO_EXPECT_OK((*h)->setOrder("indx"));
    Status moved = (*h)->goTop();
    for (; moved.isOk() && !(*h)->eof(); moved = (*h)->skip()) rows.push_back(rowSummary(**h));
    GO_EXPECT_OK(moved);
    return rows;
}

std::vector<std::string> allRows(Engine& engine, const std::string& dir) {
    auto opened = engine.open(dir, "c03");
    EXPECT_TRUE(opened.isOk()) << opened.status().message();
    return rowsAs(engine, dir, Use::Shared);
}

// Copies the fixture's files to a fresh folder of `runs` for one run.
std::string freshCopy(const TempDir& from, const TempDir& runs, const std::string& name) {
    const std::string to = runs.file(name);
    std::filesystem::create_directories(to);
    for (const char* f : {"c03.dbf", "c03.fpt", "c03.cdx"})
        std::filesystem::copy_file(from.file(f), to + "/" + f);
    return to;
}

// Run for a row in the header's page and for one pages past it (a table opened for writing is
// mapped, and a row's page must keep its committed bytes while the file under it is written).
TEST_F(FaultLoop, CommitFailingAtEachFileCall) {
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "c03");
        for (int i = 0; i < 300; ++i) {
            GO_ASSERT_OK(h.appendBlank());
            GO_ASSERT_OK(h.putText("indx", "p" + std::to_string(i)));
        }
    }
    Engine plain(FileSystem::real(), EngineOptions{false});
    const auto before = allRows(plain, dir.path());
    for (const uint32_t target : {2u, 290u}) {
        SCOPED_TRACE(target);
        std::vector<std::string> after;
        bool sawEveryCall = false;
        TempDir runs;
        for (uint64_t n = 1; n < 60 && !sawEveryCall; ++n) {
            SCOPED_TRACE(n);
            const std::string run = freshCopy(dir, runs, std::to_string(n));
            FaultFileSystem fs;
            Status s;
            {
                Engine engine(fs, EngineOptions{true});
                Workspace ws(engine);
                Handle& h = **ws.use(run, "c03");
                ASSERT_TRUE(h.setBuffering(Buffering::Table).isOk());
                ASSERT_TRUE(h.gotoRecno(target).isOk());
                ASSERT_TRUE(h.putText("name", "changed").isOk());
                ASSERT_TRUE(h.putText("note", "a new memo").isOk());
                ASSERT_TRUE(h.appendBlank().isOk());
                ASSERT_TRUE(h.putText("indx", "0009").isOk());
                ASSERT_TRUE(h.putText("note", std::string(500, 'm')).isOk());
                fs.arm(n, FaultFileSystem::Fault::Fail);
                s = h.writeAll();
                if (!fs.fired()) {
                    ASSERT_TRUE(s.isOk()) << s.message();
                    sawEveryCall = true;
                    // The index took its changed pages in place, so the faults above fell among
                    // those writes too.
                    const auto& log = fs.log();
                    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& step) {
                        return step.starts_with("write c03.cdx ");
                    }));
                } else if (!s.isOk()) {
                    // (A fault after the count is written leaves the commit saved: the index file
                    // or the end mark is then left to the next write.)
                    EXPECT_EQ(s.code(), StatusCode::IoError) << s.message();
                    // The open table still reads the rows as they were.
                    h.revertAll();
                    EXPECT_EQ(rowsAs(engine, run, Use::Shared), before);
                }
            }
            Engine check(FileSystem::real(), EngineOptions{false});
            const auto rows = allRows(check, run);
            if (sawEveryCall) after = rows;
            // All or nothing as the caller was told: a failed commit left every row as it was, a
            // saved one holds both rows.
            if (s.isOk())
                EXPECT_EQ(rows.size(), before.size() + 1);
            else
                EXPECT_EQ(rows, before);
            for (const auto& f : checkTable(FileSystem::real(), run + "/c03.dbf").faults)
                ADD_FAILURE() << f;
            std::filesystem::remove_all(run);
        }
        ASSERT_TRUE(sawEveryCall);
        EXPECT_EQ(after.size(), before.size() + 1);
    }
}

TEST_F(FaultLoop, PackFailingAtEachFileCall) {
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "c03");
        ASSERT_TRUE(h.gotoRecno(1).isOk());
        ASSERT_TRUE(h.markDeleted().isOk());
    }
    Engine plain(FileSystem::real(), EngineOptions{false});
    const auto live = allRows(plain, dir.path());
    bool sawEveryCall = false;
    TempDir runs;
    for (uint64_t n = 1; n < 60 && !sawEveryCall; ++n) {
        SCOPED_TRACE(n);
        const std::string run = freshCopy(dir, runs, "p" + std::to_string(n));
        FaultFileSystem fs;
        {
            Engine engine(fs, EngineOptions{true});
            fs.arm(n, FaultFileSystem::Fault::Fail);
            const Status s = engine.pack(run, "c03");
            sawEveryCall = !fs.fired();
            if (sawEveryCall) {
                ASSERT_TRUE(s.isOk()) << s.message();
            }
        }
        // A reader first: it reads the old rows or the packed ones with their own memos, or is
        // told the pack is to be finished, never rows of one with memos of the other.
        {
            Engine reader(FileSystem::real(), EngineOptions{false});
            auto opened = reader.open(run, "c03", Use::ReadOnly);
            if (opened) {
                EXPECT_EQ(rowsAs(reader, run, Use::ReadOnly), live);
            } else {
                EXPECT_NE(opened.status().message().find("pack was interrupted"), std::string::npos)
                    << opened.status().message();
            }
        }
        Engine check(FileSystem::real(), EngineOptions{false});
        // Packed or not, the live rows are all there, whole, and nothing else.
        EXPECT_EQ(allRows(check, run), live);
        for (const auto& f : checkTable(FileSystem::real(), run + "/c03.dbf").faults)
            ADD_FAILURE() << f;
        std::filesystem::remove_all(run);
    }
    EXPECT_TRUE(sawEveryCall);
}

}  // namespace
}  // namespace go::xbase::test
