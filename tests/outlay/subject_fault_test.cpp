// Renumbering a year re-run with a failure injected at its first, second, third ... file call:
// the failure is shown, and no subject is lost: the table then holds the year's old rows, the
// renumbered ones, or the renumbered ones beside some of the old.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/outlay/subject_fixture.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/temp_dir.h"

using namespace go;
using go::outlay::testing::SubjectTest;

namespace {

// The live rows of `dir`'s subject table as "name/year/sort_no", in stored order.
std::vector<std::string> liveRows(const std::string& dir) {
    xbase::Engine engine(FileSystem::real(), xbase::EngineOptions{false});
    auto table = engine.open(dir, "subject", xbase::Use::ReadOnly);
    EXPECT_TRUE(table.isOk()) << table.status().message();
    std::vector<std::string> out;
    if (!table) return out;
    for (const outlay::SubjectRow& r : outlay::committedSubjects(**table))
        out.push_back(text::rtrim(r.subject) + "/" + r.year + "/" + std::to_string(r.sortNo));
    return out;
}

}  // namespace

TEST_F(SubjectTest, RenumberingThatFailsAtAnyFileCallLosesNoSubject) {
    fill({{"房租", "112", 1, 1}, {"甲", "113", 9, 10}, {"乙", "113", 5, 20}, {"丙", "113", 3, 30}});
    testing_support::TempDir runs;
    auto freshCopy = [&](const std::string& name) {
        const std::string to = runs.file(name);
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
            const std::string file = entry.path().filename().string();
            if (file.rfind("subject.", 0) == 0)
                std::filesystem::copy_file(entry.path(), to + "/" + file);
        }
        return to;
    };
    auto renumber = [&](const std::string& dir, testing_support::FaultFileSystem& fs, uint64_t n) {
        xbase::Engine e(fs, xbase::EngineOptions{true});
        xbase::Workspace w(e);
        ui::ScriptedDialogs d;
        auto p = outlay::openSubjectScreen(w, dir, d);
        EXPECT_TRUE(p.isOk());
        if (!p) return d.messages();
        if (n > 0) fs.arm(n, testing_support::FaultFileSystem::Fault::Fail);
        d.answerNext(ui::Answer::Yes);
        (*p)->screen->renumber();
        fs.disarm();
        return d.messages();  // the parts go without packing
    };

    const std::vector<std::string> before = liveRows(data.path());
    testing_support::FaultFileSystem clean;
    const std::string reference = freshCopy("reference");
    renumber(reference, clean, 0);
    const std::vector<std::string> after = liveRows(reference);
    ASSERT_NE(after, before);
    std::vector<std::string> want = after;
    std::sort(want.begin(), want.end());

    bool sawEveryCall = false;
    for (uint64_t n = 1; n < 80 && !sawEveryCall; ++n) {
        SCOPED_TRACE(n);
        const std::string run = freshCopy(std::to_string(n));
        testing_support::FaultFileSystem fs;
        const std::vector<ui::Message> shown = renumber(run, fs, n);
        sawEveryCall = !fs.fired();
        const std::vector<std::string> rows = liveRows(run);
        // Every renumbered row is there unless the table is as it was, and nothing else is.
        std::vector<std::string> have = rows;
        std::sort(have.begin(), have.end());
        const bool whole =
            rows == before || std::includes(have.begin(), have.end(), want.begin(), want.end());
        EXPECT_TRUE(whole) << ::testing::PrintToString(rows);
        for (const std::string& r : rows)
            EXPECT_TRUE(std::count(before.begin(), before.end(), r) +
                            std::count(after.begin(), after.end(), r) >
                        0)
                << r;
        // A fault that kept the renumbering from being saved is shown; one after the save (the
        // index file left to rewrite, the end of an append's mark) is not a failure.
        if (fs.fired() && have != want) {
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.back().icon, ui::Icon::Stop);
        }
    }
    EXPECT_TRUE(sawEveryCall);
}
