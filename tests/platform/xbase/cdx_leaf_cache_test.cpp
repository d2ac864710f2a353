// A write that copies the untouched leaves from the last one gives exactly the bytes of a write
// from scratch, whatever was inserted, removed or replaced in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/xbase/cdx_file.h"

namespace go::xbase {
namespace {

struct Case {
    const char* what;
    uint16_t keyLength;
    uint32_t rows;
    int rounds;
    int changesPerRound;
};

std::string keyFor(std::mt19937& rng, uint16_t length, uint32_t spread) {
    // Keys share prefixes and trailing blanks, as names and numbers in a table do.
    std::string k = std::to_string(rng() % spread);
    k.insert(0, std::min<size_t>(length / 2, 4), 'A' + static_cast<char>(rng() % 3));
    k.resize(length, ' ');
    return k;
}

void insertSorted(std::vector<CdxEntry>& e, CdxEntry entry, CdxLeafCache& cache) {
    auto at = std::lower_bound(e.begin(), e.end(), entry, [](const CdxEntry& a, const CdxEntry& b) {
        return a.key != b.key ? a.key < b.key : a.recno < b.recno;
    });
    const auto pos = static_cast<size_t>(at - e.begin());
    e.insert(at, std::move(entry));
    cache.inserted(pos);
}

TEST(CdxLeafCache, IncrementalWritesEqualFullWrites) {
    const Case cases[] = {
        {"short keys, single changes", 4, 1500, 600, 1},
        {"long keys, a few changes a round", 40, 800, 200, 3},
        {"many changes a round", 12, 3000, 30, 60},
        {"a tag growing from one leaf", 10, 5, 200, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::mt19937 rng(c.keyLength * 7919u + c.rows);
        std::vector<CdxTag> tags(1);
        CdxTag& tag = tags[0];
        tag.info.name = "T";
        tag.info.keyExpr = "t";
        tag.info.keyLength = c.keyLength;
        uint32_t recno = 0;
        CdxLeafCache cache;
        for (uint32_t i = 0; i < c.rows; ++i)
            insertSorted(tag.entries, {keyFor(rng, c.keyLength, c.rows), ++recno}, cache);
        cache.invalidate();
        ASSERT_EQ(writeCdx(tags, {&cache}), writeCdx(tags));
        ASSERT_TRUE(cache.valid);
        for (int round = 0; round < c.rounds; ++round) {
            for (int k = 0; k < c.changesPerRound; ++k) {
                const uint32_t op = rng() % 3;
                if (op == 0 || tag.entries.size() < 2) {
                    insertSorted(tag.entries, {keyFor(rng, c.keyLength, c.rows), ++recno}, cache);
                } else if (op == 1) {
                    const size_t at = rng() % tag.entries.size();
                    tag.entries.erase(tag.entries.begin() + static_cast<ptrdiff_t>(at));
                    cache.erased(at);
                } else {
                    // A row's key changes: out of its place, into its new one.
                    const size_t at = rng() % tag.entries.size();
                    const uint32_t r = tag.entries[at].recno;
                    tag.entries.erase(tag.entries.begin() + static_cast<ptrdiff_t>(at));
                    cache.erased(at);
                    insertSorted(tag.entries, {keyFor(rng, c.keyLength, c.rows), r}, cache);
                }
            }
            if (round % 7 == 3) {
                // A replaced record number at a place (a unique tag keeping the first row), where
                // no equal key stands beside it, so the order holds.
                const size_t at = rng() % tag.entries.size();
                const auto& e = tag.entries;
                if ((at == 0 || e[at - 1].key != e[at].key) &&
                    (at + 1 == e.size() || e[at + 1].key != e[at].key)) {
                    tag.entries[at].recno = ++recno;
                    cache.changed(at);
                }
            }
            const std::string full = writeCdx(tags);
            ASSERT_EQ(writeCdx(tags, {&cache}), full) << "round " << round;
            ASSERT_EQ(writeCdx(tags, {&cache}), full) << "unchanged, round " << round;
        }
    }
}

}  // namespace
}  // namespace go::xbase
