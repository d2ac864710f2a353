// Reads compact compound indexes. Every offset is checked against the file before use, every page
// may be visited once (so cyclic sibling or child links end the walk with Corrupt), and every
// count and width is checked against its node, so any input gives tags or Corrupt.
#include <algorithm>

#include "platform/xbase/cdx_file.h"

#include "platform/base/ascii.h"
#include "platform/xbase/cdx_layout.h"

namespace go::xbase {

using namespace cdx;

namespace {

constexpr uint32_t kMaxReadKeyLength = 255;  // the duplicate and trailing masks are one byte

// `root` has two meanings in turn: readDirectory stores the offset of the tag's header there, and
// readTagHeader replaces it with the offset of the tree's root page. Only after that can the
// location be passed to readKeys or readTreeOf.
struct TagLocation {
    CdxTagInfo info;
    uint32_t root = 0;
};

// C++ leaves a shift of a 64-bit value by 64 undefined. An 8-byte leaf entry whose record number
// and duplicate count take all 64 bits asks for just that when its trailing count is extracted,
// and gets 0 here.
inline uint64_t shiftRight(uint64_t v, uint32_t bits) {
    return bits >= 64 ? 0 : v >> bits;
}

// Gives eight digits, highest four bits first, so offset 1536 reads 0x00000600 in messages.
std::string hex(uint32_t v) {
    static const char* kDigits = "0123456789ABCDEF";
    std::string s = "0x";
    for (int shift = 28; shift >= 0; shift -= 4) s += kDigits[(v >> shift) & 0xF];
    return s;
}

// Holds the walk over one file. readDirectory has to run first, since it yields the tag locations;
// after it each tag's tree can be read once, by readKeys or by readTreeOf. A second reading of the
// same tree fails, because its pages are already marked in m_used.
class Reader {
public:
    Reader(std::string_view bytes, const std::string& fileName)
        : m_bytes(bytes), m_fileName(fileName), m_used(bytes.size() / kPage, 0) {}

    // The directory is itself a tree of the same format, so readTree serves for it too: its keys
    // are tag names and its record numbers are the offsets of the tag headers. The names are blank
    // padded, hence the blank as fill byte.
    Result<std::vector<TagLocation>> readDirectory() {
        if (m_bytes.size() < kHeaderSize + kPage)
            return bad("the file is shorter than a header and a directory (" +
                       std::to_string(m_bytes.size()) + " bytes)");
        // Claiming the file header first means that a tag header or tree node pointing back into
        // it is reported as damage.
        GO_TRY(claim(0, kHeaderSize, "file header"));
        const unsigned char* h = page(0);
        uint32_t keyLength = get16(h + kHdrKeyLength);
        if (keyLength < 1 || keyLength > kMaxReadKeyLength)
            return bad("tag directory key length " + std::to_string(keyLength));
        std::vector<TagLocation> tags;
        Status status = readTree(get32(h + kHdrRoot), keyLength, ' ', "tag directory",
                                 [&](const std::string& key, uint32_t recno) {
                                     TagLocation tag;
                                     // The view needs its explicit length 2 so that the NUL counts
                                     // as padding as well as the blank. For a key of padding alone
                                     // the search gives npos, npos + 1 wraps to 0, and the name
                                     // comes out empty, which the loop below rejects.
                                     size_t end = key.find_last_not_of(std::string_view(" \0", 2));
                                     tag.info.name = key.substr(0, end + 1);
                                     tag.root = recno;  // for now: the tag header's offset
                                     tags.push_back(std::move(tag));
                                 });
        GO_TRY(status);
        // A tag is found by its name; one without a name or with another's cannot be.
        for (size_t i = 0; i < tags.size(); ++i) {
            if (tags[i].info.name.empty()) return bad("tag directory entry has no name");
            for (size_t j = 0; j < i; ++j)
                if (equalsIgnoringAsciiCase(tags[i].info.name, tags[j].info.name))
                    return bad("tag " + tags[i].info.name + " appears twice");
        }
        for (TagLocation& tag : tags) {
            // The header offset has to be saved before readTagHeader, which overwrites tag.root
            // with the root of the tree.
            m_headers.push_back(tag.root);
            GO_TRY(readTagHeader(tag));
        }
        return tags;
    }

    // Appends to `out` in index order. `fill` has to be the byte that the tag's keys were
    // compressed with, since trailing bytes are not stored and are rebuilt from it.
    Status readKeys(const TagLocation& tag, char fill, std::vector<CdxEntry>& out) {
        return readTree(tag.root, tag.info.keyLength, fill, "tag " + tag.info.name,
                        [&](const std::string& key, uint32_t recno) {
                            out.push_back({key, recno});
                        });
    }

    // The tree of a tag as its pages lie: the levels from the root down and the packed entries.
    Status readTreeOf(const TagLocation& tag, char fill, CdxTreePages& out) {
        // Each leaf's entries go straight into a string of their own, made to size.
        m_leafSink = &out.leaves;
        // Each packed entry is the key and a 4-byte record number, so a key length of 10 gives 14
        // bytes, and a leaf of 20 entries reserves 280.
        m_leafEntrySize = size_t{tag.info.keyLength} + 4;
        Status s = readTree(
            tag.root, tag.info.keyLength, fill, "tag " + tag.info.name,
            [&](const std::string& key, uint32_t recno) {
                // readTree has added this leaf's string before it reads the leaf, so the last
                // string belongs to the entry being emitted.
                std::string& leaf = out.leaves.back();
                leaf += key;
                const char r[4] = {static_cast<char>(recno), static_cast<char>(recno >> 8),
                                   static_cast<char>(recno >> 16), static_cast<char>(recno >> 24)};
                leaf.append(r, 4);
            },
            &out.levels);
        // Reset before the status is checked, so that a failed walk does not leave the reader
        // pointing at the caller's vector.
        m_leafSink = nullptr;
        GO_TRY(s);
        // The counts are read again from the pages only after the walk has succeeded, when every
        // offset in `levels` is known to be a whole page inside the file.
        for (const auto& level : out.levels) {
            out.counts.emplace_back();
            for (uint32_t node : level) out.counts.back().push_back(get16(page(node) + kNodeCount));
        }
        return Status::ok();
    }

    // Whole pages past the headers that no tree uses.
    std::vector<uint32_t> unusedPages() const {
        // Meaningful only once every tag's tree has been read; before that, pages of unread trees
        // would be listed too. A partial page at the end of the file has no mark and is not
        // listed.
        std::vector<uint32_t> out;
        for (size_t p = kHeaderSize / kPage; p < m_used.size(); ++p)
            if (!m_used[p]) out.push_back(static_cast<uint32_t>(p * kPage));
        return out;
    }

private:
    Status bad(const std::string& what) const {
        return corrupt(m_fileName + ": damaged index: " + what);
    }

    // Does no check of its own: the offset must have been claimed, or marked in readTree, before
    // the page is read.
    const unsigned char* page(uint32_t offset) const {
        return reinterpret_cast<const unsigned char*>(m_bytes.data()) + offset;
    }

    // Marks `size` bytes at `offset` as used, after checking they are whole unused pages inside
    // the file.
    Status claim(uint32_t offset, uint32_t size, const std::string& what) {
        if (offset % kPage != 0)
            return bad(what + " at " + hex(offset) + " is not on a page boundary");
        // The sum is taken in 64 bits, since an offset near the top of the 32-bit range would wrap
        // and seem to lie inside the file.
        if (uint64_t{offset} + size > m_bytes.size())
            return bad(what + " at " + hex(offset) + " lies outside the file");
        for (uint32_t p = offset / kPage; p < (offset + size) / kPage; ++p) {
            if (m_used[p]) return bad(what + " at " + hex(offset) + " reuses a page");
            m_used[p] = 1;
        }
        return Status::ok();
    }

    // Expects the header's offset in tag.root and leaves the tree's root there. The root is not
    // checked here but by readTree when the tree is walked.
    Status readTagHeader(TagLocation& tag) {
        const uint32_t offset = tag.root;
        const std::string what = "tag " + tag.info.name;
        if (offset < kHeaderSize) return bad(what + ": header offset " + hex(offset));
        GO_TRY(claim(offset, kHeaderSize, what + " header"));
        const unsigned char* h = page(offset);
        CdxTagInfo& info = tag.info;
        tag.root = get32(h + kHdrRoot);
        info.keyLength = get16(h + kHdrKeyLength);
        if (info.keyLength < 1 || info.keyLength > kMaxReadKeyLength)
            return bad(what + ": key length " + std::to_string(info.keyLength));
        info.options = h[kHdrOptions];
        info.descending = get16(h + kHdrDescending) != 0;
        // The name ends at the first NUL, or fills the whole field when there is none.
        const unsigned char* c = h + kHdrCollation;
        info.collation.assign(reinterpret_cast<const char*>(c),
                              std::find(c, c + kCollationSize, 0) - c);
        GO_TRY(expression(h, kHdrKeyOffset, what + " key expression", info.keyExpr));
        GO_TRY(expression(h, kHdrForOffset, what + " FOR expression", info.forExpr));
        return Status::ok();
    }

    // `field` is the place in the header of two 16-bit values, the start in the pool and the
    // length after it. Both are widened to 32 bits, so their sum cannot wrap before it is
    // compared. The text stops at the first NUL within the length, so a stored terminator is not
    // part of the result.
    Status expression(const unsigned char* h, uint32_t field, const std::string& what,
                      std::string& out) const {
        uint32_t start = get16(h + field), length = get16(h + field + 2);
        if (start + length > kPoolSize) return bad(what + " lies outside the expression pool");
        const unsigned char* p = h + kHdrPool + start;
        out.assign(reinterpret_cast<const char*>(p), std::find(p, p + length, 0) - p);
        return Status::ok();
    }

    // Walks a tree level by level from its root and hands every leaf key to `emit` in order.
    template <typename Emit>
    Status readTree(uint32_t root, uint32_t keyLength, char fill, const std::string& what,
                    Emit&& emit, std::vector<std::vector<uint32_t>>* levels = nullptr) {
        // The walk must end: every level is made of pages not used before, and the file has a
        // limited number of them. `level` is never empty, because an interior node without
        // children is refused, so level[0] can be read on each round.
        if (root < kHeaderSize) return bad(what + ": root offset " + hex(root));
        GO_TRY(claim(root, kPage, what + " root"));
        std::vector<uint32_t> level{root}, next;
        for (;;) {
            if (levels) levels->push_back(level);
            // The first node decides whether the level holds leaves, and the others must agree, so
            // all leaves of a tree lie at the same depth.
            const bool leaves = (get16(page(level[0]) + kNodeAttr) & kAttrLeaf) != 0;
            for (size_t i = 0; i < level.size(); ++i) {
                const unsigned char* node = page(level[i]);
                auto where = [&] { return what + " node " + hex(level[i]); };
                if (((get16(node + kNodeAttr) & kAttrLeaf) != 0) != leaves)
                    return bad(where() + ": leaves and interior nodes on one level");
                // The parents' order is what the links are compared with: for children A, B, C,
                // node B must name A and C, while A has kNone on its left and C has kNone on its
                // right.
                uint32_t left = i == 0 ? kNone : level[i - 1];
                uint32_t right = i + 1 == level.size() ? kNone : level[i + 1];
                if (get32(node + kNodeLeft) != left || get32(node + kNodeRight) != right)
                    return bad(where() + ": sibling links disagree with the tree");
            }
            if (leaves) {
                std::string key;
                for (uint32_t offset : level) {
                    if (m_leafSink) {
                        // Added even for a leaf without entries, so that `leaves` keeps one string
                        // per node of the last level.
                        m_leafSink->emplace_back();
                        m_leafSink->back().reserve(get16(page(offset) + kNodeCount) *
                                                   m_leafEntrySize);
                    }
                    GO_TRY(readLeaf(offset, keyLength, fill, what, key, emit));
                }
                return Status::ok();
            }
            next.clear();
            const uint32_t capacity = interiorCapacity(keyLength);
            for (uint32_t offset : level) {
                const unsigned char* node = page(offset);
                auto where = [&] { return what + " node " + hex(offset); };
                uint32_t count = get16(node + kNodeCount);
                if (count == 0 || count > capacity)
                    return bad(where() + ": " + std::to_string(count) +
                               " keys in an interior node");
                const unsigned char* e = node + kInteriorEntries;
                for (uint32_t i = 0; i < count; ++i, e += keyLength + 8) {
                    // An entry is the key, a 4-byte record number and a 4-byte child offset, so
                    // with a key length of 10 it takes 18 bytes and the child starts at byte 14.
                    // The walk uses the child offset alone.
                    uint32_t child = get32be(e + keyLength + 4);
                    if (child < kHeaderSize) return bad(where() + ": child offset " + hex(child));
                    // The same conditions that claim tests are tested here first, so claim is
                    // called only to produce the error, and its description string is not built
                    // for each good child.
                    if (child % kPage != 0 || child + uint64_t{kPage} > m_bytes.size() ||
                        m_used[child / kPage])
                        GO_TRY(claim(child, kPage, where() + " child"));
                    m_used[child / kPage] = 1;
                    // Children are gathered from left to right across all parents, which gives the
                    // order that the next round checks the sibling links against.
                    next.push_back(child);
                }
            }
            level.swap(next);
        }
    }

    template <typename Emit>
    Status readLeaf(uint32_t offset, uint32_t keyLength, char fill, const std::string& what,
                    std::string& key, Emit& emit) const {
        const unsigned char* node = page(offset);
        auto where = [&] { return what + " leaf " + hex(offset); };
        const uint32_t count = get16(node + kNodeCount);
        const uint32_t entryBytes = node[kLeafEntryBytes];
        const uint32_t recnoBits = node[kLeafRecnoBits], dupBits = node[kLeafDupBits],
                       trailBits = node[kLeafTrailBits];
        // The three fields must fit in the entry, and an entry of at most 8 bytes fits the 64-bit
        // value it is gathered into below.
        if (entryBytes < 1 || entryBytes > 8 || recnoBits + dupBits + trailBits > 8 * entryBytes)
            return bad(where() + ": entry widths " + std::to_string(recnoBits) + "+" +
                       std::to_string(dupBits) + "+" + std::to_string(trailBits) + " bits in " +
                       std::to_string(entryBytes) + " bytes");
        if (count * entryBytes > kLeafArea)
            return bad(where() + ": " + std::to_string(count) + " keys exceed the node");
        const uint64_t recnoMask = get32(node + kLeafRecnoMask);
        const uint64_t dupMask = node[kLeafDupMask], trailMask = node[kLeafTrailMask];
        uint32_t low = kLeafEntries + count * entryBytes;  // key bytes may not reach below
        uint32_t pos = kPage;
        // The key starts as fill bytes in every leaf, so the first entry does not depend on the
        // leaf before it. Within the leaf it carries over from entry to entry, which is where the
        // duplicate bytes come from.
        key.assign(keyLength, fill);
        const unsigned char* e = node + kLeafEntries;
        for (uint32_t i = 0; i < count; ++i, e += entryBytes) {
            // With widths 16+4+4 in 3 bytes and masks to match, the bytes 05 00 53 make 0x530005:
            // record number 5, 3 duplicate bytes and 5 trailing bytes. For a key length of 10 that
            // leaves 2 stored bytes.
            uint64_t v = 0;
            for (uint32_t b = 0; b < entryBytes; ++b) v |= static_cast<uint64_t>(e[b]) << (8 * b);
            auto recno = static_cast<uint32_t>(v & recnoMask);
            auto dup = static_cast<uint32_t>(shiftRight(v, recnoBits) & dupMask);
            auto trail = static_cast<uint32_t>(shiftRight(v, recnoBits + dupBits) & trailMask);
            if (dup + trail > keyLength)
                return bad(where() + ": key " + std::to_string(i) + " has " + std::to_string(dup) +
                           " duplicate and " + std::to_string(trail) + " trailing bytes");
            uint32_t n = keyLength - dup - trail;
            // Compared with the room left rather than by subtracting first, since `pos` is
            // unsigned and would wrap. Passing keeps `pos` at or above `low` for the next entry.
            if (n > pos - low)
                return bad(where() + ": key " + std::to_string(i) + " runs into the entries");
            // Key bytes are taken from the end of the page backwards, the first key's last in the
            // page. The first `dup` bytes of `key` stay from the previous entry, `n` bytes are
            // copied after them, and the rest becomes fill: after ABCD, an entry with dup 2 and
            // the stored byte X gives ABX and then fill.
            pos -= n;
            std::copy(node + pos, node + pos + n, key.begin() + dup);
            std::fill(key.begin() + dup + n, key.end(), fill);
            emit(key, recno);
        }
        return Status::ok();
    }

public:
    const std::vector<uint32_t>& tagHeaders() const { return m_headers; }

private:
    // Not owned, like the file name below: both must outlive the reader.
    std::string_view m_bytes;
    const std::string& m_fileName;
    std::vector<uint32_t> m_headers;                 // each tag's header offset, in directory order
    std::vector<std::string>* m_leafSink = nullptr;  // while reading a tree's pages
    size_t m_leafEntrySize = 0;
    std::vector<uint8_t> m_used;  // one mark per page
};

}  // namespace

Result<CdxPages> readCdxPages(std::string_view fileBytes, const std::string& fileName,
                              const CdxFillFn& fillOf) {
    Reader reader(fileBytes, fileName);
    auto tags = reader.readDirectory();
    if (!tags) return tags.status();
    CdxPages out;
    for (TagLocation& location : *tags) {
        CdxTreePages tree;
        // fillOf sees the info as read from the header, with its default fill still in place; its
        // answer is then stored in the info that is returned.
        char fill = fillOf ? fillOf(location.info) : location.info.fill;
        location.info.fill = fill;
        GO_TRY(reader.readTreeOf(location, fill, tree));
        // Moved only after the tree has been read, because readTreeOf needs the key length and the
        // name.
        tree.info = std::move(location.info);
        out.tags.push_back(std::move(tree));
    }
    out.headers = reader.tagHeaders();
    // Has to follow the loop, when the pages of all trees are marked.
    out.unused = reader.unusedPages();
    return out;
}

// Walks the directory and the tag headers but not the tags' own trees, so damage inside those goes
// unreported here.
Result<std::vector<CdxTagInfo>> readCdxTagInfos(std::string_view fileBytes,
                                                const std::string& fileName) {
    Reader reader(fileBytes, fileName);
    auto tags = reader.readDirectory();
    if (!tags) return tags.status();
    std::vector<CdxTagInfo> infos;
    infos.reserve(tags->size());
    for (TagLocation& tag : *tags) infos.push_back(std::move(tag.info));
    return infos;
}

// Any damaged tree fails the whole call; the tags read before it are not returned.
Result<std::vector<CdxTag>> readCdx(std::string_view fileBytes, const std::string& fileName,
                                    const CdxFillFn& fillOf) {
    Reader reader(fileBytes, fileName);
    auto tags = reader.readDirectory();
    if (!tags) return tags.status();
    std::vector<CdxTag> out;
    out.reserve(tags->size());
    for (TagLocation& location : *tags) {
        CdxTag tag;
        char fill = fillOf ? fillOf(location.info) : location.info.fill;
        location.info.fill = fill;
        GO_TRY(reader.readKeys(location, fill, tag.entries));
        tag.info = std::move(location.info);
        out.push_back(std::move(tag));
    }
    return out;
}

}  // namespace go::xbase
