// A tag's tree changed entry by entry and written page by page reads back, after every round,
// exactly as the sorted entries it was given, with every page in its place; pages left by
// removed leaves are taken again, so the file does not grow without end.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/xbase/cdx_file.h"
#include "platform/xbase/order_tree.h"

namespace go::xbase {
namespace {

struct Case {
    const char* what;
    uint16_t keyLength;
    uint32_t rows;
    int rounds;
    int changesPerRound;
    int eraseWeight;  // of 10: how much more often an entry goes than comes
};

std::string keyFor(std::mt19937& rng, uint16_t length, uint32_t spread) {
    // Keys share prefixes and trailing blanks, as names and numbers in a table do.
    std::string k = std::to_string(rng() % spread);
    k.insert(0, std::min<size_t>(length / 2, 4), 'A' + static_cast<char>(rng() % 3));
    k.resize(length, ' ');
    return k;
}

bool less(const CdxEntry& a, const CdxEntry& b) {
    return a.key != b.key ? a.key < b.key : a.recno < b.recno;
}

// The pages of an index image: freed ones first, then the end of the file.
struct ImagePages final : PageSource {
    explicit ImagePages(uint32_t length) : end(length) {}
    uint32_t allocate() override {
        if (!spare.empty()) {
            const uint32_t p = spare.back();
            spare.pop_back();
            return p;
        }
        const uint32_t p = end;
        end += 512;
        return p;
    }
    void release(uint32_t page) override { spare.push_back(page); }
    uint32_t end;
    std::vector<uint32_t> spare;
};

struct Index {
    CdxTagInfo info;
    OrderTree tree;
    std::string image;
    uint32_t header = 0;
    ImagePages pages{0};

    Index(uint16_t keyLength) : tree(keyLength, ' ') {
        info.name = "T";
        info.keyExpr = "t";
        info.keyLength = keyLength;
    }
    void writeWhole() {
        std::vector<CdxTagTree> tags{{&info, &tree, 0}};
        image = layOutCdx(tags);
        header = tags[0].header;
        pages = ImagePages(static_cast<uint32_t>(image.size()));
    }
    void writeChanges() {
        const bool moved = tree.takeChanges(pages, [&](uint32_t at, const unsigned char* page) {
            if (image.size() < at + 512u) image.resize(at + 512u, '\0');
            std::copy(page, page + 512, image.begin() + at);
        });
        if (moved) {
            const std::string h = cdxTagHeader(info, tree.rootPage());
            std::copy(h.begin(), h.end(), image.begin() + header);
        }
    }
};

void expectSame(const Index& index, const std::vector<CdxEntry>& want) {
    auto read = readCdx(index.image, "t.cdx");
    ASSERT_TRUE(read.isOk()) << read.status().message();
    ASSERT_EQ(read->size(), 1u);
    const auto& got = (*read)[0].entries;
    ASSERT_EQ(got.size(), want.size());
    ASSERT_EQ(index.tree.size(), want.size());
    size_t i = 0;
    for (const OrderEntry e : index.tree) {
        ASSERT_EQ(got[i].key, want[i].key) << "entry " << i;
        ASSERT_EQ(got[i].recno, want[i].recno) << "entry " << i;
        ASSERT_EQ(e.key, want[i].key) << "entry " << i;
        ASSERT_EQ(index.tree[i].recno, want[i].recno) << "entry " << i;
        ++i;
    }
}

TEST(OrderTree, PageWritesReadBackAsTheEntries) {
    const Case cases[] = {
        {"short keys, single changes", 4, 1500, 400, 1, 5},
        {"long keys, a few changes a round", 40, 800, 150, 3, 5},
        {"many changes a round", 12, 3000, 30, 60, 5},
        {"a tag growing from one leaf", 10, 5, 200, 4, 2},
        {"a tag shrinking to nothing and growing again", 8, 2000, 80, 40, 9},
        {"keys as long as they go", 240, 300, 60, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::mt19937 rng(c.keyLength * 7919u + c.rows);
        Index index(c.keyLength);
        std::vector<CdxEntry> want;
        uint32_t recno = 0;
        auto insert = [&](CdxEntry e) {
            auto at = std::lower_bound(want.begin(), want.end(), e, less);
            const size_t pos = index.tree.lowerBound(e.key, e.recno);
            ASSERT_EQ(pos, static_cast<size_t>(at - want.begin()));
            index.tree.insertAt(pos, e.key, e.recno);
            want.insert(at, std::move(e));
        };
        for (uint32_t i = 0; i < c.rows; ++i) insert({keyFor(rng, c.keyLength, c.rows), ++recno});
        index.writeWhole();
        expectSame(index, want);
        size_t largest = index.image.size();
        for (int round = 0; round < c.rounds; ++round) {
            for (int k = 0; k < c.changesPerRound; ++k) {
                const bool erase = !want.empty() && static_cast<int>(rng() % 10) < c.eraseWeight;
                if (!erase) {
                    insert({keyFor(rng, c.keyLength, c.rows), ++recno});
                } else if (rng() % 2 == 0) {
                    const size_t at = rng() % want.size();
                    index.tree.eraseAt(at);
                    want.erase(want.begin() + static_cast<ptrdiff_t>(at));
                } else {
                    // A row's key changes: out of its place, into its new one.
                    const size_t at = rng() % want.size();
                    const uint32_t r = want[at].recno;
                    index.tree.eraseAt(at);
                    want.erase(want.begin() + static_cast<ptrdiff_t>(at));
                    insert({keyFor(rng, c.keyLength, c.rows), r});
                }
            }
            if (c.eraseWeight > 5 && want.size() < 50) {
                // Back up again once nearly empty.
                for (int k = 0; k < 400; ++k) insert({keyFor(rng, c.keyLength, c.rows), ++recno});
            }
            index.writeChanges();
            expectSame(index, want);
            largest = std::max(largest, index.image.size());
        }
        // Pages of removed leaves are taken again: the file stays within a few times the size
        // of the largest tree it held.
        EXPECT_LE(index.image.size(), 4 * largest) << "grew without end";
    }
}

// The attribute of the tag's root page: 1 an interior root, 3 a root that is also a leaf.
int rootAttribute(const Index& index) {
    return static_cast<unsigned char>(index.image[index.tree.rootPage()]);
}

// A tree of three levels emptied entry by entry loses its levels one by one until its root is a
// leaf, and grows them again; every write along the way reads back as the entries.
TEST(OrderTree, ADeepTreeShrinksToOneLeafAndGrowsAgain) {
    std::mt19937 rng(29);
    Index index(40);
    std::vector<CdxEntry> want;
    auto insert = [&](CdxEntry e) {
        auto at = std::lower_bound(want.begin(), want.end(), e, less);
        index.tree.insertAt(index.tree.lowerBound(e.key, e.recno), e.key, e.recno);
        want.insert(at, std::move(e));
    };
    uint32_t recno = 0;
    for (; recno < 6000; ++recno) insert({keyFor(rng, 40, 1000000), recno + 1});
    index.writeWhole();
    ASSERT_EQ(rootAttribute(index), 1);
    const size_t largest = index.image.size();
    for (int erased = 0; want.size() > 1; ++erased) {
        const size_t at = rng() % want.size();
        index.tree.eraseAt(at);
        want.erase(want.begin() + static_cast<ptrdiff_t>(at));
        if (erased % 97 == 0 || want.size() < 3) {
            index.writeChanges();
            expectSame(index, want);
        }
    }
    EXPECT_EQ(rootAttribute(index), 3);
    // The last entry takes another record number where it stands, then goes too.
    index.tree.setRecnoAt(0, 9999);
    want[0].recno = 9999;
    index.writeChanges();
    expectSame(index, want);
    index.tree.eraseAt(0);
    want.clear();
    index.writeChanges();
    expectSame(index, want);
    for (int k = 0; k < 3000; ++k) insert({keyFor(rng, 40, 1000000), ++recno});
    index.writeChanges();
    expectSame(index, want);
    EXPECT_EQ(rootAttribute(index), 1);
    EXPECT_LE(index.image.size(), 2 * largest) << "freed pages were not taken again";
}

TEST(OrderTree, AWholeWriteOfAssignedEntriesIsTheSameFileAsAnotherWholeWrite) {
    std::mt19937 rng(17);
    std::vector<CdxEntry> entries;
    for (uint32_t r = 1; r <= 5000; ++r) entries.push_back({keyFor(rng, 12, 900), r});
    std::sort(entries.begin(), entries.end(), less);
    CdxTag tag;
    tag.info.name = "T";
    tag.info.keyExpr = "t";
    tag.info.keyLength = 12;
    tag.entries = entries;
    Index index(12);
    index.tree.startAssign();
    for (const auto& e : entries) index.tree.append(e.key, e.recno);
    index.tree.finishAssign();
    index.writeWhole();
    EXPECT_EQ(index.image, writeCdx({tag}));
    expectSame(index, entries);
}

}  // namespace
}  // namespace go::xbase
