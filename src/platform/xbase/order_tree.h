#pragma once
// One tag's entries kept as the tree of pages the .cdx holds: leaves of packed (key, record
// number) entries, each the content of one leaf page, under interior levels whose nodes are
// interior pages. Inserting or erasing an entry changes one leaf (two or three when it splits)
// and the nodes above it, which are marked; writing the index then encodes only the marked pages.
// Positions (0 .. size()-1, in key order) are found by a binary search over the leaves.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace go::xbase {

struct OrderEntry {
    std::string_view key;
    uint32_t recno = 0;
};

// Where the pages of an index file come from: pages freed by earlier writes first, then the end
// of the file.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual uint32_t allocate() = 0;
    virtual void release(uint32_t page) = 0;
};

class OrderTree {
public:
    // An empty tree (one empty leaf) of keys of `keyLength` bytes, padded with `fill`.
    explicit OrderTree(uint16_t keyLength = 1, char fill = ' ');

    uint16_t keyLength() const { return m_keyLength; }
    char fill() const { return m_fill; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    OrderEntry operator[](size_t pos) const;

    class Iterator {
    public:
        OrderEntry operator*() const;
        Iterator& operator++();
        bool operator==(const Iterator& o) const { return m_leaf == o.m_leaf && m_at == o.m_at; }

    private:
        friend class OrderTree;
        Iterator(const OrderTree* tree, size_t leaf, size_t at)
            : m_tree(tree), m_leaf(leaf), m_at(at) {}
        const OrderTree* m_tree;
        size_t m_leaf, m_at;
    };
    Iterator begin() const;
    Iterator end() const;

    // First position whose entry is >= (key, recno).
    size_t lowerBound(std::string_view key, uint32_t recno) const;

    // Inserts an entry of exactly keyLength() bytes at `pos` (the caller keeps the order).
    void insertAt(size_t pos, std::string_view key, uint32_t recno);
    void eraseAt(size_t pos);
    void setRecnoAt(size_t pos, uint32_t recno);

    // Replaces every entry with `count` entries, sorted, keyLength() + 4 bytes each in `packed`
    // (the key, then the record number little-endian). The tree then has no pages.
    void assign(std::string_view packed, size_t count);
    // Appends one entry while assigning (sorted input); finish() closes the last leaf.
    void startAssign();
    void append(std::string_view key, uint32_t recno);
    void finishAssign();

    // --- pages -------------------------------------------------------------------------------
    // A tree that no file holds marks no pages (they would only pile up).
    void keepInMemoryOnly() { m_inMemoryOnly = true; }
    // True when every node has a page (after layOut() or load()).
    bool laidOut() const { return m_laidOut; }
    // Gives every node a page from `pages` (leaves first, in order, then each interior level),
    // as a whole new file lays a tree out; every page is then marked.
    void layOut(PageSource& pages);
    // The tree as a file holds it: `levels` from the root down, each the offsets of its nodes
    // in order, `counts` the entries or children of each, and each leaf's packed entries.
    void load(const std::vector<std::vector<uint32_t>>& levels,
              const std::vector<std::vector<uint32_t>>& counts, std::vector<std::string> leaves);
    uint32_t rootPage() const;
    // Hands the pages of removed nodes back to `pages`, gives pages to nodes made since the last
    // write, and encodes each marked page (its offset and 512 bytes) through `emit`; the marks
    // are then cleared. True when the root moved since (the tag header names it).
    template <typename Emit>
    bool takeChanges(PageSource& pages, Emit&& emit);
    // Every page of the tree, for a whole write.
    template <typename Emit>
    void encodeAll(Emit&& emit) const;

private:
    struct Node {
        uint32_t page = 0;   // 0: none yet
        uint32_t first = 0;  // interior nodes: their first child (leaves: see startOf())
        uint32_t count = 0;  // entries (leaves) or children (nodes)
        std::string packed;  // leaves only
    };
    size_t entrySize() const { return size_t{m_keyLength} + 4; }
    size_t leafOf(size_t pos) const;    // the leaf that holds pos (the last leaf for size())
    size_t startOf(size_t leaf) const;  // the position of the leaf's first entry
    void sumLeaves() const;
    void addToLeaf(size_t leaf, int delta);
    size_t parentOf(size_t level, size_t index) const;
    OrderEntry lastOf(size_t level, size_t index) const;
    // Bytes a leaf's entries need when encoded, or SIZE_MAX past a page.
    bool fits(const std::string& packed, size_t count) const;
    // Splits leaf `leaf` into as many leaves as its entries need, or removes it when empty.
    void settleLeaf(size_t leaf, bool lastChanged);
    void insertNode(size_t level, size_t index, Node node);
    void removeNode(size_t level, size_t index);
    void childAdded(size_t level, size_t child);
    void childRemoved(size_t level, size_t child);
    void touch(size_t level, size_t index, bool lastChanged);
    void mark(size_t level, size_t index);
    void buildLevels();
    void prepareChanges(PageSource& pages);
    void encodeLeaf(size_t index, unsigned char* page) const;
    void encodeNode(size_t level, size_t index, unsigned char* page) const;
    void encode(size_t level, size_t index, unsigned char* page) const;
    uint32_t pageAt(size_t level, ptrdiff_t index) const;

    uint16_t m_keyLength;
    char m_fill;
    uint32_t m_dupBits;
    size_t m_size = 0;
    // m_levels[0] are the leaves, the last level holds the root alone.
    std::vector<std::vector<Node>> m_levels;
    std::vector<std::vector<uint32_t>> m_marks;  // per level, the marked nodes
    std::vector<uint32_t> m_freed;               // pages of removed nodes
    bool m_laidOut = false;
    bool m_rootMoved = false;
    bool m_inMemoryOnly = false;
    // Fenwick sums of the leaves' entry counts (index 1 .. leaves), made again when stale.
    mutable std::vector<uint32_t> m_sums;
    mutable bool m_sumsStale = true;
};

template <typename Emit>
bool OrderTree::takeChanges(PageSource& pages, Emit&& emit) {
    prepareChanges(pages);
    unsigned char page[512];
    for (size_t l = 0; l < m_levels.size(); ++l) {
        for (uint32_t i : m_marks[l]) {
            encode(l, i, page);
            emit(m_levels[l][i].page, static_cast<const unsigned char*>(page));
        }
        m_marks[l].clear();
    }
    const bool moved = m_rootMoved;
    m_rootMoved = false;
    return moved;
}

template <typename Emit>
void OrderTree::encodeAll(Emit&& emit) const {
    unsigned char page[512];
    for (size_t l = 0; l < m_levels.size(); ++l)
        for (size_t i = 0; i < m_levels[l].size(); ++i) {
            encode(l, i, page);
            emit(m_levels[l][i].page, static_cast<const unsigned char*>(page));
        }
}

}  // namespace go::xbase
