// The page journal gives an index back as it was before pages were written over it, and a
// journal that is not whole (cut short or damaged) changes nothing.
#include "platform/xbase/cdx_journal.h"

#include <gtest/gtest.h>

namespace go::xbase {
namespace {

// An old file of three pages and a new one written over some of them.
std::string pages(std::initializer_list<char> fills) {
    std::string s;
    for (char c : fills) s.append(512, c);
    return s;
}

TEST(CdxJournal, RollsBackWhatWasWrittenOverAndNothingElse) {
    const std::string old = pages({'a', 'b', 'c'});
    struct Case {
        const char* what;
        std::vector<std::pair<size_t, size_t>> runs;
        std::string written;  // the file as the writes left it
    } cases[] = {
        {"one page in the middle", {{512, 1024}}, pages({'a', 'x', 'c'})},
        {"a page written half", {{512, 1024}}, pages({'a', 'b', 'c'}).replace(512, 200, 200, 'x')},
        {"two runs, the file grown", {{0, 512}, {1024, 2048}}, pages({'x', 'b', 'x', 'x'})},
        {"the file cut", {{1024, 1536}}, pages({'a', 'b'})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string journal = cdxJournalBytes(old, c.runs);
        std::string index = c.written;
        ASSERT_TRUE(rollBackCdxJournal(index, journal));
        EXPECT_EQ(index, old);
        // Cut short anywhere, or with any byte changed, it is not whole and changes nothing.
        for (size_t n = 0; n < journal.size(); n += 37) {
            std::string untouched = c.written;
            EXPECT_FALSE(rollBackCdxJournal(untouched, journal.substr(0, n))) << n;
            EXPECT_EQ(untouched, c.written);
            std::string damaged = journal;
            damaged[n] = static_cast<char>(damaged[n] ^ 0x40);
            EXPECT_FALSE(rollBackCdxJournal(untouched, damaged)) << n;
            EXPECT_EQ(untouched, c.written);
        }
    }
    EXPECT_EQ(cdxJournalPath("dir/c03.cdx"), "dir/c03.cdx.jnl");
}

}  // namespace
}  // namespace go::xbase
