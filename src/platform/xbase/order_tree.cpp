/*
 * Keeps a sorted list of fixed-size (key, record number) entries cut into leaves that each fill at
 * most one index page, with interior levels that name their children by ranges of indices. An edit
 * finds its leaf through the Fenwick sums, changes the packed bytes and ends in settleLeaf(),
 * which may split or remove the leaf; insertNode() and removeNode() carry that upward through
 * childAdded() and childRemoved(). Marks collect the nodes whose page content changed, and m_freed
 * the pages of removed nodes. A tree built by assign() needs layOut() before it is written, since
 * building marks nothing.
 */
#include "platform/xbase/order_tree.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/xbase/cdx_layout.h"

namespace go::xbase {

using namespace cdx;

namespace {

uint32_t recnoOf(const char* entry, size_t keyLength) {
    return get32(reinterpret_cast<const unsigned char*>(entry + keyLength));
}

// Orders by key bytes, then by record number, so entries with equal keys still have one definite
// place. `key` must hold at least keyLength bytes, as memcmp reads that many whatever its size.
int compareEntry(const char* entry, size_t keyLength, std::string_view key, uint32_t recno) {
    const int c = std::memcmp(entry, key.data(), keyLength);
    if (c != 0) return c;
    const uint32_t r = recnoOf(entry, keyLength);
    return r < recno ? -1 : (r > recno ? 1 : 0);
}

// Greedy leaf packing, as a whole file lays leaves out: calls close(from, to) for each leaf of
// the entries in `packed` [0, count).
template <typename Close>
void packLeaves(const char* packed, size_t count, uint32_t keyLength, char fill, uint32_t dupBits,
                Close&& close) {
    const size_t size = size_t{keyLength} + 4;
    size_t from = 0;
    uint32_t n = 0, stored = 0, maxRecno = 0, entryBytes = entryBytesFor(0, dupBits);
    for (size_t i = 0; i < count; ++i) {
        const char* key = packed + i * size;
        const uint32_t recno = recnoOf(key, keyLength);
        const uint32_t trail = trailingFill(key, keyLength, fill);
        // The first entry of a leaf has no neighbour to share a prefix with. For later ones the
        // prefix stops where the trailing fill starts, so the two never cover the same byte: with
        // 10-byte keys, "ABCE" after "ABCD" has trail 6 and dup 3, leaving 1 byte to store.
        uint32_t dup = n == 0 ? 0 : commonPrefix(key - size, key, keyLength, keyLength - trail);
        uint32_t bytes = keyLength - dup - trail;
        uint32_t newMax = std::max(maxRecno, recno);
        // The entry width follows the largest record number in the leaf, so one large number
        // widens the entries already counted too; the test below therefore multiplies the new
        // width by n + 1.
        uint32_t newBytes = entryBytesFor(newMax, dupBits);
        // With n > 0 required, a leaf takes at least one entry and no empty range is closed here.
        // The entry that did not fit starts the next leaf, where it must store its prefix in full
        // and the largest record number starts again from its own.
        if (n > 0 && (n + 1) * newBytes + stored + bytes > kLeafArea) {
            close(from, i);
            from = i;
            n = stored = 0;
            bytes = keyLength - trail;
            newMax = recno;
            newBytes = entryBytesFor(newMax, dupBits);
        }
        ++n;
        stored += bytes;
        maxRecno = newMax;
        entryBytes = newBytes;
    }
    (void)entryBytes;
    // Runs for count 0 as well, as close(0, 0), which is why fits() accepts an empty leaf.
    close(from, count);
}

}  // namespace

// The length is clamped before m_dupBits is worked out from it, which relies on m_keyLength being
// declared first. The single empty leaf starts out marked, so even an empty tree has a page to
// write.
OrderTree::OrderTree(uint16_t keyLength, char fill)
    : m_keyLength(std::clamp<uint16_t>(keyLength, 1, kMaxKeyLength)),
      m_fill(fill),
      m_dupBits(bitsFor(m_keyLength)) {
    m_levels.assign(1, std::vector<Node>(1));
    m_marks.assign(1, {0});
}

// `pos` must be below size(). The key returned is a view into the leaf's bytes, so it is good only
// until the tree is next changed.
OrderEntry OrderTree::operator[](size_t pos) const {
    const size_t index = leafOf(pos);
    const Node& leaf = m_levels[0][index];
    const char* e = leaf.packed.data() + (pos - startOf(index)) * entrySize();
    return {std::string_view(e, m_keyLength), recnoOf(e, m_keyLength)};
}

OrderEntry OrderTree::Iterator::operator*() const {
    const Node& leaf = m_tree->m_levels[0][m_leaf];
    const char* e = leaf.packed.data() + m_at * m_tree->entrySize();
    return {std::string_view(e, m_tree->m_keyLength), recnoOf(e, m_tree->m_keyLength)};
}

// Stepping past the last entry leaves (number of leaves, 0), exactly what end() returns, so the
// comparison of the two indices ends a loop.
OrderTree::Iterator& OrderTree::Iterator::operator++() {
    const auto& leaves = m_tree->m_levels[0];
    if (++m_at >= leaves[m_leaf].count) {
        m_at = 0;
        ++m_leaf;
        while (m_leaf < leaves.size() && leaves[m_leaf].count == 0) ++m_leaf;
    }
    return *this;
}

// Skipping empty leaves makes begin() equal end() in an empty tree, whose one leaf has no entries.
OrderTree::Iterator OrderTree::begin() const {
    size_t leaf = 0;
    while (leaf < m_levels[0].size() && m_levels[0][leaf].count == 0) ++leaf;
    return Iterator(this, leaf, 0);
}

OrderTree::Iterator OrderTree::end() const {
    return Iterator(this, m_levels[0].size(), 0);
}

// The leaves' entry counts are summed in a Fenwick tree, made again only when leaves come or
// go, so that a position is found, and an entry counted in, in O(log leaves).
void OrderTree::sumLeaves() const {
    const auto& leaves = m_levels[0];
    m_sums.assign(leaves.size() + 1, 0);
    for (size_t i = 1; i <= leaves.size(); ++i) {
        // Slot i covers as many leaves as its lowest set bit, i & (~i + 1), and hands its finished
        // sum to the next slot that includes it. Counts 3, 5, 2, 4 give the sums 3, 8, 2, 14 in
        // one pass.
        m_sums[i] += leaves[i - 1].count;
        const size_t up = i + (i & (~i + 1));
        if (up <= leaves.size()) m_sums[up] += m_sums[i];
    }
    m_sumsStale = false;
}

void OrderTree::addToLeaf(size_t leaf, int delta) {
    // Stale sums are left alone: they will be made again from the leaves' counts, which the
    // callers have already changed, so adding delta here is not needed.
    if (m_sumsStale) return;
    for (size_t i = leaf + 1; i < m_sums.size(); i += i & (~i + 1))
        m_sums[i] = static_cast<uint32_t>(static_cast<int64_t>(m_sums[i]) + delta);
}

// Adds the counts of the leaves before `leaf` by clearing the lowest set bit each time. With
// counts 3, 5, 2, 4, startOf(3) adds slots 3 and 2: 2 + 8 = 10.
size_t OrderTree::startOf(size_t leaf) const {
    if (m_sumsStale) sumLeaves();
    size_t sum = 0;
    for (size_t i = leaf; i > 0; i -= i & (~i + 1)) sum += m_sums[i];
    return sum;
}

size_t OrderTree::leafOf(size_t pos) const {
    if (m_sumsStale) sumLeaves();
    // The number of leaves that end at or before pos is the leaf that holds it.
    const size_t n = m_sums.size() - 1;
    size_t index = 0, rest = pos;
    // Walks down by powers of two, taking a block of leaves whenever it ends at or before what is
    // left of pos. With counts 3, 5, 2, 4 and pos 8, the block of 4 (14) is too large, the block
    // of 2 (8) is taken, and the next leaf (2) is not, so the answer is leaf 2.
    for (size_t step = std::bit_floor(n); step > 0; step >>= 1)
        if (index + step <= n && m_sums[index + step] <= rest) {
            index += step;
            rest -= m_sums[index];
        }
    // Position size() lies past all the leaves; the limit brings it back to the last one, so an
    // insertion at the end has a leaf to go to.
    return std::min(index, n - 1);
}

// The nodes' `first` values rise, so the parent is the last node whose `first` is not above index.
// `level` must not be the root's, which has no level above it.
size_t OrderTree::parentOf(size_t level, size_t index) const {
    const auto& up = m_levels[level + 1];
    auto it = std::upper_bound(up.begin(), up.end(), index,
                               [](size_t i, const Node& n) { return i < n.first; });
    return it == up.begin() ? 0 : static_cast<size_t>(it - up.begin()) - 1;
}

// Follows the last child down to a leaf, because an interior entry carries the last key beneath
// its child. An empty leaf gives an empty key and record number 0, which encodeNode() tests for.
OrderEntry OrderTree::lastOf(size_t level, size_t index) const {
    while (level > 0) {
        const Node& n = m_levels[level][index];
        index = n.first + n.count - 1;
        --level;
    }
    const Node& leaf = m_levels[0][index];
    if (leaf.count == 0) return {{}, 0};
    const char* e = leaf.packed.data() + (leaf.count - 1) * entrySize();
    return {std::string_view(e, m_keyLength), recnoOf(e, m_keyLength)};
}

size_t OrderTree::lowerBound(std::string_view key, uint32_t recno) const {
    // A shorter key sorts before every key it starts (as a text comparison would have it).
    std::string padded;
    // compareEntry() reads exactly m_keyLength bytes, so a longer key is cut and a shorter one
    // extended. `padded` is declared outside the block because `key` goes on viewing it.
    if (key.size() != m_keyLength) {
        padded.assign(key.substr(0, m_keyLength));
        padded.resize(m_keyLength, '\0');
        key = padded;
    }
    const auto& leaves = m_levels[0];
    const size_t es = entrySize();
    // The first leaf whose last entry is not below the one sought.
    auto it = std::partition_point(leaves.begin(), leaves.end(), [&](const Node& n) {
        // An empty leaf counts as below the key, so its missing last entry is not read; an empty
        // tree then answers m_size, which is 0.
        return n.count == 0 ||
               compareEntry(n.packed.data() + (n.count - 1) * es, m_keyLength, key, recno) < 0;
    });
    if (it == leaves.end()) return m_size;
    const char* base = it->packed.data();
    size_t lo = 0, hi = it->count;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (compareEntry(base + mid * es, m_keyLength, key, recno) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return startOf(static_cast<size_t>(it - leaves.begin())) + lo;
}

// Packs the entries on trial: a second leaf would start at an index above 0, so a range with from
// != 0 means they need more than one page.
bool OrderTree::fits(const std::string& packed, size_t count) const {
    bool one = true;
    packLeaves(packed.data(), count, m_keyLength, m_fill, m_dupBits,
               [&](size_t from, size_t) { one = one && from == 0; });
    return one;
}

void OrderTree::insertAt(size_t pos, std::string_view key, uint32_t recno) {
    pos = std::min(pos, m_size);
    // leafOf() gives the leaf that starts at pos when pos is on a boundary. Taking the one before
    // it changes that leaf's last entry, which settleLeaf() is told about below.
    size_t leaf = leafOf(pos);
    // A position between two leaves goes to the end of the first.
    if (leaf > 0 && startOf(leaf) == pos) --leaf;
    Node& n = m_levels[0][leaf];
    const size_t es = entrySize();
    char entry[kMaxKeyLength + 4];
    std::memcpy(entry, key.data(), std::min<size_t>(key.size(), m_keyLength));
    // A short key is filled up so that each entry has the same size; the offsets at * es depend on
    // that.
    if (key.size() < m_keyLength) std::memset(entry + key.size(), m_fill, m_keyLength - key.size());
    put32(reinterpret_cast<unsigned char*>(entry + m_keyLength), recno);
    const size_t at = pos - startOf(leaf);
    n.packed.insert(at * es, entry, es);
    ++n.count;
    ++m_size;
    addToLeaf(leaf, 1);
    // This has to come last, as a split or removal can move the nodes and leave `n` dangling. The
    // flag says the entry became the leaf's last, which the levels above repeat.
    settleLeaf(leaf, at + 1 == n.count);
}

void OrderTree::eraseAt(size_t pos) {
    if (pos >= m_size) return;
    const size_t leaf = leafOf(pos);
    Node& n = m_levels[0][leaf];
    const size_t at = pos - startOf(leaf);
    // Worked out before the count drops; afterwards `at` would be compared with the wrong end.
    const bool last = at + 1 == n.count;
    n.packed.erase(at * entrySize(), entrySize());
    --n.count;
    --m_size;
    addToLeaf(leaf, -1);
    settleLeaf(leaf, last);
}

void OrderTree::setRecnoAt(size_t pos, uint32_t recno) {
    if (pos >= m_size) return;
    const size_t leaf = leafOf(pos);
    Node& n = m_levels[0][leaf];
    const size_t at = pos - startOf(leaf);
    put32(reinterpret_cast<unsigned char*>(n.packed.data() + at * entrySize() + m_keyLength),
          recno);
    // The count stays the same but the leaf may still have to split, since a larger record number
    // can widen all its entries. The entry is not moved, so the caller must keep the order among
    // equal keys.
    settleLeaf(leaf, at + 1 == n.count);
}

void OrderTree::settleLeaf(size_t leaf, bool lastChanged) {
    Node& n = m_levels[0][leaf];
    // The only leaf stays even when empty, so there is a leaf to insert into and a root to write.
    if (n.count == 0 && m_levels[0].size() > 1) {
        removeNode(0, leaf);
        return;
    }
    if (fits(n.packed, n.count)) {
        touch(0, leaf, lastChanged);
        return;
    }
    // Split where a whole file would: the first leaf as full as it goes.
    std::vector<std::pair<size_t, size_t>> pieces;
    packLeaves(n.packed.data(), n.count, m_keyLength, m_fill, m_dupBits,
               [&](size_t from, size_t to) { pieces.emplace_back(from, to); });
    const size_t es = entrySize();
    // The bytes are moved out first because n.packed is rewritten with the first piece while the
    // later pieces are still to be cut from them.
    const std::string all = std::move(n.packed);
    n.packed.assign(all, 0, pieces[0].second * es);
    n.count = static_cast<uint32_t>(pieces[0].second);
    // The leaf now ends at an earlier entry, so its parent's copy of the last key is out of date
    // whichever entry was edited.
    touch(0, leaf, true);
    for (size_t k = 1; k < pieces.size(); ++k) {
        Node added;
        added.count = static_cast<uint32_t>(pieces[k].second - pieces[k].first);
        added.packed.assign(all, pieces[k].first * es, added.count * es);
        // Inserting can reallocate the vector of leaves, so `n` must not be used from here on.
        // Piece k goes to leaf + k, which keeps the entries in order.
        insertNode(0, leaf + k, std::move(added));
    }
}

void OrderTree::insertNode(size_t level, size_t index, Node node) {
    auto& nodes = m_levels[level];
    nodes.insert(nodes.begin() + static_cast<ptrdiff_t>(index), std::move(node));
    if (level == 0) m_sumsStale = true;
    // Marks are indices, so those at or after the new node move up by one before the node itself
    // is marked; otherwise they would name their left neighbours.
    for (uint32_t& m : m_marks[level])
        if (m >= index) ++m;
    mark(level, index);
    // Each page names its left and right siblings, so the neighbours' pages change along with the
    // new node.
    if (index > 0) mark(level, index - 1);
    if (index + 1 < nodes.size()) mark(level, index + 1);
    if (level > 0)
        for (size_t i = index + 1; i < nodes.size(); ++i)
            nodes[i].first = nodes[i - 1].first + nodes[i - 1].count;
    // Goes last: childAdded() counts the nodes of this level when it makes a root, and adding a
    // level can invalidate `nodes`.
    childAdded(level + 1, index);
}

void OrderTree::removeNode(size_t level, size_t index) {
    auto& nodes = m_levels[level];
    // Page 0 means the node was given no page, so there is nothing to hand back. The others wait
    // in m_freed until prepareChanges().
    if (nodes[index].page != 0 && !m_inMemoryOnly) m_freed.push_back(nodes[index].page);
    nodes.erase(nodes.begin() + static_cast<ptrdiff_t>(index));
    if (level == 0) m_sumsStale = true;
    auto& marks = m_marks[level];
    // The removed node's mark goes first and the higher ones then move down. A mark left behind
    // would make takeChanges() write the wrong node or index past the level.
    marks.erase(std::remove(marks.begin(), marks.end(), static_cast<uint32_t>(index)), marks.end());
    for (uint32_t& m : marks)
        if (m > index) --m;
    // After the erase, index - 1 and index are the nodes that have become siblings, and both their
    // links change.
    if (index > 0) mark(level, index - 1);
    if (index < nodes.size()) mark(level, index);
    if (level > 0)
        for (size_t i = index; i < nodes.size(); ++i)
            nodes[i].first = i == 0 ? 0 : nodes[i - 1].first + nodes[i - 1].count;
    childRemoved(level + 1, index);
}

// Level `level` gained a child at `child` of the level below (already in place there).
void OrderTree::childAdded(size_t level, size_t child) {
    if (level == m_levels.size()) {
        // The root split (or the single leaf did): a new root above both.
        m_levels.emplace_back();
        m_marks.emplace_back();
        Node root;
        root.count = static_cast<uint32_t>(m_levels[level - 1].size());
        m_levels[level].push_back(std::move(root));
        mark(level, 0);
        m_rootMoved = true;
        return;
    }
    auto& nodes = m_levels[level];
    // The child went after `child - 1` (or first): its parent is the node that held that one.
    const size_t p = child == 0 ? 0 : parentOf(level - 1, child - 1);
    ++nodes[p].count;
    for (size_t i = p + 1; i < nodes.size(); ++i) ++nodes[i].first;
    const uint32_t capacity = interiorCapacity(m_keyLength);
    if (nodes[p].count <= capacity) {
        // The parent's own last key changes only if the new child closes its range, so that
        // decides whether the change climbs further.
        touch(level, p, child + 1 == nodes[p].first + nodes[p].count);
        return;
    }
    Node added;
    // An overfull node is halved: with a capacity of 10, 11 children become 5 and 6. Neither half
    // is full, so both have room for later insertions.
    const uint32_t keep = nodes[p].count / 2;
    added.first = nodes[p].first + keep;
    added.count = nodes[p].count - keep;
    nodes[p].count = keep;
    // The left half now ends at an earlier child, hence the forced true. It is touched before
    // insertNode(), which may split the level above in turn.
    touch(level, p, true);
    insertNode(level, p + 1, std::move(added));
}

void OrderTree::childRemoved(size_t level, size_t child) {
    if (level == m_levels.size()) return;
    auto& nodes = m_levels[level];
    // The child at `child` is gone; its parent is the node whose range held it.
    auto it = std::upper_bound(nodes.begin(), nodes.end(), child,
                               [](size_t i, const Node& n) { return i < n.first; });
    const size_t p = it == nodes.begin() ? 0 : static_cast<size_t>(it - nodes.begin()) - 1;
    // Both this and the search for the parent need the old ranges, so they come before the counts
    // and `first` values are lowered.
    const bool wasLast = child + 1 == nodes[p].first + nodes[p].count;
    --nodes[p].count;
    for (size_t i = p + 1; i < nodes.size(); ++i) --nodes[i].first;
    // A node without children has no last key to pass up, so it is removed in turn, which calls
    // this method again one level higher.
    if (nodes[p].count == 0 && nodes.size() > 1) {
        removeNode(level, p);
        return;
    }
    touch(level, p, wasLast);
    // A root over a single child steps down, and so on while the new root has a single child
    // too: at the end the single leaf is the root.
    if (level + 1 != m_levels.size()) return;
    while (m_levels.size() > 1 && m_levels.back().size() == 1 && m_levels.back()[0].count == 1) {
        const Node& root = m_levels.back()[0];
        // The page is noted before pop_back() destroys the node that `root` refers to.
        if (root.page != 0 && !m_inMemoryOnly) m_freed.push_back(root.page);
        m_levels.pop_back();
        m_marks.pop_back();
        // The node below becomes the root, and its page must be written again to carry the root
        // attribute.
        mark(m_levels.size() - 1, 0);
        m_rootMoved = true;
    }
}

// Marks a node and climbs as long as the changed entry is also the last one under the parent. If a
// middle child gets a new last key, its parent is marked and the climb ends there, since the
// parent's own last key is unchanged.
void OrderTree::touch(size_t level, size_t index, bool lastChanged) {
    for (;;) {
        mark(level, index);
        if (!lastChanged || level + 1 >= m_levels.size()) return;
        const size_t p = parentOf(level, index);
        const Node& parent = m_levels[level + 1][p];
        lastChanged = index + 1 == parent.first + parent.count;
        // The parent holds this child's last key either way.
        ++level;
        index = p;
        if (!lastChanged) {
            mark(level, index);
            return;
        }
    }
}

void OrderTree::mark(size_t level, size_t index) {
    if (m_inMemoryOnly) return;
    auto& marks = m_marks[level];
    const auto i = static_cast<uint32_t>(index);
    // An index is kept once, so that takeChanges() encodes and emits a page once however often its
    // node was touched.
    if (std::find(marks.begin(), marks.end(), i) == marks.end()) marks.push_back(i);
}

// Leaves the tree without a single leaf, so between this and finishAssign() only append() should
// be called.
void OrderTree::startAssign() {
    m_sumsStale = true;
    m_levels.assign(1, {});
    m_marks.assign(1, {});
    m_freed.clear();
    m_size = 0;
    m_laidOut = false;
    m_rootMoved = true;
}

void OrderTree::append(std::string_view key, uint32_t recno) {
    auto& leaves = m_levels[0];
    if (leaves.empty()) leaves.emplace_back();
    Node& n = leaves.back();
    const size_t es = entrySize();
    n.packed.append(key.substr(0, m_keyLength));
    // Cut or filled to m_keyLength, so the entries stay at the fixed size that finishAssign()
    // hands on.
    if (key.size() < m_keyLength) n.packed.append(m_keyLength - key.size(), m_fill);
    char r[4];
    put32(reinterpret_cast<unsigned char*>(r), recno);
    n.packed.append(r, 4);
    ++n.count;
    ++m_size;
    (void)es;
}

void OrderTree::finishAssign() {
    // Everything came into one leaf; it is cut as a whole file cuts leaves.
    std::string all;
    // The bytes are moved out because assign() replaces m_levels, and a view into the leaf would
    // then dangle.
    if (!m_levels[0].empty()) all = std::move(m_levels[0][0].packed);
    assign(all, m_size);
}

// `packed` must not point into this tree, whose nodes are dropped before it is read.
void OrderTree::assign(std::string_view packed, size_t count) {
    m_sumsStale = true;
    m_levels.assign(1, {});
    m_marks.assign(1, {});
    m_freed.clear();
    m_size = count;
    m_laidOut = false;
    m_rootMoved = true;
    auto& leaves = m_levels[0];
    const size_t es = entrySize();
    if (count == 0) {
        leaves.emplace_back();
    } else {
        packLeaves(packed.data(), count, m_keyLength, m_fill, m_dupBits,
                   [&](size_t from, size_t to) {
                       Node n;
                       n.count = static_cast<uint32_t>(to - from);
                       n.packed.assign(packed.data() + from * es, (to - from) * es);
                       leaves.push_back(std::move(n));
                   });
    }
    buildLevels();
}

// Interior levels over the leaves, each with as few nodes as hold the level below, the children
// shared out evenly.
void OrderTree::buildLevels() {
    const uint32_t capacity = interiorCapacity(m_keyLength);
    while (m_levels.back().size() > 1) {
        const size_t children = m_levels.back().size();
        // Rounded up, and the remainder goes one each to the first nodes. With a capacity of 10,
        // 23 children need 3 nodes, of 8, 8 and 7, starting at children 0, 8 and 16.
        const size_t nodes = (children + capacity - 1) / capacity;
        const size_t base = children / nodes, extra = children % nodes;
        std::vector<Node> level(nodes);
        uint32_t first = 0;
        for (size_t i = 0; i < nodes; ++i) {
            level[i].first = first;
            level[i].count = static_cast<uint32_t>(base + (i < extra ? 1 : 0));
            first += level[i].count;
        }
        m_levels.push_back(std::move(level));
    }
    m_marks.assign(m_levels.size(), {});
}

void OrderTree::prepareChanges(PageSource& pages) {
    // Each freed page is released once; the list is cleared straight after, so the next write does
    // not release it again.
    for (uint32_t p : m_freed) pages.release(p);
    m_freed.clear();
    // Nodes made since the last write are marked; their pages come first, as the links of the
    // marked pages name them.
    for (size_t l = 0; l < m_levels.size(); ++l)
        for (uint32_t i : m_marks[l])
            if (m_levels[l][i].page == 0) m_levels[l][i].page = pages.allocate();
    m_laidOut = true;
}

void OrderTree::layOut(PageSource& pages) {
    for (size_t l = 0; l < m_levels.size(); ++l) {
        m_marks[l].clear();
        for (size_t i = 0; i < m_levels[l].size(); ++i) {
            // Any page a node had before is overwritten without being released, so this suits a
            // file written from the start.
            m_levels[l][i].page = pages.allocate();
            m_marks[l].push_back(static_cast<uint32_t>(i));
        }
    }
    m_laidOut = true;
    m_rootMoved = true;
}

// `levels` and `counts` must have the same shape and at least one level, and leaves[i] must hold
// as many packed entries as its count says. Nothing is marked, since the pages already hold this
// content.
void OrderTree::load(const std::vector<std::vector<uint32_t>>& levels,
                     const std::vector<std::vector<uint32_t>>& counts,
                     std::vector<std::string> leaves) {
    // `levels` runs from the root down; ours from the leaves up.
    const size_t depth = levels.size();
    m_sumsStale = true;
    m_levels.assign(depth, {});
    m_marks.assign(depth, {});
    m_freed.clear();
    for (size_t l = 0; l < depth; ++l) {
        // Turns the order round: with a depth of 3, our level 0 reads levels[2], the leaves, and
        // level 2 reads the root.
        const auto& pagesOf = levels[depth - 1 - l];
        const auto& countsOf = counts[depth - 1 - l];
        auto& nodes = m_levels[l];
        nodes.resize(pagesOf.size());
        size_t at = 0;
        for (size_t i = 0; i < pagesOf.size(); ++i) {
            Node& n = nodes[i];
            n.page = pagesOf[i];
            // The counts before a node add up to its first child, so the file's child order must
            // match the order of the level below.
            if (l > 0) n.first = static_cast<uint32_t>(at);
            n.count = countsOf[i];
            if (l == 0) n.packed = std::move(leaves[i]);
            at += n.count;
        }
        if (l == 0) m_size = at;
    }
    m_laidOut = true;
    m_rootMoved = false;
}

uint32_t OrderTree::rootPage() const {
    return m_levels.back()[0].page;
}

uint32_t OrderTree::pageAt(size_t level, ptrdiff_t index) const {
    const auto& nodes = m_levels[level];
    // The index is signed so that encode() can ask for the node before the first; both ends of a
    // level get kNone as their link.
    if (index < 0 || static_cast<size_t>(index) >= nodes.size()) return kNone;
    return nodes[static_cast<size_t>(index)].page;
}

void OrderTree::encode(size_t level, size_t index, unsigned char* page) const {
    // Cleared first so that the gap between a leaf's entries and its keys, or after the last
    // interior entry, holds zeros and not the bytes of the page encoded before.
    std::memset(page, 0, kPage);
    if (level == 0)
        encodeLeaf(index, page);
    else
        encodeNode(level, index, page);
    const auto i = static_cast<ptrdiff_t>(index);
    put32(page + kNodeLeft, pageAt(level, i - 1));
    put32(page + kNodeRight, pageAt(level, i + 1));
    // Added after the leaf or interior encoder has set the attribute, which would otherwise
    // overwrite it. A single leaf ends up with both the leaf and the root bits.
    if (level + 1 == m_levels.size())
        put16(page + kNodeAttr, static_cast<uint16_t>(get16(page + kNodeAttr) | kAttrRoot));
}

void OrderTree::encodeLeaf(size_t index, unsigned char* p) const {
    const Node& n = m_levels[0][index];
    const uint32_t kl = m_keyLength;
    const size_t es = entrySize();
    // The largest record number must be known before the first entry is written, as it sets the
    // width of them all.
    uint32_t maxRecno = 0;
    for (size_t i = 0; i < n.count; ++i)
        maxRecno = std::max(maxRecno, recnoOf(n.packed.data() + i * es, kl));
    const uint32_t entryBytes = entryBytesFor(maxRecno, m_dupBits);
    // What two dup-sized fields leave of an entry is the record number's: 3 bytes with 4 dup bits
    // give 24 - 8 = 16 bits.
    const uint32_t recnoBits = 8 * entryBytes - 2 * m_dupBits;
    uint32_t pos = kPage, stored = 0;
    unsigned char* e = p + kLeafEntries;
    for (size_t i = 0; i < n.count; ++i, e += entryBytes) {
        const char* key = n.packed.data() + i * es;
        const uint32_t trail = trailingFill(key, kl, m_fill);
        const uint32_t dup = i == 0 ? 0 : commonPrefix(key - es, key, kl, kl - trail);
        const uint32_t bytes = kl - dup - trail;
        // Key bytes grow down from the end of the page while the entries grow up from
        // kLeafEntries. Only the bytes between the shared prefix and the trailing fill are stored.
        pos -= bytes;
        std::memcpy(p + pos, key + dup, bytes);
        stored += bytes;
        // Record number lowest, then dup, then trail. With 16 record bits and 4 dup bits, record
        // 5, dup 3 and trail 6 make 0x630005, written low byte first as 05 00 63.
        const uint64_t v = recnoOf(key, kl) | (static_cast<uint64_t>(dup) << recnoBits) |
                           (static_cast<uint64_t>(trail) << (recnoBits + m_dupBits));
        for (uint32_t b = 0; b < entryBytes; ++b) e[b] = static_cast<unsigned char>(v >> (8 * b));
    }
    put16(p + kNodeAttr, kAttrLeaf);
    put16(p + kNodeCount, static_cast<uint16_t>(n.count));
    // The same sum that packLeaves() holds to kLeafArea, so the two must go on measuring entries
    // alike.
    put16(p + kLeafFree, static_cast<uint16_t>(kLeafArea - n.count * entryBytes - stored));
    // Shifting by recnoBits covers widths below 32; from 32 on the mask is all ones, as the field
    // has no room for more.
    put32(p + kLeafRecnoMask,
          recnoBits >= 32 ? 0xFFFFFFFFu : static_cast<uint32_t>((1ull << recnoBits) - 1));
    const auto dupMask = static_cast<uint8_t>((1u << m_dupBits) - 1);
    p[kLeafDupMask] = dupMask;
    p[kLeafTrailMask] = dupMask;
    p[kLeafRecnoBits] = static_cast<uint8_t>(recnoBits);
    p[kLeafDupBits] = static_cast<uint8_t>(m_dupBits);
    p[kLeafTrailBits] = static_cast<uint8_t>(m_dupBits);
    p[kLeafEntryBytes] = static_cast<uint8_t>(entryBytes);
}

void OrderTree::encodeNode(size_t level, size_t index, unsigned char* p) const {
    const Node& n = m_levels[level][index];
    const uint32_t kl = m_keyLength;
    put16(p + kNodeAttr, 0);
    put16(p + kNodeCount, static_cast<uint16_t>(n.count));
    unsigned char* e = p + kInteriorEntries;
    for (uint32_t c = n.first; c < n.first + n.count; ++c, e += kl + 8) {
        const OrderEntry last = lastOf(level - 1, c);
        // An empty child has no key to copy, so the slot is filled with the fill character.
        if (last.key.empty())
            std::memset(e, static_cast<unsigned char>(m_fill), kl);
        else
            std::memcpy(e, last.key.data(), kl);
        put32be(e + kl, last.recno);
        // The child's page must be known by now, which is why prepareChanges() and layOut() give
        // out pages before anything is encoded.
        put32be(e + kl + 4, m_levels[level - 1][c].page);
    }
}

}  // namespace go::xbase
