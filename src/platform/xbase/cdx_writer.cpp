// Writes a whole compact compound index in one pass per tag: leaves are filled left to right with
// their entries kept on the stack until the leaf closes (its entry width depends on the greatest
// record number it holds), then each interior level is built from the level below.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

#include "platform/xbase/cdx_file.h"
#include "platform/xbase/cdx_layout.h"

namespace go::xbase {

using namespace cdx;

namespace {

// Pages are appended to `buf`; the file offset of buf[0] is `base`.
struct PageSink {
    std::string& buf;
    uint32_t base;

    uint32_t allocate(uint32_t pages = 1) {
        auto at = static_cast<uint32_t>(buf.size());
        buf.resize(buf.size() + size_t{pages} * kPage);
        return base + at;
    }
    unsigned char* at(uint32_t offset) {
        return reinterpret_cast<unsigned char*>(buf.data()) + (offset - base);
    }
};

// The greatest entry of a node's subtree and where the node is.
struct NodeRef {
    uint32_t offset;
    const char* key;
    uint32_t recno;
};

struct LeafEntry {
    uint32_t recno;
    uint8_t dup;
    uint8_t trail;
};

// The word-at-a-time key comparisons below read the first key byte as the lowest bits.
static_assert(std::endian::native == std::endian::little);

inline uint64_t load64(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// Length of the common prefix of two keys of `length` bytes, at most `limit` bytes. Keys of 8
// bytes or more are compared a word at a time, the last word overlapping the one before.
inline uint32_t commonPrefix(const char* a, const char* b, uint32_t length, uint32_t limit) {
    uint32_t i = 0;
    if (length >= 8) {
        for (;; i += 8) {
            if (i + 8 > length) i = length - 8;
            uint64_t x = load64(a + i) ^ load64(b + i);
            if (x != 0) return std::min(limit, i + static_cast<uint32_t>(std::countr_zero(x) >> 3));
            if (i + 8 >= length || i + 8 >= limit) return limit;
        }
    }
    while (i < limit && a[i] == b[i]) ++i;
    return i;
}

// Number of fill bytes at the end of a key.
inline uint32_t trailingFill(const char* key, uint32_t length, char fill) {
    uint32_t n = 0;
    if (length >= 8) {
        const uint64_t pattern = 0x0101010101010101ull * static_cast<unsigned char>(fill);
        while (n + 8 <= length) {
            uint64_t x = load64(key + length - n - 8) ^ pattern;  // the key's last byte is the top
            if (x != 0) return n + static_cast<uint32_t>(std::countl_zero(x) >> 3);
            n += 8;
        }
    }
    while (n < length && key[length - 1 - n] == fill) ++n;
    return n;
}

// Smallest entry width whose record-number bits hold maxRecno.
inline uint32_t entryBytesFor(uint32_t maxRecno, uint32_t dupBits) {
    uint32_t bits = bitsFor(maxRecno) + 2 * dupBits;
    return std::max<uint32_t>(1, (bits + 7) / 8);
}

class TreeWriter {
public:
    TreeWriter(PageSink& sink, uint32_t keyLength, char fill)
        : m_sink(sink), m_keyLength(keyLength), m_fill(fill), m_dupBits(bitsFor(keyLength)) {}

    // Writes the leaves and interior levels of one tree; returns the root offset. With a valid
    // cache the leaves the changes did not touch are copied from it; the cache then describes
    // the leaves written.
    uint32_t write(const std::vector<CdxEntry>& entries, CdxLeafCache* cache = nullptr) {
        m_level.clear();
        m_level.reserve(entries.size() / 16 + 2);
        if (cache)
            writeLeavesReusing(entries, *cache);
        else
            writeLeaves(entries, 0, entries.size(), nullptr);
        // The last leaf has no right sibling.
        put32(m_sink.at(m_level.back().offset) + kNodeRight, kNone);
        while (m_level.size() > 1) writeInteriorLevel();
        unsigned char* root = m_sink.at(m_level[0].offset);
        put16(root + kNodeAttr, static_cast<uint16_t>(get16(root + kNodeAttr) | kAttrRoot));
        return m_level[0].offset;
    }

private:
    // Encodes the leaves for entries[from, to) greedily, each new leaf after the first placed in
    // the page after the one before. When `restartAt` is given, it is asked at the start of each
    // leaf after the first whether the rest can be copied instead; encoding then stops and the
    // position is returned. Returns `to` otherwise.
    template <typename RestartAt = std::nullptr_t>
    size_t writeLeaves(const std::vector<CdxEntry>& entries, size_t from, size_t to,
                       std::vector<uint32_t>* firsts, RestartAt restartAt = nullptr) {
        const uint32_t kl = m_keyLength;
        uint32_t page = m_sink.allocate();
        uint32_t count = 0, stored = 0, maxRecno = 0, entryBytes = entryBytesFor(0, m_dupBits);
        uint32_t pos = kPage;  // key bytes grow down from the end of the page
        const char* prev = nullptr;
        if (firsts) firsts->push_back(static_cast<uint32_t>(from));
        for (size_t i = from; i < to; ++i) {
            const CdxEntry& entry = entries[i];
            const char* key = entry.key.data();
            uint32_t trail = trailingFill(key, kl, m_fill);
            uint32_t dup = count == 0 ? 0 : commonPrefix(prev, key, kl, kl - trail);
            uint32_t n = kl - dup - trail;
            uint32_t newMax = maxRecno, newBytes = entryBytes;
            if (entry.recno > maxRecno) {
                newMax = entry.recno;
                newBytes = entryBytesFor(newMax, m_dupBits);
            }
            if (count > 0 && (count + 1) * newBytes + stored + n > kLeafArea) {
                closeLeaf(page, count, stored, entryBytes, prev);
                if constexpr (!std::is_same_v<RestartAt, std::nullptr_t>) {
                    if (restartAt(i)) return i;
                }
                page = m_sink.allocate();
                if (firsts) firsts->push_back(static_cast<uint32_t>(i));
                count = stored = 0;
                pos = kPage;
                dup = 0;
                n = kl - trail;
                newMax = entry.recno;
                newBytes = entryBytesFor(newMax, m_dupBits);
            }
            pos -= n;
            std::memcpy(m_sink.at(page) + pos, key + dup, n);
            m_pending[count++] = {entry.recno, static_cast<uint8_t>(dup),
                                  static_cast<uint8_t>(trail)};
            stored += n;
            maxRecno = newMax;
            entryBytes = newBytes;
            prev = key;
        }
        closeLeaf(page, count, stored, entryBytes, prev);
        return to;
    }

    // Copies leaf `leaf` of the cache as the next leaf; its entries now start at `first`.
    void copyLeaf(const CdxLeafCache& cache, size_t leaf, const std::vector<CdxEntry>& entries,
                  uint32_t first) {
        const uint32_t page = m_sink.allocate();
        unsigned char* p = m_sink.at(page);
        std::memcpy(p, cache.pages.data() + leaf * kPage, kPage);
        put16(p + kNodeAttr, kAttrLeaf);  // it may have been the root last time
        const uint16_t count = get16(p + kNodeCount);
        const CdxEntry& last = entries[first + count - 1];
        m_level.push_back({page, last.key.data(), last.recno});
    }

    // The leaves with a cache: those wholly before the changes (the entry after them unchanged
    // too) are copied, the ones around the changes encoded, and from the first leaf start after
    // the changes that the cache also has as a leaf start, the rest copied again.
    void writeLeavesReusing(const std::vector<CdxEntry>& entries, CdxLeafCache& cache) {
        const bool usable = cache.valid && !cache.firsts.empty() && cache.entryCount > 0 &&
                            static_cast<ptrdiff_t>(cache.entryCount) + cache.delta ==
                                static_cast<ptrdiff_t>(entries.size()) &&
                            cache.pages.size() == cache.firsts.size() * kPage;
        std::vector<uint32_t> firsts;
        const size_t leafBase = m_level.size();
        if (!usable || entries.empty()) {
            writeLeaves(entries, 0, entries.size(), &firsts);
        } else {
            const size_t oldLeaves = cache.firsts.size();
            auto endOf = [&](size_t k) {
                return k + 1 < oldLeaves ? size_t{cache.firsts[k + 1]} : cache.entryCount;
            };
            size_t k = 0;
            while (k < oldLeaves && endOf(k) < cache.dirtyLo) {
                copyLeaf(cache, k, entries, cache.firsts[k]);
                firsts.push_back(cache.firsts[k]);
                ++k;
            }
            const size_t from = k == 0 ? 0 : endOf(k - 1);
            size_t resumeLeaf = oldLeaves;
            auto restartAt = [&](size_t i) {
                if (i < cache.dirtyHi) return false;
                const ptrdiff_t old = static_cast<ptrdiff_t>(i) - cache.delta;
                if (old <= 0) return false;
                auto it = std::lower_bound(cache.firsts.begin(), cache.firsts.end(),
                                           static_cast<uint32_t>(old));
                if (it == cache.firsts.end() || *it != static_cast<uint32_t>(old)) return false;
                resumeLeaf = static_cast<size_t>(it - cache.firsts.begin());
                return true;
            };
            if (from < entries.size())
                writeLeaves(entries, from, entries.size(), &firsts, restartAt);
            for (size_t j = resumeLeaf; j < oldLeaves; ++j) {
                const auto first =
                    static_cast<uint32_t>(static_cast<ptrdiff_t>(cache.firsts[j]) + cache.delta);
                copyLeaf(cache, j, entries, first);
                firsts.push_back(first);
            }
        }
        // Sibling links: the leaves stand in consecutive pages.
        const size_t leaves = m_level.size() - leafBase;
        std::string pages(leaves * kPage, '\0');
        for (size_t j = 0; j < leaves; ++j) {
            const uint32_t offset = m_level[leafBase + j].offset;
            unsigned char* p = m_sink.at(offset);
            put32(p + kNodeLeft, j == 0 ? kNone : m_level[leafBase + j - 1].offset);
            put32(p + kNodeRight, j + 1 == leaves ? kNone : m_level[leafBase + j + 1].offset);
            std::memcpy(pages.data() + j * kPage, p, kPage);
        }
        cache.firsts = std::move(firsts);
        cache.pages = std::move(pages);
        cache.entryCount = entries.size();
        cache.dirtyLo = SIZE_MAX;
        cache.dirtyHi = 0;
        cache.delta = 0;
        cache.valid = !entries.empty();
    }

    // Leaves are written in consecutive pages: the left sibling is the page before (none for the
    // first leaf of the tree), the right one the page after until the next leaf is known; the
    // last leaf's right link is cleared by linkLastLeaf().
    void closeLeaf(uint32_t page, uint32_t count, uint32_t stored, uint32_t entryBytes,
                   const char* lastKey) {
        unsigned char* p = m_sink.at(page);
        const uint32_t recnoBits = 8 * entryBytes - 2 * m_dupBits;
        const bool firstLeaf = m_level.empty();
        put16(p + kNodeAttr, kAttrLeaf);
        put16(p + kNodeCount, static_cast<uint16_t>(count));
        put32(p + kNodeLeft, firstLeaf ? kNone : m_level.back().offset);
        put32(p + kNodeRight, page + kPage);
        put16(p + kLeafFree, static_cast<uint16_t>(kLeafArea - count * entryBytes - stored));
        put32(p + kLeafRecnoMask,
              recnoBits >= 32 ? 0xFFFFFFFFu : static_cast<uint32_t>((1ull << recnoBits) - 1));
        const auto dupMask = static_cast<uint8_t>((1u << m_dupBits) - 1);
        p[kLeafDupMask] = dupMask;
        p[kLeafTrailMask] = dupMask;
        p[kLeafRecnoBits] = static_cast<uint8_t>(recnoBits);
        p[kLeafDupBits] = static_cast<uint8_t>(m_dupBits);
        p[kLeafTrailBits] = static_cast<uint8_t>(m_dupBits);
        p[kLeafEntryBytes] = static_cast<uint8_t>(entryBytes);
        unsigned char* e = p + kLeafEntries;
        const uint32_t end = count * entryBytes;
        for (uint32_t i = 0, at = 0; i < count; ++i, at += entryBytes) {
            uint64_t v = m_pending[i].recno |
                         (static_cast<uint64_t>(m_pending[i].dup) << recnoBits) |
                         (static_cast<uint64_t>(m_pending[i].trail) << (recnoBits + m_dupBits));
            if (at + 8 <= end) {
                std::memcpy(e + at, &v,
                            8);  // little-endian host; the next entry overwrites the rest
            } else {
                for (uint32_t b = 0; b < entryBytes; ++b)
                    e[at + b] = static_cast<unsigned char>(v >> (8 * b));
            }
        }
        m_level.push_back({page, lastKey, count ? m_pending[count - 1].recno : 0});
    }

    void writeInteriorLevel() {
        const uint32_t capacity = interiorCapacity(m_keyLength);
        const size_t children = m_level.size();
        const size_t nodes = (children + capacity - 1) / capacity;
        const size_t base = children / nodes, extra = children % nodes;
        const uint32_t first = m_sink.allocate(static_cast<uint32_t>(nodes));
        std::vector<NodeRef> next;
        next.reserve(nodes);
        size_t child = 0;
        for (size_t node = 0; node < nodes; ++node) {
            const uint32_t offset = first + static_cast<uint32_t>(node) * kPage;
            const size_t take = base + (node < extra ? 1 : 0);
            unsigned char* p = m_sink.at(offset);
            put16(p + kNodeAttr, 0);
            put16(p + kNodeCount, static_cast<uint16_t>(take));
            put32(p + kNodeLeft, node == 0 ? kNone : offset - kPage);
            put32(p + kNodeRight, node + 1 == nodes ? kNone : offset + kPage);
            unsigned char* e = p + kInteriorEntries;
            for (size_t i = 0; i < take; ++i, ++child, e += m_keyLength + 8) {
                const NodeRef& ref = m_level[child];
                if (ref.key)
                    std::memcpy(e, ref.key, m_keyLength);
                else
                    std::memset(e, static_cast<unsigned char>(m_fill), m_keyLength);
                put32be(e + m_keyLength, ref.recno);
                put32be(e + m_keyLength + 4, ref.offset);
            }
            const NodeRef& last = m_level[child - 1];
            next.push_back({offset, last.key, last.recno});
        }
        m_level.swap(next);
    }

    PageSink& m_sink;
    const uint32_t m_keyLength;
    const char m_fill;
    const uint32_t m_dupBits;
    std::vector<NodeRef> m_level;
    LeafEntry m_pending[kLeafArea];  // at least one byte per entry
};

std::string tagName(const std::string& name) {
    std::string out(kDirectoryKeyLength, ' ');
    for (size_t i = 0; i < name.size() && i < out.size(); ++i) {
        char c = name[i];
        out[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
    return out;
}

void writeHeader(unsigned char* p, uint32_t root, uint16_t keyLength, uint8_t options,
                 std::string_view keyExpr, std::string_view forExpr, bool descending,
                 std::string_view collation) {
    keyExpr = keyExpr.substr(0, kPoolSize - 2);
    forExpr = forExpr.substr(0, kPoolSize - 2 - keyExpr.size());
    put32(p + kHdrRoot, root);
    put32(p + kHdrFree, 0);
    put16(p + kHdrKeyLength, keyLength);
    p[kHdrOptions] = options;
    p[kHdrSignature] = 0x01;
    std::copy_n(collation.begin(), std::min<size_t>(collation.size(), kCollationSize),
                p + kHdrCollation);
    put16(p + kHdrDescending, descending ? 1 : 0);
    put16(p + kHdrForOffset, static_cast<uint16_t>(keyExpr.size() + 1));
    put16(p + kHdrForLength, static_cast<uint16_t>(forExpr.size() + 1));
    put16(p + kHdrKeyOffset, 0);
    put16(p + kHdrKeyExprLength, static_cast<uint16_t>(keyExpr.size() + 1));
    std::copy(keyExpr.begin(), keyExpr.end(), p + kHdrPool);
    std::copy(forExpr.begin(), forExpr.end(), p + kHdrPool + keyExpr.size() + 1);
}

uint16_t clampedKeyLength(uint16_t keyLength) {
    return std::clamp<uint16_t>(keyLength, 1, kMaxKeyLength);
}

// A copy of the entries with every key cut or padded to keyLength, for input that breaks the
// writer's rule; the usual path never makes one.
const std::vector<CdxEntry>& normalisedEntries(const CdxTag& tag, uint16_t keyLength,
                                               std::vector<CdxEntry>& scratch,
                                               const CdxLeafCache* cache) {
    // A valid cache describes a write at which every key fitted (a repaired copy invalidates
    // it), so only the entries changed since need a look.
    auto first = tag.entries.begin(), last = tag.entries.end();
    if (cache && cache->valid && cache->entryCount > 0) {
        const size_t lo = std::min(cache->dirtyLo, tag.entries.size());
        const size_t hi = std::min(std::max(cache->dirtyHi, lo), tag.entries.size());
        first = tag.entries.begin() + static_cast<ptrdiff_t>(lo);
        last = tag.entries.begin() + static_cast<ptrdiff_t>(hi);
    }
    bool fits =
        std::all_of(first, last, [&](const CdxEntry& e) { return e.key.size() == keyLength; });
    if (fits) return tag.entries;
    scratch = tag.entries;
    for (CdxEntry& e : scratch) e.key.resize(keyLength, tag.info.fill);
    return scratch;
}

// Worst-case pages of one tag: each leaf holds at least 488 / (key length + 6) entries, and
// interior levels together need no more pages than the leaves.
size_t pagesBound(const CdxTag& tag) {
    size_t perLeaf = kLeafArea / (clampedKeyLength(tag.info.keyLength) + 6u);
    size_t leaves = tag.entries.size() / perLeaf + 1;
    return 2 + 2 * leaves + 8;
}

uint32_t writeDirectory(std::string& buf, const std::vector<CdxEntry>& entries) {
    PageSink sink{buf, kHeaderSize};
    TreeWriter writer(sink, kDirectoryKeyLength, ' ');
    writer.write(entries);
    return static_cast<uint32_t>(buf.size() / kPage);
}

}  // namespace

std::string writeCdx(const std::vector<CdxTag>& tags) {
    return writeCdx(tags, {});
}

std::string writeCdx(const std::vector<CdxTag>& tags, const std::vector<CdxLeafCache*>& caches) {
    std::vector<const CdxTag*> order;
    order.reserve(tags.size());
    for (const CdxTag& tag : tags) order.push_back(&tag);
    std::stable_sort(order.begin(), order.end(), [](const CdxTag* a, const CdxTag* b) {
        return tagName(a->info.name) < tagName(b->info.name);
    });
    auto cacheOf = [&](const CdxTag* tag) -> CdxLeafCache* {
        const auto i = static_cast<size_t>(tag - tags.data());
        return i < caches.size() ? caches[i] : nullptr;
    };

    // Directory keys; the record numbers (tag header offsets) are known only after the tags are
    // laid out, so the directory's size is found first with the widest offsets.
    std::vector<CdxEntry> directory;
    directory.reserve(order.size());
    for (const CdxTag* tag : order) directory.push_back({tagName(tag->info.name), kNone});
    std::string dirPages;
    uint32_t reserved = writeDirectory(dirPages, directory);

    size_t bound = 2 + reserved;
    for (const CdxTag* tag : order) bound += pagesBound(*tag);

    for (;;) {
        std::string out;
        out.reserve(bound * kPage);
        PageSink sink{out, 0};
        sink.allocate(2 + reserved);
        std::vector<CdxEntry> scratch;
        for (size_t i = 0; i < order.size(); ++i) {
            const CdxTagInfo& info = order[i]->info;
            const uint16_t keyLength = clampedKeyLength(info.keyLength);
            const uint32_t header = sink.allocate(2);
            directory[i].recno = header;
            auto writer = std::make_unique<TreeWriter>(sink, keyLength, info.fill);  // 4 KB
            CdxLeafCache* cache = cacheOf(order[i]);
            const std::vector<CdxEntry>& entries =
                normalisedEntries(*order[i], keyLength, scratch, cache);
            if (cache && &entries != &order[i]->entries) cache->invalidate();  // a repaired copy
            uint32_t root = writer->write(entries, cache);
            uint8_t options = static_cast<uint8_t>((info.options | kOptCompact | kOptCompound) &
                                                   ~(kOptDirectory | kOptFor));
            if (!info.forExpr.empty()) options |= kOptFor;
            writeHeader(sink.at(header), root, keyLength, options, info.keyExpr, info.forExpr,
                        info.descending, info.collation);
        }
        dirPages.clear();
        uint32_t used = writeDirectory(dirPages, directory);
        if (used > reserved) {  // cannot happen with narrower offsets; stay correct anyway
            reserved = used;
            continue;
        }
        std::memcpy(out.data() + kHeaderSize, dirPages.data(), dirPages.size());
        writeHeader(sink.at(0), kHeaderSize, kDirectoryKeyLength,
                    kOptCompact | kOptCompound | kOptDirectory, {}, {}, false, {});
        return out;
    }
}

void CdxLeafCache::inserted(size_t pos) {
    if (dirtyLo == SIZE_MAX) {
        dirtyLo = pos;
        dirtyHi = pos + 1;
    } else {
        dirtyLo = std::min(dirtyLo, pos);
        dirtyHi = std::max(dirtyHi + 1, pos + 1);
    }
    ++delta;
}

void CdxLeafCache::erased(size_t pos) {
    if (dirtyLo == SIZE_MAX) {
        dirtyLo = dirtyHi = pos;
    } else {
        dirtyLo = std::min(dirtyLo, pos);
        dirtyHi = std::max(dirtyHi > 0 ? dirtyHi - 1 : 0, pos);
        dirtyHi = std::max(dirtyHi, dirtyLo);
    }
    --delta;
}

void CdxLeafCache::changed(size_t pos) {
    if (dirtyLo == SIZE_MAX) {
        dirtyLo = pos;
        dirtyHi = pos + 1;
    } else {
        dirtyLo = std::min(dirtyLo, pos);
        dirtyHi = std::max(dirtyHi, pos + 1);
    }
}

Status checkCdxTags(const std::vector<CdxTag>& tags) {
    for (const CdxTag& tag : tags) {
        const CdxTagInfo& info = tag.info;
        auto fault = [&](const std::string& what) {
            return invalid("index tag " + info.name + ": " + what);
        };
        if (info.name.empty() || info.name.size() > kDirectoryKeyLength)
            return fault("the name must have 1 to 10 characters");
        if (info.keyLength < 1 || info.keyLength > kMaxKeyLength)
            return fault("key length " + std::to_string(info.keyLength) + " is not 1 to 240");
        if (info.keyExpr.size() + info.forExpr.size() + 2 > kPoolSize)
            return fault("the expressions are longer than 510 bytes");
        for (size_t i = 0; i < tag.entries.size(); ++i) {
            const CdxEntry& e = tag.entries[i];
            if (e.key.size() != info.keyLength)
                return fault("key " + std::to_string(i) + " has " + std::to_string(e.key.size()) +
                             " bytes");
            if (i == 0) continue;
            const CdxEntry& p = tag.entries[i - 1];
            int c = std::memcmp(p.key.data(), e.key.data(), info.keyLength);
            if (c > 0 || (c == 0 && p.recno > e.recno))
                return fault("entries " + std::to_string(i - 1) + " and " + std::to_string(i) +
                             " are out of order");
        }
    }
    return Status::ok();
}

}  // namespace go::xbase
