// Locks between processes: a second process of ours is refused what would clash with the table
// this one holds, and gets it once this one lets go. Each question is asked by a forked child
// with its own engine, which answers with its exit code.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "platform/xbase/engine.h"
#include "platform/xbase/table_lock.h"
#include "platform/xbase/workspace.h"
#include "tests/support/status_assert.h"
#include "tests/support/temp_dir.h"

namespace go::xbase::test {
namespace {

using namespace ::go::testing_support;

constexpr int kOk = 0, kLocked = 10, kOther = 11, kCrashed = 12;

TableSpec lockSpec() {
    TableSpec spec;
    spec.fields = {{"SEQ", 'N', 6, 0, 0}, {"NOTE", 'M', 4, 0, 0}};
    spec.tags = {{"SEQ", "STR(seq,6)", "", false, false}};
    return spec;
}

RowWrite rowOf(const Table& t, int seq) {
    RowWrite w;
    w.bytes = t.blankRecord();
    const std::string digits = std::to_string(seq);
    w.bytes.replace(1 + 6 - digits.size(), digits.size(), digits);
    w.memos.emplace_back(1, "note " + digits);
    return w;
}

// Runs `ask` in a child process with an engine of its own and gives the kind of its answer.
int inOtherProcess(const std::function<Status(Engine&)>& ask) {
    const pid_t child = ::fork();
    if (child == 0) {
        Engine engine;
        const Status s = ask(engine);
        if (!s) std::fprintf(stderr, "other process: %s\n", s.message().c_str());
        _exit(s.isOk() ? kOk : s.code() == StatusCode::Locked ? kLocked : kOther);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return kCrashed;
    return WEXITSTATUS(status);
}

Status openAs(Engine& engine, const std::string& dir, Use use) {
    auto t = engine.open(dir, "locked", use);
    return t ? Status::ok() : t.status();
}

class TableLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        GO_ASSERT_OK(engine.create(dir.path(), "locked", lockSpec()));
        auto t = engine.open(dir.path(), "locked");
        GO_ASSERT_OK(t);
        std::vector<RowWrite> rows;
        for (int seq = 1; seq <= 3; ++seq) rows.push_back(rowOf(**t, seq));
        GO_ASSERT_OK((*t)->commit(std::move(rows)));
    }
    TempDir dir;
    Engine engine;
};

TEST_F(TableLockTest, WhatAnotherProcessMayDoWhileThisOneHoldsTheTable) {
    const std::string d = dir.path();
    struct Case {
        const char* what;
        Use held;
        std::function<Status(Engine&)> ask;
        int expected;
    };
    // (In this order: the replacing case leaves the table empty for the ones after it.)
    const std::vector<Case> cases = {
        {"a whole-table read beside the writer", Use::Shared,
         [&](Engine& e) {
             Workspace ws(e);
             uint32_t rows = 0;
             GO_TRY(scanOnce(ws, d, "locked", "", [&](const RecordView&, uint32_t) {
                 ++rows;
                 return true;
             }));
             return rows == 3 ? Status::ok() : invalid("rows seen: " + std::to_string(rows));
         },
         kOk},
        {"pack while it is open for writing", Use::Shared,
         [&](Engine& e) { return e.pack(d, "locked"); }, kLocked},
        {"pack while it is open read only", Use::ReadOnly,
         [&](Engine& e) { return e.pack(d, "locked"); }, kLocked},
        {"reindex while it is open", Use::Shared, [&](Engine& e) { return e.reindex(d, "locked"); },
         kLocked},
        {"replace while it is open", Use::ReadOnly,
         [&](Engine& e) { return e.create(d, "locked", lockSpec(), IfExists::Replace); }, kLocked},
        {"a second writer", Use::Shared, [&](Engine& e) { return openAs(e, d, Use::Shared); },
         kLocked},
        {"exclusive use", Use::ReadOnly, [&](Engine& e) { return openAs(e, d, Use::Exclusive); },
         kLocked},
        {"a reader beside the writer", Use::Shared,
         [&](Engine& e) { return openAs(e, d, Use::ReadOnly); }, kOk},
        {"a writer beside the reader", Use::ReadOnly,
         [&](Engine& e) { return openAs(e, d, Use::Shared); }, kOk},
        {"any open while it is held exclusively", Use::Exclusive,
         [&](Engine& e) { return openAs(e, d, Use::ReadOnly); }, kLocked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            auto held = engine.open(d, "locked", c.held);
            GO_ASSERT_OK(held);
            EXPECT_EQ(inOtherProcess(c.ask), c.expected);
        }
        // Once this process lets go, the other gets what it asked for.
        EXPECT_EQ(inOtherProcess(c.ask), kOk);
    }
}

TEST_F(TableLockTest, AReaderOfAnotherProcessWaitsOutACommitThenReadsItWhole) {
    const std::string d = dir.path();
    std::string row;
    DbfHeader header;
    {
        auto t = engine.open(d, "locked", Use::ReadOnly);
        GO_ASSERT_OK(t);
        header = (*t)->header();
        row = rowOf(**t, 4).bytes;
    }
    // This process is in the middle of a commit, as commit() writes one: it holds the commit
    // slot, and the new row is written while the header does not count it yet.
    auto writing = FileSystem::real().open(dir.file("locked.dbf"), OpenMode::ReadWrite);
    GO_ASSERT_OK(writing);
    auto committing = std::make_unique<CommitLock>(**writing, LockMode::Exclusive, "locked.dbf");
    GO_ASSERT_OK(committing->status());
    const uint64_t at = header.headerLength + uint64_t{3} * header.recordLength;
    GO_ASSERT_OK((*writing)->writeAt(at, row.data(), row.size()));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t reader = ::fork();
    if (reader == 0) {
        ::close(ready[0]);
        (void)!::write(ready[1], "r", 1);
        Engine e;
        auto t = e.open(d, "locked", Use::ReadOnly);
        if (!t) _exit(kOther);
        // Read once the commit ended: the four rows it counts, the last one whole.
        const bool whole = (*t)->recordCount() == 4 && (*t)->record(4) == row;
        _exit(whole ? kOk : kOther);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::usleep(300 * 1000);
    int status = 0;
    EXPECT_EQ(::waitpid(reader, &status, WNOHANG), 0) << "the reader did not wait for the commit";
    // The commit ends: the header counts the row, and the slot is let go.
    const uint8_t count[4] = {4, 0, 0, 0};
    GO_ASSERT_OK((*writing)->writeAt(4, count, sizeof count));
    const uint8_t end = 0x1A;
    GO_ASSERT_OK((*writing)->writeAt(at + row.size(), &end, 1));
    committing.reset();
    ASSERT_EQ(::waitpid(reader, &status, 0), reader);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kOk);
}

TEST_F(TableLockTest, TheRefusalSaysWhyAndTheHolderKeepsWriting) {
    auto held = engine.open(dir.path(), "locked");
    GO_ASSERT_OK(held);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        Engine other;
        const Status s = other.pack(dir.path(), "locked");
        const std::string message = s.message();
        (void)!::write(pipeFds[1], message.data(), message.size());
        _exit(0);
    }
    ::close(pipeFds[1]);
    std::string message;
    char buf[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) message.append(buf, n);
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_NE(message.find("another program has it open"), std::string::npos) << message;

    // The refused pack changed nothing: this process's next commit lands in the file it holds.
    GO_ASSERT_OK((*held)->commit({rowOf(**held, 4)}));
    held->reset();
    auto reread = engine.open(dir.path(), "locked", Use::ReadOnly);
    GO_ASSERT_OK(reread);
    EXPECT_EQ((*reread)->recordCount(), 4u);
    auto note = (*reread)->memo(4, 1);
    GO_ASSERT_OK(note);
    EXPECT_EQ(*note, "note 4");
}

class FileLockTest : public ::testing::Test {
protected:
    void SetUp() override { GO_ASSERT_OK(writeFileAtomically(fs, path, "old")); }
    TempDir dir;
    FileSystem& fs = FileSystem::real();
    const std::string path = dir.file("t.dbf");
};

TEST_F(FileLockTest, ALockBelongsToItsOpenFileNotToTheProcess) {
    auto first = fs.open(path, OpenMode::ReadWrite);
    auto second = fs.open(path, OpenMode::ReadWrite);
    GO_ASSERT_OK(first);
    GO_ASSERT_OK(second);
    GO_ASSERT_OK((*first)->lock(kWriterSlot, LockMode::Exclusive, LockWait::No));
    // Another open of the same file in this process is another holder ...
    EXPECT_EQ((*second)->lock(kWriterSlot, LockMode::Exclusive, LockWait::No).code(),
              StatusCode::Locked);
    EXPECT_EQ((*second)->lock(kWriterSlot, LockMode::Shared, LockWait::No).code(),
              StatusCode::Locked);
    // ... and closing it does not drop the first one's lock, as a process-wide lock would.
    second->reset();
    auto third = fs.open(path, OpenMode::ReadWrite);
    GO_ASSERT_OK(third);
    EXPECT_EQ((*third)->lock(kWriterSlot, LockMode::Exclusive, LockWait::No).code(),
              StatusCode::Locked);
    first->reset();
    GO_EXPECT_OK((*third)->lock(kWriterSlot, LockMode::Exclusive, LockWait::No));
}

TEST_F(FileLockTest, ALockOnAFileReplacedByARenameIsRefused) {
    auto old = fs.open(path, OpenMode::ReadWrite);
    GO_ASSERT_OK(old);
    GO_ASSERT_OK(writeFileAtomically(fs, path, "new"));
    EXPECT_EQ((*old)->lock(kOpenSlot, LockMode::Shared, LockWait::No).code(), StatusCode::Locked);
}

}  // namespace
}  // namespace go::xbase::test
