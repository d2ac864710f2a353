/*
 * Decodes index pages from an in-memory file image and reports each broken rule as a non-fatal
 * gtest failure, so one run can show several. checkTree builds a TreeChecker, whose run descends
 * from the root through walk and hands each leaf page to leaf. On the way down the pages are
 * collected per level and the decoded keys in one list, both left to right. Only after the descent
 * can run compare sibling links and the whole key list with what the caller expects.
 */
#pragma once
// Byte helpers for .cdx tests and a checker that walks a written tree by the format's rules on
// its own (not through the reader): sibling links on every level, interior entries carrying the
// greatest key of their child, exact free space, the usual bit widths and the smallest entry width
// for each leaf's greatest record number.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/xbase/cdx_file.h"
#include "tests/support/hex.h"

namespace go::xbase::test {

using testing_support::hex;

inline uint32_t byteAt(const std::string& f, size_t at) {
    return static_cast<unsigned char>(f[at]);
}
inline uint16_t get16(const std::string& f, size_t at) {
    return static_cast<uint16_t>(byteAt(f, at) | byteAt(f, at + 1) << 8);
}
inline uint32_t get32(const std::string& f, size_t at) {
    return get16(f, at) | static_cast<uint32_t>(get16(f, at + 2)) << 16;
}
// Interior entries hold their record number and child offset high byte first, unlike the page
// headers, which get16 and get32 read low byte first.
inline uint32_t get32be(const std::string& f, size_t at) {
    return byteAt(f, at) << 24 | byteAt(f, at + 1) << 16 | byteAt(f, at + 2) << 8 |
           byteAt(f, at + 3);
}
// Overwrites four bytes in place, low byte first; the string must already reach past at + 3.
inline void put32(std::string& f, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<char>(v >> (8 * i));
}

inline std::string hexBe(uint32_t v) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(v >> shift);
    return hex(bytes);
}

// Writes bytes given as hex pairs ("0A FF ...") at `at`.
inline void putBytes(std::string& f, size_t at, const std::string& hexBytes) {
    // Steps by three, two digits and one separator, so pairs must be split by exactly one
    // character.
    for (size_t i = 0; i + 1 < hexBytes.size(); i += 3)
        f[at++] = static_cast<char>(std::stoi(hexBytes.substr(i, 2), nullptr, 16));
}

// Zero needs 0 bits, 12 needs 4 and 300 needs 9.
inline uint32_t bitsNeeded(uint32_t v) {
    uint32_t n = 0;
    for (; v; v >>= 1) ++n;
    return n;
}

struct TreeFacts {
    int levels = 0;
    std::set<int> entryBytes;
    size_t leaves = 0;
};

// One object serves one run: levels, keys and widths pile up in the members and are not reset. The
// file is held by reference and must outlive the checker.
class TreeChecker {
public:
    TreeChecker(const std::string& file, uint16_t keyLength, char fill)
        : m_file(file), m_kl(keyLength), m_fill(fill) {}

    TreeFacts run(uint32_t root, const std::vector<CdxEntry>& expected) {
        EXPECT_EQ(get16(m_file, root) & 1, 1) << "root bit";
        walk(root, 0, true);
        TreeFacts facts;
        facts.levels = static_cast<int>(m_levels.size());
        facts.entryBytes = m_entryBytes;
        // Leaves all share the deepest level, which leaf checks, so the last level's size is the
        // leaf count.
        facts.leaves = m_levels.empty() ? 0 : m_levels.back().size();
        for (const auto& level : m_levels)
            for (size_t i = 0; i < level.size(); ++i) {
                // 0xFFFFFFFF marks the missing neighbour at either end of a level.
                uint32_t left = i ? level[i - 1] : 0xFFFFFFFF;
                uint32_t right = i + 1 < level.size() ? level[i + 1] : 0xFFFFFFFF;
                EXPECT_EQ(get32(m_file, level[i] + 4), left) << "left of " << level[i];
                EXPECT_EQ(get32(m_file, level[i] + 8), right) << "right of " << level[i];
            }
        EXPECT_EQ(m_keys.size(), expected.size());
        for (size_t i = 0; i < m_keys.size() && i < expected.size(); ++i) {
            EXPECT_EQ(m_keys[i].key, expected[i].key) << i;
            EXPECT_EQ(m_keys[i].recno, expected[i].recno) << i;
        }
        return facts;
    }

private:
    // Returns the greatest entry of the subtree.
    CdxEntry walk(uint32_t node, size_t depth, bool root) {
        if (m_levels.size() <= depth) m_levels.resize(depth + 1);
        m_levels[depth].push_back(node);
        uint16_t attr = get16(m_file, node), count = get16(m_file, node + 2);
        if (!root) {
            EXPECT_EQ(attr & 1, 0) << "root bit off the root at " << node;
        }
        // Bit 1 marks the root and bit 2 a leaf, so a tree of a single page has both set.
        if (attr & 2) return leaf(node, count, depth);
        EXPECT_GE(count, 1);
        // 500 is the 512-byte page less its 12-byte header; with 10-byte keys, 500 / 18 allows 27
        // entries.
        EXPECT_LE(count, 500 / (m_kl + 8));
        CdxEntry last;
        for (uint16_t i = 0; i < count; ++i) {
            // An entry is the key, then four bytes of record number, then four of child offset.
            size_t e = node + 12 + i * (m_kl + 8u);
            CdxEntry greatest = walk(get32be(m_file, e + m_kl + 4), depth + 1, false);
            EXPECT_EQ(hex(m_file.substr(e, m_kl)), hex(greatest.key)) << "interior key";
            EXPECT_EQ(get32be(m_file, e + m_kl), greatest.recno) << "interior recno";
            last = greatest;
        }
        return last;
    }

    CdxEntry leaf(uint32_t node, uint16_t count, size_t depth) {
        if (m_leafDepth == SIZE_MAX) m_leafDepth = depth;
        EXPECT_EQ(depth, m_leafDepth) << "leaves at different depths";
        uint32_t rb = byteAt(m_file, node + 20), db = byteAt(m_file, node + 21),
                 tb = byteAt(m_file, node + 22), eb = byteAt(m_file, node + 23);
        m_entryBytes.insert(static_cast<int>(eb));
        EXPECT_EQ(rb + db + tb, 8 * eb);
        EXPECT_EQ(db, bitsNeeded(m_kl));
        EXPECT_EQ(tb, db);
        // A 32-bit shift by 32 is undefined, hence the separate case for a full-width mask.
        EXPECT_EQ(get32(m_file, node + 14), rb >= 32 ? 0xFFFFFFFFu : (1u << rb) - 1);
        EXPECT_EQ(byteAt(m_file, node + 18), (1u << db) - 1);
        EXPECT_EQ(byteAt(m_file, node + 19), (1u << tb) - 1);
        std::string prev(m_kl, m_fill);
        // Key bytes fill the page from its end downwards while the packed entries grow up from
        // byte 24.
        uint32_t pos = 512, stored = 0, maxRecno = 0;
        for (uint16_t i = 0; i < count; ++i) {
            uint64_t v = 0;
            for (uint32_t b = 0; b < eb; ++b)
                v |= uint64_t{byteAt(m_file, node + 24 + i * eb + b)} << (8 * b);
            uint32_t recno = static_cast<uint32_t>(v & ((uint64_t{1} << rb) - 1));
            uint32_t dup = static_cast<uint32_t>((v >> rb) & ((1u << db) - 1));
            uint32_t trail = static_cast<uint32_t>((v >> (rb + db)) & ((1u << tb) - 1));
            if (i == 0) {
                EXPECT_EQ(dup, 0u) << "first key of a leaf";
            }
            // Only the bytes neither shared with the previous key nor trailing fill are stored.
            // With 12-byte keys, SMYTHE after SMITH has dup 2 and trail 6, so the four bytes YTHE
            // are stored.
            uint32_t n = m_kl - dup - trail;
            pos -= n;
            stored += n;
            prev = prev.substr(0, dup) + m_file.substr(node + pos, n) + std::string(trail, m_fill);
            m_keys.push_back({prev, recno});
            maxRecno = std::max(maxRecno, recno);
        }
        // 488 is the page less its 24-byte leaf header.
        EXPECT_EQ(get16(m_file, node + 12), 488 - count * eb - stored) << "free space";
        // Rounds up to whole bytes: with 4-bit counts, record 200 needs 8 + 4 + 4 bits, 2 bytes,
        // while record 300 needs 17 bits, 3 bytes.
        uint32_t smallest = std::max<uint32_t>(1, (bitsNeeded(maxRecno) + db + tb + 7) / 8);
        EXPECT_EQ(eb, smallest) << "entry width of leaf " << node;
        // This leaf's keys were just appended, so the last one is its greatest; an empty tree has
        // none to give.
        return m_keys.empty() ? CdxEntry{} : m_keys.back();
    }

    const std::string& m_file;
    const uint16_t m_kl;
    const char m_fill;
    std::vector<std::vector<uint32_t>> m_levels;
    std::vector<CdxEntry> m_keys;
    std::set<int> m_entryBytes;
    size_t m_leafDepth = SIZE_MAX;
};

inline TreeFacts checkTree(const std::string& file, uint32_t root, uint16_t keyLength, char fill,
                           const std::vector<CdxEntry>& expected) {
    return TreeChecker(file, keyLength, fill).run(root, expected);
}

}  // namespace go::xbase::test
