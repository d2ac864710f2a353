// Writes a whole compact compound index: every tag's tree (order_tree.h) laid out in fresh pages,
// leaves first in order, then each interior level, after the file header and the tag directory.
#include <algorithm>
#include <cstring>

#include "platform/xbase/cdx_file.h"
#include "platform/xbase/cdx_layout.h"
#include "platform/xbase/order_tree.h"

namespace go::xbase {

using namespace cdx;

namespace {

// Pages one after another from `next` on, as a whole new file takes them.
struct FreshPages final : PageSource {
    // The first offset handed out is `first` itself, so the caller passes the end of whatever it
    // has already placed.
    explicit FreshPages(uint32_t first) : next(first) {}
    uint32_t allocate() override {
        const uint32_t at = next;
        next += kPage;
        return at;
    }
    // A page given back is not handed out again. Offsets therefore rise by 512 at each call, and
    // two calls in a row give adjacent pages.
    void release(uint32_t) override {}
    uint32_t next;
};

// Gives the fixed 10-byte directory key: ASCII letters in upper case, longer names cut, shorter
// ones padded with blanks. "id" becomes "ID" and eight blanks.
std::string tagName(const std::string& name) {
    std::string out(kDirectoryKeyLength, ' ');
    for (size_t i = 0; i < name.size() && i < out.size(); ++i) {
        char c = name[i];
        out[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
    return out;
}

// Needs 1024 zeroed bytes at `p`, because the NUL after each expression is not written here but
// left over from the zeros. The stored lengths count that NUL: a key expression "NAME" with no FOR
// gives key length 5, FOR offset 5 and FOR length 1.
void writeHeader(unsigned char* p, uint32_t root, uint16_t keyLength, uint8_t options,
                 std::string_view keyExpr, std::string_view forExpr, bool descending,
                 std::string_view collation) {
    // Both expressions share the 512-byte pool with their two NULs. The key is served first: one
    // of 500 bytes leaves 10 for the FOR expression.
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

// A length of 0 becomes 1 and 300 becomes 240. The tree and the tag's header must agree on the
// length, so both go through here.
uint16_t clampedKeyLength(uint16_t keyLength) {
    return std::clamp<uint16_t>(keyLength, 1, kMaxKeyLength);
}

void putPage(std::string& out, uint32_t offset, const unsigned char* page) {
    // Pages may arrive in any order; a gap left before this one is filled with zeros. The sum is
    // made in size_t so that it cannot wrap at 32 bits.
    if (out.size() < size_t{offset} + kPage) out.resize(size_t{offset} + kPage, '\0');
    std::memcpy(out.data() + offset, page, kPage);
}

// The directory's tree: tag names in name order, each with its header's offset.
OrderTree directoryTree(const std::vector<CdxTagTree>& tags, const std::vector<size_t>& order,
                        bool withOffsets) {
    OrderTree dir(kDirectoryKeyLength, ' ');
    dir.startAssign();
    for (size_t i : order)
        dir.append(tagName(tags[i].info->name), withOffsets ? tags[i].header : kNone);
    dir.finishAssign();
    return dir;
}

}  // namespace

std::string cdxTagHeader(const CdxTagInfo& info, uint32_t root) {
    std::string out(kHeaderSize, '\0');
    // Other option bits of the caller are kept. The FOR bit is cleared and then follows the
    // expression alone: options 0x01 with a FOR expression come out as 0x69.
    uint8_t options = static_cast<uint8_t>((info.options | kOptCompact | kOptCompound) &
                                           ~(kOptDirectory | kOptFor));
    if (!info.forExpr.empty()) options |= kOptFor;
    writeHeader(reinterpret_cast<unsigned char*>(out.data()), root,
                clampedKeyLength(info.keyLength), options, info.keyExpr, info.forExpr,
                info.descending, info.collation);
    return out;
}

// The directory lies before the tags but holds their header offsets, which are known only once the
// tags are laid out. So it is built twice: first to count its pages, then with the real offsets.
// Each tag's `header` is filled in for the caller on the way.
std::string layOutCdx(std::vector<CdxTagTree>& tags) {
    std::vector<size_t> order(tags.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts by the cut, upper-case form, which is the key the directory stores; names equal in
    // that form keep the caller's order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return tagName(tags[a].info->name) < tagName(tags[b].info->name);
    });
    // The directory's pages are reserved with the widest offsets; the real ones never need more.
    FreshPages counting(kHeaderSize);
    OrderTree reserve = directoryTree(tags, order, false);
    reserve.layOut(counting);
    // Tags start right after the reserved pages. If the directory takes one page, the first tag
    // header is at 1536 and its tree begins at 2560.
    FreshPages pages(counting.next);
    std::string out(counting.next, '\0');
    auto put = [&](uint32_t at, const unsigned char* page) { putPage(out, at, page); };
    for (size_t i : order) {
        CdxTagTree& tag = tags[i];
        // A header fills two pages, so a second one is taken at once; otherwise the tree's first
        // page would land on the header's second half.
        tag.header = pages.allocate();
        (void)pages.allocate();
        tag.tree->layOut(pages);
        (void)tag.tree->takeChanges(pages, put);
        const std::string header = cdxTagHeader(*tag.info, tag.tree->rootPage());
        if (out.size() < size_t{tag.header} + kHeaderSize)
            out.resize(size_t{tag.header} + kHeaderSize, '\0');
        std::memcpy(out.data() + tag.header, header.data(), kHeaderSize);
    }
    // Starts again at 1024, over the reserved range. Running past that range would overwrite the
    // first tag's header.
    FreshPages dirPages(kHeaderSize);
    OrderTree dir = directoryTree(tags, order, true);
    dir.layOut(dirPages);
    (void)dir.takeChanges(dirPages, put);
    // Comes last because the directory's root page is known only now. The first 1024 bytes are
    // still zero, as writeHeader needs.
    writeHeader(reinterpret_cast<unsigned char*>(out.data()), dir.rootPage(), kDirectoryKeyLength,
                kOptCompact | kOptCompound | kOptDirectory, {}, {}, false, {});
    return out;
}

std::string writeCdx(const std::vector<CdxTag>& tags) {
    std::vector<CdxTagInfo> infos;
    std::vector<OrderTree> trees;
    infos.reserve(tags.size());
    trees.reserve(tags.size());
    for (const CdxTag& tag : tags) {
        CdxTagInfo info = tag.info;
        info.keyLength = clampedKeyLength(info.keyLength);
        OrderTree tree(info.keyLength, info.fill);
        tree.startAssign();
        // Input outside the rules is cut or padded to the key length, never a crash.
        for (const CdxEntry& e : tag.entries) tree.append(e.key, e.recno);
        tree.finishAssign();
        infos.push_back(std::move(info));
        trees.push_back(std::move(tree));
    }
    // The entries point into `infos` and `trees`, so both vectors must be full before this loop
    // and outlive the call to layOutCdx.
    std::vector<CdxTagTree> laid;
    for (size_t i = 0; i < tags.size(); ++i) laid.push_back({&infos[i], &trees[i], 0});
    return layOutCdx(laid);
}

// Stops at the first fault and names the tag. writeCdx does not call this, so a caller that wants
// bad input refused has to ask first.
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
        // The 2 stands for the NULs: expressions of 300 and 210 bytes just fit, one byte more does
        // not.
        if (info.keyExpr.size() + info.forExpr.size() + 2 > kPoolSize)
            return fault("the expressions are longer than 510 bytes");
        for (size_t i = 0; i < tag.entries.size(); ++i) {
            const CdxEntry& e = tag.entries[i];
            // Must come before the memcmp below, which reads keyLength bytes of both keys; the
            // previous key passed this test one round earlier.
            if (e.key.size() != info.keyLength)
                return fault("key " + std::to_string(i) + " has " + std::to_string(e.key.size()) +
                             " bytes");
            if (i == 0) continue;
            const CdxEntry& p = tag.entries[i - 1];
            int c = std::memcmp(p.key.data(), e.key.data(), info.keyLength);
            // Keys must rise in unsigned byte order, and among equal keys the record number may
            // not fall.
            if (c > 0 || (c == 0 && p.recno > e.recno))
                return fault("entries " + std::to_string(i - 1) + " and " + std::to_string(i) +
                             " are out of order");
        }
    }
    return Status::ok();
}

}  // namespace go::xbase
