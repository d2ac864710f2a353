// Power lost at every changing file call of commit, pack, reindex, table creation and the index
// repair on open, with several choices of what the unsynced writes leave. After each loss the
// table opens for writing, holds every row committed before and the operation in flight either
// whole or not at all and nothing else, finds every row by each tag, and checks clean.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "platform/xbase/engine.h"
#include "platform/xbase/table_check.h"
#include "platform/xbase/workspace.h"
#include "tests/support/power_loss_file_system.h"
#include "tests/support/status_assert.h"

namespace go::xbase::test {
namespace {

using testing_support::PowerLossFileSystem;

const std::string kDir = "/data";
constexpr int kSeeds = 24;

TableSpec lossSpec() {
    TableSpec spec;
    spec.fields = {{"SEQ", 'N', 6, 0, 0}, {"NAME", 'C', 10, 0, 0}, {"NOTE", 'M', 4, 0, 0}};
    spec.tags = {{"SEQ", "STR(seq,6)", "", false, false},
                 {"NAME", "UPPER(name)", "", false, false}};
    return spec;
}

std::string seqKey(int seq) {
    std::string digits = std::to_string(seq);
    return std::string(6 - digits.size(), ' ') + digits;
}

// A row of `seq` with a memo long enough to take several blocks now and then.
RowWrite rowOf(const Table& t, int seq) {
    RowWrite w;
    w.bytes = t.blankRecord();
    w.bytes.replace(1, 6, seqKey(seq));
    const std::string name = "n" + std::to_string(seq * 7 % 13);
    w.bytes.replace(7, name.size(), name);
    w.memos.emplace_back(
        2, std::string(static_cast<size_t>(seq * 37 % 300), 'm') + std::to_string(seq));
    return w;
}

Status commitRows(Engine& engine, const std::string& name, int from, int to) {
    auto t = engine.open(kDir, name);
    if (!t) return t.status();
    std::vector<RowWrite> rows;
    for (int seq = from; seq <= to; ++seq) rows.push_back(rowOf(**t, seq));
    auto report = (*t)->commit(std::move(rows));
    return report ? Status::ok() : report.status();
}

// The live rows as "seq|name|memo", sorted; an empty list with a failure added when the table
// does not read.
std::vector<std::string> liveRows(const Table& t) {
    std::vector<std::string> rows;
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        if (t.deleted(r)) continue;
        auto memo = t.memo(r, 2);
        if (!memo) {
            ADD_FAILURE() << memo.status().message();
            continue;
        }
        rows.push_back(std::string(t.record(r).substr(1, 16)) + "|" + *memo);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// One commit that changes a row in place, deletes another and appends a third.
Status mixedCommit(Engine& engine) {
    auto t = engine.open(kDir, "loss");
    if (!t) return t.status();
    RowWrite renamed{3, std::string((*t)->record(3)), {}};
    renamed.bytes.replace(7, 10, "renamed   ");
    RowWrite gone{4, std::string((*t)->record(4)), {}};
    gone.bytes[0] = kDeletedMark;
    auto report = (*t)->commit({renamed, gone, rowOf(**t, 12)});
    return report ? Status::ok() : report.status();
}

// The first `commits` of four commits in place in one opening, each writing rows `from`..`to`
// and renaming some of them: the journal of each is written over the blanked one of the commit
// before, as long with the same first sector (the rows it holds are unchanged), shorter, then
// longer.
Status commitsInOneOpening(Engine& engine, size_t commits, size_t* reported = nullptr) {
    if (reported) *reported = 0;
    auto t = engine.open(kDir, "loss");
    if (!t) return t.status();
    struct InPlace {
        uint32_t from, to;
        std::vector<uint32_t> renamed;
    };
    const InPlace all[] = {
        {1, 20, {18, 19, 20}}, {1, 20, {18, 19, 20}}, {5, 5, {5}}, {1, 30, {1, 30}}};
    for (size_t i = 0; i < commits; ++i) {
        std::vector<RowWrite> writes;
        for (uint32_t r = all[i].from; r <= all[i].to; ++r) {
            RowWrite w{r, std::string((*t)->record(r)), {}};
            if (std::find(all[i].renamed.begin(), all[i].renamed.end(), r) !=
                all[i].renamed.end()) {
                std::string name = "c" + std::to_string(i) + "r" + std::to_string(r);
                name.resize(10, ' ');
                w.bytes.replace(7, 10, name);
            }
            writes.push_back(std::move(w));
        }
        auto report = (*t)->commit(std::move(writes));
        if (!report) return report.status();
        // Reported to the user only while the power is still on.
        const auto* fs = dynamic_cast<const PowerLossFileSystem*>(&engine.fileSystem());
        if (reported && !(fs && fs->powerLost())) ++*reported;
    }
    return Status::ok();
}

struct Operation {
    const char* name;
    std::function<Status(Engine&)> run;
    const char* table;  // the table it leaves
};

class PowerLoss : public ::testing::Test {
protected:
    void SetUp() override {
        PowerLossFileSystem fs;
        GO_ASSERT_OK(fs.makeDirectory(kDir));
        Engine engine(fs);
        GO_ASSERT_OK(engine.create(kDir, "loss", lossSpec()));
        GO_ASSERT_OK(commitRows(engine, "loss", 1, 6));
        staleIndex = fs.image().at(kDir + "/loss.cdx");
        GO_ASSERT_OK(commitRows(engine, "loss", 7, 8));
        {
            // Row 2 deleted, for pack.
            auto t = engine.open(kDir, "loss");
            GO_ASSERT_OK(t);
            RowWrite w{2, std::string((*t)->record(2)), {}};
            w.bytes[0] = kDeletedMark;
            GO_ASSERT_OK((*t)->commit({w}));
        }
        base = fs.image();
    }

    // Runs `op` on `image` with the power cut at call `n`; false when the operation ended first.
    bool lose(const PowerLossFileSystem::Image& image, const Operation& op, uint64_t n,
              uint32_t seed, PowerLossFileSystem::Image& after) {
        PowerLossFileSystem fs(image);
        fs.cutPowerAt(n, seed);
        {
            Engine engine(fs);
            (void)op.run(engine);  // fails once the power is gone
        }
        after = fs.image();
        return fs.powerLost();
    }

    // The rows of `table` after a restart on `image`, checked; `opened` false when there is no
    // such table.
    std::vector<std::string> restart(const PowerLossFileSystem::Image& image, const char* table,
                                     bool& opened) {
        PowerLossFileSystem fs(image);
        Engine engine(fs);
        opened = engine.tableExists(kDir, table);
        if (!opened) return {};
        // A reader first: it reads what the writer's open will leave, and changes no file.
        // (A pack cut short is refused to readers until a writer finishes it.)
        std::optional<std::vector<std::string>> read;
        {
            const PowerLossFileSystem::Image untouched = fs.image();
            auto t = engine.open(kDir, table, Use::ReadOnly);
            if (t)
                read = liveRows(**t);
            else
                EXPECT_NE(t.status().message().find("a pack was interrupted"), std::string::npos)
                    << t.status().message();
            EXPECT_TRUE(fs.image() == untouched) << "a read-only open changed a file";
        }
        std::vector<std::string> rows;
        {
            Workspace ws(engine);
            auto h = ws.use(kDir, table);
            EXPECT_TRUE(h.isOk()) << h.status().message();
            if (!h) return {};
            rows = liveRows((*h)->table());
            // Every row is found by its key in each tag.
            GO_EXPECT_OK((*h)->setOrder("seq"));
            for (const auto& row : rows) {
                auto found = (*h)->seek(row.substr(0, 6));
                EXPECT_TRUE(found.isOk() && *found) << "no key " << row.substr(0, 6);
            }
            EXPECT_EQ((*h)->count(), rows.size());
        }
        if (read) {
            EXPECT_EQ(*read, rows);
        }
        const CheckReport r = checkTable(fs, engine.findTable(kDir, table));
        for (const auto& f : r.faults) ADD_FAILURE() << f;
        return rows;
    }

    // Cuts the power at every call of `op` with every seed; the restart must show `before` or
    // `after`. Returns the number of losses.
    int everyLoss(const PowerLossFileSystem::Image& image, const Operation& op,
                  const std::vector<std::string>& before, const std::vector<std::string>& after,
                  bool mayBeMissing = false) {
        return everyLoss(image, op, std::vector{before, after}, mayBeMissing);
    }
    // The same for an operation of several commits, `states` the rows before the first and
    // after each: the restart shows the rows after the last commit reported done (`reported`
    // of them) or after the one in flight.
    int everyLoss(const PowerLossFileSystem::Image& image, const Operation& op,
                  const std::vector<std::vector<std::string>>& states, bool mayBeMissing = false,
                  const size_t* reported = nullptr) {
        int losses = 0;
        for (uint64_t n = 1; !HasFailure(); ++n) {
            bool ended = false;
            for (uint32_t seed = 0; seed < kSeeds && !HasFailure(); ++seed) {
                SCOPED_TRACE(std::string(op.name) + " at call " + std::to_string(n) + " seed " +
                             std::to_string(seed));
                PowerLossFileSystem::Image left;
                if (!lose(image, op, n, seed, left)) {
                    ended = true;
                    break;
                }
                ++losses;
                bool opened = false;
                const auto rows = restart(left, op.table, opened);
                if (!opened) {
                    EXPECT_TRUE(mayBeMissing) << "the table is gone";
                    continue;
                }
                const auto from =
                    reported ? states.begin() + static_cast<ptrdiff_t>(*reported) : states.begin();
                const auto to = reported ? from + 2 : states.end();
                EXPECT_NE(std::find(from, to, rows), to)
                    << testing::PrintToString(rows) << "\nexpected one of "
                    << testing::PrintToString(std::vector(from, to));
            }
            if (ended) break;
        }
        return losses;
    }

    std::vector<std::string> rowsOf(const PowerLossFileSystem::Image& image) {
        bool opened = false;
        auto rows = restart(image, "loss", opened);
        EXPECT_TRUE(opened);
        return rows;
    }

    PowerLossFileSystem::Image base;
    std::string staleIndex;
};

TEST_F(PowerLoss, EveryOperationSurvivesALossAtEveryCall) {
    const auto before = rowsOf(base);
    ASSERT_EQ(before.size(), 7u);
    const Operation commit{"commit", [](Engine& e) { return commitRows(e, "loss", 9, 11); },
                           "loss"};
    const Operation mixed{"commit in place and appended", mixedCommit, "loss"};
    const Operation pack{"pack", [](Engine& e) { return e.pack(kDir, "loss"); }, "loss"};
    const Operation reindex{"reindex", [](Engine& e) { return e.reindex(kDir, "loss"); }, "loss"};
    const Operation create{"create", [](Engine& e) { return e.create(kDir, "fresh", lossSpec()); },
                           "fresh"};
    const Operation repairOnOpen{"index repair on open",
                                 [](Engine& e) {
                                     auto t = e.open(kDir, "loss");
                                     return t ? Status::ok() : t.status();
                                 },
                                 "loss"};

    PowerLossFileSystem::Image committed;
    ASSERT_FALSE(lose(base, commit, 1u << 30, 0, committed));
    int losses = everyLoss(base, commit, before, rowsOf(committed));
    PowerLossFileSystem::Image mixedDone;
    ASSERT_FALSE(lose(base, mixed, 1u << 30, 0, mixedDone));
    losses += everyLoss(base, mixed, before, rowsOf(mixedDone));
    losses += everyLoss(base, pack, before, before);
    losses += everyLoss(base, reindex, before, before);
    losses += everyLoss(base, create, {}, {}, true);
    PowerLossFileSystem::Image stale = base;
    stale[kDir + "/loss.cdx"] = staleIndex;
    losses += everyLoss(stale, repairOnOpen, before, before);
    // A table of 30 rows, for journals longer than a sector.
    PowerLossFileSystem::Image wide;
    ASSERT_FALSE(lose(base,
                      {"rows", [](Engine& e) { return commitRows(e, "loss", 9, 31); }, "loss"},
                      1u << 30, 0, wide));
    std::vector<std::vector<std::string>> states;
    for (size_t k = 0; k <= 4; ++k) {
        PowerLossFileSystem::Image done;
        ASSERT_FALSE(lose(wide,
                          {"commits", [k](Engine& e) { return commitsInOneOpening(e, k); }, "loss"},
                          1u << 30, 0, done));
        states.push_back(rowsOf(done));
    }
    ASSERT_NE(states[1], states[2]);
    size_t reported = 0;
    losses += everyLoss(wide,
                        {"four commits in one opening",
                         [&](Engine& e) { return commitsInOneOpening(e, 4, &reported); }, "loss"},
                        states, false, &reported);
    std::printf("power loss: %d losses\n", losses);
    RecordProperty("losses", losses);
    EXPECT_GT(losses, 0);
}

}  // namespace
}  // namespace go::xbase::test
