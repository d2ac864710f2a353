// A commit whose index file cannot be rewritten (a full disk, a read-only folder) is saved and
// says so; the table goes on opening and seeking by the orders in memory, and the index file is
// rewritten once the disk takes it again.

#include <gtest/gtest.h>

#include "platform/xbase/table_check.h"
#include "refusing_file_system.h"
#include "tests/support/engine_fixture.h"

namespace go::xbase::test {
namespace {

using namespace ::go::testing_support;

using IndexFault = EngineTest;

Status appendMember(Handle& h, const std::string& indx) {
    GO_TRY(h.appendBlank());
    GO_TRY(h.putText("indx", indx));
    GO_TRY(h.putText("note", "memo of " + indx));
    return h.write();
}

TEST_F(IndexFault, ASaveWhoseIndexCannotBeWrittenIsSavedAndTheTableStillOpens) {
    // No new index file, and no write to the one there is.
    RefusingFileSystem fs(std::vector<std::string>{".cdx.tmp", ".cdx"});
    fs.refuse(true);
    fs.refuseWrites(true);
    {
        // Given a disk that takes no new index file, a save is reported saved
        Engine full(fs, EngineOptions{false});
        Workspace ws(full);
        auto h = ws.use(dir.path(), "c03");
        GO_ASSERT_OK(h);
        GO_ASSERT_OK((*h)->setBuffering(Buffering::Row));
        GO_ASSERT_OK(appendMember(**h, "0007"));
        const Status& fault = (*h)->table().indexFault();
        EXPECT_EQ(fault.code(), StatusCode::IoError);
        EXPECT_NE(fault.message().find("the rows are saved"), std::string::npos) << fault.message();
    }
    {
        // and the table opens again for writing, seeks by the rows, and takes more rows
        Engine full(fs, EngineOptions{false});
        Workspace ws(full);
        auto h = ws.use(dir.path(), "c03");
        GO_ASSERT_OK(h);
        EXPECT_FALSE((*h)->table().indexFault().isOk());
        GO_ASSERT_OK((*h)->setOrder("indx"));
        auto found = (*h)->seek("0007");
        GO_ASSERT_OK(found);
        EXPECT_TRUE(*found);
        GO_ASSERT_OK((*h)->setBuffering(Buffering::Row));
        GO_ASSERT_OK(appendMember(**h, "0008"));
    }
    EXPECT_FALSE(checkTable(FileSystem::real(), dir.file("c03.dbf")).clean());

    // When the disk takes it again, the next save writes the index file.
    fs.refuse(false);
    Engine roomy(fs, EngineOptions{false});
    Workspace ws(roomy);
    auto h = ws.use(dir.path(), "c03");
    GO_ASSERT_OK(h);
    GO_EXPECT_OK((*h)->table().indexFault());
    EXPECT_TRUE((*h)->table().indexRepairedOnOpen());
    const CheckReport r = checkTable(FileSystem::real(), dir.file("c03.dbf"));
    EXPECT_TRUE(r.clean()) << testing::PrintToString(r.faults);
    GO_ASSERT_OK((*h)->setOrder("indx"));
    EXPECT_EQ(walk(**h), "0001,0002,0003,0005,0007,0008");
}

}  // namespace
}  // namespace go::xbase::test
