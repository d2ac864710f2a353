// Faults met after a table's files opened cleanly: a file that cannot be opened, a read that
// fails or comes back short, a lock the system refuses, a commit that fails. Each is reported with
// its code and a message naming the file, changes nothing on disk and crashes nothing.

#include <gtest/gtest.h>

#include "disk_fault_test.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/files.h"

namespace go::xbase::test {
namespace {

using namespace ::go::testing_support;
using Fault = DiskFaultFileSystem::Fault;

using DiskFaults = DiskFaultTest;

TEST_F(DiskFaults, AFileThatCannotBeReadAtOpenIsReportedAndLeftAsItWas) {
    const auto before = snapshot(dir.path());
    struct Case {
        const char* suffix;
        Fault fault;
        Use use;
        StatusCode code;
        const char* names;
    } cases[] = {
        {".dbf", Fault::FailOpen, Use::Shared, StatusCode::IoError, "c03.dbf"},
        {".fpt", Fault::FailOpen, Use::ReadOnly, StatusCode::IoError, "c03.fpt"},
        {".cdx", Fault::FailOpen, Use::Shared, StatusCode::IoError, "c03.cdx"},
        {".dbf", Fault::FailSize, Use::ReadOnly, StatusCode::IoError, "c03.dbf"},
        {".dbf", Fault::FailRead, Use::ReadOnly, StatusCode::IoError, "c03.dbf"},
        {".dbf", Fault::FailRead, Use::Shared, StatusCode::IoError, "c03.dbf"},
        {".fpt", Fault::FailSize, Use::Shared, StatusCode::IoError, "c03.fpt"},
        {".fpt", Fault::FailRead, Use::ReadOnly, StatusCode::IoError, "c03.fpt"},
        // Half a memo header is a header too short to trust.
        {".fpt", Fault::ShortRead, Use::Shared, StatusCode::Corrupt, "c03.fpt"},
        {".cdx", Fault::FailRead, Use::Shared, StatusCode::IoError, "c03.cdx"},
        {".cdx", Fault::FailSize, Use::ReadOnly, StatusCode::IoError, "c03.cdx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.suffix) + " " + std::to_string(static_cast<int>(c.fault)));
        fs.arm(c.suffix, c.fault);
        auto opened = faulty.open(dir.path(), "c03", c.use);
        fs.disarm();
        ASSERT_FALSE(opened.isOk());
        EXPECT_EQ(opened.status().code(), c.code) << opened.status().message();
        EXPECT_TRUE(mentions(opened.status(), c.names)) << opened.status().message();
        EXPECT_FALSE(faulty.isOpen(dir.path(), "c03"));
        EXPECT_EQ(changedFiles(dir.path(), before), std::vector<std::string>{});
    }
    // Once the disk reads again, the table opens with its rows.
    auto opened = faulty.open(dir.path(), "c03");
    GO_ASSERT_OK(opened);
    EXPECT_EQ((*opened)->recordCount(), 4u);
}

TEST_F(DiskFaults, AMemoThatCannotBeReadIsAnErrorNeverAnEmptyText) {
    Workspace ws(faulty);
    auto h = ws.use(dir.path(), "c03");
    GO_ASSERT_OK(h);
    Handle& handle = **h;
    GO_ASSERT_OK(handle.goTop());
    ASSERT_EQ(*handle.text("indx"), "0003");
    struct Case {
        Fault fault;
        StatusCode code;
        const char* says;
    } cases[] = {
        {Fault::FailRead, StatusCode::IoError, "cannot read"},
        // The memo's length is in its block header; fewer bytes than that is a memo cut off.
        {Fault::ShortRead, StatusCode::Corrupt, "cut off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        fs.arm(".fpt", c.fault);
        const auto text = handle.text("note");
        const auto value = handle.value("note");
        fs.disarm();
        ASSERT_FALSE(text.isOk());
        EXPECT_EQ(text.status().code(), c.code);
        EXPECT_TRUE(mentions(text.status(), "c03.fpt")) << text.status().message();
        EXPECT_TRUE(mentions(text.status(), c.says)) << text.status().message();
        ASSERT_FALSE(value.isOk());
        EXPECT_EQ(value.status().code(), c.code);
        // The row's other fields do not depend on the memo file.
        EXPECT_EQ(*handle.number("fee"), 1200);
    }
    EXPECT_EQ(*handle.text("note"), "first line\r\nsecond");
}

TEST_F(DiskFaults, LocksTheSystemRefusesKeepATableFromOpeningAndACommitFromWriting) {
    const auto before = snapshot(dir.path());
    for (Use use : {Use::ReadOnly, Use::Shared, Use::Exclusive}) {
        SCOPED_TRACE(static_cast<int>(use));
        fs.arm(".dbf", Fault::FailLock);
        auto opened = faulty.open(dir.path(), "c03", use);
        fs.disarm();
        ASSERT_FALSE(opened.isOk());
        EXPECT_EQ(opened.status().code(), StatusCode::IoError);
        EXPECT_TRUE(mentions(opened.status(), "c03.dbf")) << opened.status().message();
    }
    Workspace ws(faulty);
    Handle& h = **ws.use(dir.path(), "c03");
    GO_ASSERT_OK(h.setBuffering(Buffering::Row));
    GO_ASSERT_OK(h.appendBlank());
    GO_ASSERT_OK(h.putText("indx", "0042"));
    GO_ASSERT_OK(h.putText("note", "kept in the buffer"));
    // The commit takes its lock before it writes a byte.
    fs.arm(".dbf", Fault::FailLock);
    const Status refused = h.write();
    fs.disarm();
    EXPECT_EQ(refused.code(), StatusCode::IoError) << refused.message();
    EXPECT_TRUE(refused.message().starts_with("c03.dbf: ")) << refused.message();
    EXPECT_EQ(changedFiles(dir.path(), before), std::vector<std::string>{});
    // The row is still buffered, and written once the lock is granted.
    ASSERT_TRUE(h.hasChanges());
    GO_ASSERT_OK(h.write());
    EXPECT_EQ(h.table().recordCount(), 5u);
    EXPECT_EQ(*h.text("note"), "kept in the buffer");
}

TEST_F(DiskFaults, AfterACommitFailedTheTableTakesNoMoreWritesUntilOpenedAgain) {
    FaultFileSystem failing;
    Engine engine(failing, EngineOptions{false});
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "c03");
        GO_ASSERT_OK(h.setBuffering(Buffering::Row));
        GO_ASSERT_OK(h.goTop());
        GO_ASSERT_OK(h.putText("note", "a new memo"));
        failing.arm(1, FaultFileSystem::Fault::Fail);
        const Status first = h.write();
        failing.disarm();
        ASSERT_TRUE(failing.fired());
        EXPECT_EQ(first.code(), StatusCode::IoError) << first.message();
        // The same fault is given again, saying why, for every later write through this table.
        const Status again = h.write();
        EXPECT_EQ(again.code(), StatusCode::IoError);
        EXPECT_TRUE(mentions(again, "takes no more writes until it is opened again"))
            << again.message();
        for (const Status& s : {h.table().reindex(), h.table().takeInRowsPastCount()})
            EXPECT_EQ(s.message(), again.message());
        EXPECT_TRUE(h.hasChanges());
    }
    // A commit that cannot learn the table's length, to journal the rows it changes, writes none.
    {
        const auto before = snapshot(dir.path());
        Workspace ws(faulty);
        Handle& h = **ws.use(dir.path(), "c03");
        GO_ASSERT_OK(h.setBuffering(Buffering::Row));
        GO_ASSERT_OK(h.goTop());
        GO_ASSERT_OK(h.putText("name", "changed"));
        fs.arm(".dbf", Fault::FailSize);
        const Status failed = h.write();
        fs.disarm();
        EXPECT_EQ(failed.code(), StatusCode::IoError);
        EXPECT_TRUE(mentions(failed, "c03.dbf")) << failed.message();
        EXPECT_EQ(changedFiles(dir.path(), before), std::vector<std::string>{});
    }
    // Opened again, the table has its rows as they were and takes the change.
    Workspace ws(engine);
    Handle& h = **ws.use(dir.path(), "c03");
    GO_ASSERT_OK(h.goTop());
    EXPECT_EQ(*h.text("note"), "first line\r\nsecond");
    GO_ASSERT_OK(h.putText("note", "a new memo"));
    EXPECT_EQ(*h.text("note"), "a new memo");
}

TEST_F(DiskFaults, APackWhoseReadsFailChangesNothingUntilItsFilesAreInPlace) {
    {
        Workspace ws(engine);
        Handle& h = **ws.use(dir.path(), "c03");
        GO_ASSERT_OK(h.gotoRecno(2));
        GO_ASSERT_OK(h.markDeleted());
        GO_ASSERT_OK(h.write());
    }
    const auto before = snapshot(dir.path());
    // The n-th read of the memo file fails, for n = 1, 2, ...: the table's open, the pack's own
    // open of the memo file, the memos it copies, the open after the pack.
    uint64_t n = 0;
    for (;; ++n) {
        SCOPED_TRACE(n);
        ASSERT_LT(n, 40u);
        fs.arm(".fpt", Fault::FailRead, n);
        const Status packed = faulty.pack(dir.path(), "c03");
        fs.disarm();
        if (packed.isOk()) break;
        EXPECT_EQ(packed.code(), StatusCode::IoError) << packed.message();
        EXPECT_TRUE(mentions(packed, "c03.fpt")) << packed.message();
        // Only the open that follows a finished pack meets the packed files.
        if (!changedFiles(dir.path(), before).empty()) break;
    }
    // Reads of the memos being copied were among those that failed.
    EXPECT_GT(n, 2u);
    auto t = faulty.open(dir.path(), "c03", Use::ReadOnly);
    GO_ASSERT_OK(t);
    ASSERT_EQ((*t)->recordCount(), 3u);
    EXPECT_EQ(*(*t)->memo(1, 5), "first line\r\nsecond");
    EXPECT_EQ(*(*t)->memo(3, 5), std::string(300, 'x'));
}

}  // namespace
}  // namespace go::xbase::test
