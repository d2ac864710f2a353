// A writing child process is killed at many instants: at a chosen file call (in the middle of a
// write, with half its bytes written) and at a random moment while it runs. After each kill every
// commit the child reported must be in the table, the table and memo files must check clean, and
// the table must open (which repairs an index left behind by the crash) and then check clean.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>

#include "platform/text/big5_text.h"
#include "platform/xbase/engine.h"
#include "platform/xbase/table_check.h"
#include "platform/xbase/workspace.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/status_assert.h"
#include "tests/support/temp_dir.h"

namespace go::xbase::test {
namespace {

using testing_support::FaultFileSystem;
using testing_support::TempDir;

TableSpec crashSpec() {
    TableSpec spec;
    spec.fields = {{"SEQ", 'N', 8, 0, 0}, {"NAME", 'C', 10, 0, 0}, {"NOTE", 'M', 4, 0, 0}};
    spec.tags = {{"SEQ", "STR(seq,8)", "", false, false},
                 {"NAME", "UPPER(name)", "", false, false}};
    return spec;
}

std::string noteFor(long seq) {
    return std::string(static_cast<size_t>(seq % 150), 'n') + std::to_string(seq);
}

// The child: appends rows numbered from `firstSeq`, now and then changes an earlier row, and
// reports each commit on `out` ("A seq" or "U recno k") right after it returns.
[[noreturn]] void writer(FileSystem& fs, const std::string& dir, long firstSeq, int out) {
    Engine engine(fs, EngineOptions{true});
    Workspace ws(engine);
    auto h = ws.use(dir, "crash");
    if (!h) _exit(3);
    Handle& t = **h;
    if (!t.setBuffering(Buffering::Row).isOk()) _exit(3);
    for (long seq = firstSeq; seq < firstSeq + 400; ++seq) {
        if (!t.appendBlank().isOk() || !t.putNumber("seq", static_cast<double>(seq)).isOk() ||
            !t.putText("name", "A" + std::to_string(seq)).isOk() ||
            !t.putText("note", noteFor(seq)).isOk() || !t.write().isOk())
            _exit(4);
        std::string line = "A " + std::to_string(seq) + "\n";
        if (::write(out, line.data(), line.size()) < 0) _exit(5);
        if (seq % 3 == 0 && t.table().recordCount() > 1) {
            const uint32_t recno =
                1 + static_cast<uint32_t>((seq / 3 * 37) % t.table().recordCount());
            if (!t.gotoRecno(recno).isOk() ||
                !t.putText("name", "U" + std::to_string(seq)).isOk() ||
                !t.putText("note", "u" + std::to_string(seq)).isOk() || !t.write().isOk())
                _exit(6);
            line = "U " + std::to_string(recno) + " " + std::to_string(seq) + "\n";
            if (::write(out, line.data(), line.size()) < 0) _exit(5);
        }
    }
    _exit(0);
}

struct Expected {
    std::map<long, bool> appended;     // reported appends
    std::map<uint32_t, long> updated;  // recno -> last reported change
};

// Reads the child's reports line by line.
class Reports {
public:
    explicit Reports(int fd) : m_fd(fd) {}
    // Reads one report; false at the end of the pipe.
    bool readOne(Expected& e) {
        char c;
        while (::read(m_fd, &c, 1) == 1) {
            if (c != '\n') {
                m_line += c;
                continue;
            }
            long a = 0, b = 0;
            if (std::sscanf(m_line.c_str(), "A %ld", &a) == 1) e.appended[a] = true;
            if (std::sscanf(m_line.c_str(), "U %ld %ld", &a, &b) == 2)
                e.updated[static_cast<uint32_t>(a)] = b;
            m_line.clear();
            return true;
        }
        return false;
    }
    void readAll(Expected& e) {
        while (readOne(e)) {
        }
    }

private:
    int m_fd;
    std::string m_line;  // a report cut off by the kill is not counted
};

// Checks the table after a kill; returns the next sequence number to write.
long verify(const std::string& dir, const Expected& e) {
    const std::string dbf = dir + "/crash.dbf";
    // Before any repair: the table and memo files are sound; only the index may lag.
    for (const auto& fault : checkTable(FileSystem::real(), dbf).faults)
        EXPECT_NE(fault.find("crash.cdx"), std::string::npos) << fault;
    Engine engine(FileSystem::real(), EngineOptions{false});
    Workspace ws(engine);
    auto h = ws.use(dir, "crash");
    EXPECT_TRUE(h.isOk()) << h.status().message();
    if (!h) return -1;
    Handle& t = **h;
    const CheckReport after = checkTable(FileSystem::real(), dbf);
    for (const auto& fault : after.faults) ADD_FAILURE() << fault;
    std::map<long, uint32_t> seen;
    long next = 0;
    Status moved = t.goTop();
    for (; moved.isOk() && !t.eof(); moved = t.skip()) {
        const long seq = static_cast<long>(*t.number("seq"));
        EXPECT_EQ(seen.count(seq), 0u) << "row " << seq << " twice";
        seen[seq] = t.recno();
        next = std::max(next, seq + 1);
        const std::string name = *t.text("name");
        if (name[0] == 'A') {
            EXPECT_EQ(name, text::padRight("A" + std::to_string(seq), 10));
            EXPECT_EQ(*t.text("note"), noteFor(seq));
        }
        auto u = e.updated.find(t.recno());
        if (u != e.updated.end()) {
            // The last reported change, or a later one that was written but not reported.
            EXPECT_EQ(name[0], 'U');
            EXPECT_GE(std::stol(name.substr(1)), u->second);
            EXPECT_EQ(*t.text("note"), "u" + name.substr(1, name.find(' ') - 1));
        }
    }
    GO_EXPECT_OK(moved);
    for (const auto& [seq, ok] : e.appended)
        EXPECT_EQ(seen.count(seq), 1u) << "lost commit " << seq;
    // The tags find every row.
    EXPECT_TRUE(t.setOrder("seq").isOk());
    EXPECT_EQ(t.count(), seen.size());
    return next;
}

TEST(CrashTest, EveryReportedCommitSurvivesAKillAtAnyInstant) {
    TempDir dir;
    {
        Engine engine(FileSystem::real(), EngineOptions{false});
        ASSERT_TRUE(engine.create(dir.path(), "crash", crashSpec()).isOk());
    }
    std::mt19937 rng(12345);
    Expected expected;
    long nextSeq = 1;
    int kills = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 1050 && !HasFailure(); ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const bool atFileCall = round % 5 != 4;  // four in five at a file call, the rest anywhere
        const uint64_t call = 1 + rng() % 120;
        const int reportsBeforeKill = static_cast<int>(rng() % 12);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            FaultFileSystem fs;
            if (atFileCall) fs.arm(call, FaultFileSystem::Fault::Kill);
            writer(fs, dir.path(), nextSeq, fds[1]);
        }
        ::close(fds[1]);
        Reports reports(fds[0]);
        if (!atFileCall) {
            // Wait for a few reports, then kill it wherever it is.
            for (int i = 0; i < reportsBeforeKill && reports.readOne(expected); ++i) {
            }
            ::kill(child, SIGKILL);
        }
        reports.readAll(expected);
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            ++kills;
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child ended " << status;
        const long next = verify(dir.path(), expected);
        ASSERT_GE(next, 1);
        nextSeq = next;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("kills", kills);
    RecordProperty("commits", static_cast<int>(expected.appended.size()));
    std::printf("crash test: %d kills, %zu reported appends, %zu rows changed, %.1f s\n", kills,
                expected.appended.size(), expected.updated.size(), seconds);
    EXPECT_GE(kills, 1000);
}

}  // namespace
}  // namespace go::xbase::test
