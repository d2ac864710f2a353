/*
 * Turns a tag's key and filter expressions into a sorted set of key and record number pairs and
 * keeps it up to date as rows change. Entries are ordered by key bytes and then by record number,
 * and stored keys have the length fixed when the order is made; searching, inserting and the
 * packed layout rely on both. The tree is filled in bulk by sorting keys or by taking over pages
 * already read, and changed one entry at a time after that.
 */
#include "platform/xbase/table_order.h"

#include <algorithm>
#include <cstring>

#include "platform/text/big5_text.h"

namespace go::xbase {
namespace {

// The longest key, in bytes, that sortAndFill sorts by radix. That sort makes up to one pass over
// the records per key byte, so its cost grows with the length.
constexpr size_t kRadixKeyLength = 24;

}  // namespace

Result<TableOrder> TableOrder::make(const CdxTagInfo& info, const Schema& schema,
                                    const std::string& tableName) {
    const std::string where = tableName + ": tag " + info.name + ": ";
    auto key = KeyExpr::compile(info.keyExpr, schema);
    if (!key) return invalid(where + key.status().message());
    std::optional<KeyExpr> forExpr;
    if (!text::isBlank(info.forExpr)) {
        auto f = KeyExpr::compile(info.forExpr, schema);
        if (!f) return invalid(where + f.status().message());
        forExpr = std::move(*f);
    }
    CdxTagInfo made = info;
    // This option bit adds an indicator byte in front of each key to tell nulls from values, so an
    // expression of 10 bytes gives keys of 11. The length comes from the expression, not from what
    // the file states.
    const bool indicator = (info.options & 0x02) != 0;
    made.keyLength = static_cast<uint16_t>(key->keyLength() + (indicator ? 1 : 0));
    made.fill = key->keyType() == KeyType::Character ? ' ' : '\0';
    made.collation.clear();  // orders are built in byte order whatever the file said
    if (forExpr) made.options |= 0x08;
    if (made.keyLength == 0 || made.keyLength > 240)
        return invalid(where + "key length " + std::to_string(made.keyLength) +
                       " is not between 1 and 240");
    TableOrder order(std::move(made), std::move(*key), std::move(forExpr));
    // When the whole expression is the name of a character field that fills the key, keyOf can
    // copy the field's raw bytes instead of evaluating the expression.
    const int field = schema.fieldIndex(text::trimmed(info.keyExpr));
    if (field >= 0 && schema.field(field).type == 'C' &&
        schema.field(field).length + (indicator ? 1 : 0) == order.m_info.keyLength)
        order.m_bareField = field;
    if (indicator) {
        order.m_indicator = true;
        // The null bits are numbered over the nullable fields in order, _NullFlags left out.
        int bit = 0;
        for (int i = 0; i < schema.fieldCount(); ++i) {
            const FieldDef& f = schema.field(i);
            if (f.type == '0' && namesEqual(f.name, "_NullFlags")) {
                order.m_nullFlagsField = i;
                continue;
            }
            // Each nullable field moves the bit on, whether or not it is the key. With nullable
            // fields A, B and C and a key on B, m_nullBit becomes 1.
            if (!(f.flags & 0x02)) continue;
            if (i == field) order.m_nullBit = bit;
            ++bit;
        }
    }
    return order;
}

// Builds a tag description and hands it to the other make, so both ways in share the same checks.
// The indicator bit 0x02 is not set here, so these keys carry no null byte. A unique tag with a
// filter gets options 0x69.
Result<TableOrder> TableOrder::make(const TagSpec& spec, const Schema& schema,
                                    const std::string& tableName) {
    if (spec.name.empty() || spec.name.size() > 10)
        return invalid(tableName + ": tag name '" + spec.name + "' must be 1-10 characters");
    CdxTagInfo info;
    info.name = text::upperAscii(spec.name);
    info.keyExpr = spec.key;
    info.forExpr = spec.forExpr;
    info.options =
        static_cast<uint8_t>(0x60 | (spec.unique ? 0x01 : 0) | (spec.forExpr.empty() ? 0 : 0x08));
    info.descending = spec.descending;
    return make(info, schema, tableName);
}

// Gives no key when the filter leaves the row out. In a tag with the indicator a null is all zero
// bytes and a value has 0x80 in front, so nulls sort before every value.
std::optional<std::string> TableOrder::keyOf(const RowView& row) const {
    if (m_for && !m_for->matches(row)) return std::nullopt;
    if (!m_indicator) {
        if (m_bareField >= 0) return std::string(row.raw(m_bareField));
        return m_key.key(row);
    }
    if (m_nullBit >= 0 && m_nullFlagsField >= 0) {
        const std::string_view flags = row.raw(m_nullFlagsField);
        // Null bit 10, for example, is bit 2 of byte 1. A flags field too short to hold the bit
        // counts as not null.
        const size_t byte = static_cast<size_t>(m_nullBit / 8);
        if (byte < flags.size() && ((static_cast<uint8_t>(flags[byte]) >> (m_nullBit % 8)) & 1))
            return std::string(m_info.keyLength, '\0');
    }
    std::string key = m_bareField >= 0 ? std::string(row.raw(m_bareField)) : m_key.key(row);
    return "\x80" + key;
}

// Stored keys of an indicator tag begin with 0x80, so a value searched for needs the same byte in
// front to line up with them.
std::string TableOrder::soughtKey(std::string_view key) const {
    return m_indicator ? "\x80" + std::string(key) : std::string(key);
}

std::optional<std::string> TableOrder::nullKey() const {
    if (!m_indicator) return std::nullopt;
    return std::string(m_info.keyLength, '\0');
}

// Looks for the exact pair, since several rows can share a key. Gives -1 when it is not there.
ptrdiff_t TableOrder::find(std::string_view key, uint32_t recno) const {
    const size_t at = lowerBound(key, recno);
    if (at < m_tree.size()) {
        const OrderEntry e = m_tree[at];
        if (e.recno == recno && e.key == key) return static_cast<ptrdiff_t>(at);
    }
    return -1;
}

size_t TableOrder::lowerBound(std::string_view key, uint32_t recno) const {
    return m_tree.lowerBound(key, recno);
}

// The result is half open: the second position is one past the last match. Record number 0 is
// below that of any row, so the search lands ahead of the rows that share a key.
std::pair<size_t, size_t> TableOrder::prefixRange(std::string_view prefix) const {
    const size_t first = lowerBound(prefix, 0);
    // Keys that start with the prefix follow one another from `first` on: the end is the first
    // key past every key with that prefix.
    std::string past(prefix);
    while (!past.empty() && static_cast<unsigned char>(past.back()) == 0xFF) past.pop_back();
    // The last byte is raised by one to get the bound: "AB" gives "AC". A byte of 0xFF cannot be
    // raised, so it is dropped first and 41 FF gives 42. If nothing is left, no key can lie past
    // the prefix and the range runs to the end.
    if (past.empty()) return {first, m_tree.size()};
    past.back() = static_cast<char>(static_cast<unsigned char>(past.back()) + 1);
    if (past.size() < m_info.keyLength) past.resize(m_info.keyLength, '\0');
    return {first, std::max(first, m_tree.lowerBound(past, 0))};
}

void TableOrder::insert(std::string key, uint32_t recno) {
    // Pads a short key with the fill byte and cuts a long one. find and erase compare the key as
    // given, so they need it at full length already.
    key.resize(m_info.keyLength, m_info.fill);
    const size_t at = lowerBound(key, recno);
    if (unique()) {
        // A unique tag holds the first row of each key only.
        if (at < m_tree.size() && m_tree[at].key == key) {
            if (m_tree[at].recno < recno) return;
            // Changing the number in place keeps the order, because it only goes down and the
            // entry before has a different key.
            m_tree.setRecnoAt(at, recno);
            return;
        }
        // An entry with the same key and a lower record number sorts just before `at`. If record 7
        // holds the key, inserting 9 stops here, while inserting 3 takes the entry over above.
        if (at > 0 && m_tree[at - 1].key == key) return;
    }
    m_tree.insertAt(at, key, recno);
}

// A pair that is not in the tree is ignored, so a row that the filter or a unique tag left out can
// be erased without asking first.
void TableOrder::erase(std::string_view key, uint32_t recno) {
    const ptrdiff_t at = find(key, recno);
    if (at < 0) return;
    m_tree.eraseAt(static_cast<size_t>(at));
}

// The erase must come first: with an unchanged key in a unique tag, the insert would find the
// row's own entry and the erase would then remove it.
void TableOrder::replace(std::string_view oldKey, std::string newKey, uint32_t recno) {
    erase(oldKey, recno);
    insert(std::move(newKey), recno);
}

// On false neither the tree nor `pages` is changed, and the caller has to fill the order another
// way. On success the leaves are moved out of `pages`.
bool TableOrder::adopt(CdxTreePages&& pages) {
    if (pages.info.keyLength != m_info.keyLength || pages.levels.empty()) return false;
    m_tree.load(pages.levels, pages.counts, std::move(pages.leaves));
    return true;
}

// `flat` holds the key of record r at (r - 1) * len, so with 10-byte keys record 3 starts at 20.
// It must reach as far as the highest number in `recnos`, even if some records in between are not
// listed.
void TableOrder::sortAndFill(const std::string& flat, std::vector<uint32_t> recnos) {
    const size_t len = m_info.keyLength;
    const char* base = flat.data();
    auto keyAt = [&](uint32_t r) { return base + static_cast<size_t>(r - 1) * len; };
    struct Item {
        uint64_t head;
        uint32_t recno;
    };
    std::vector<Item> items;
    if (len <= kRadixKeyLength) {
        // Short keys: a stable least-significant-byte radix sort of the record numbers, which
        // come in ascending order, so equal keys stay in record order. Passes over a byte that
        // is the same in every key (trailing blanks) are skipped.
        std::vector<uint32_t> other(recnos.size());
        for (size_t pos = len; pos-- > 0;) {
            // Counting one place higher makes count[b], after the running sum, the position of the
            // first record with byte b. Records 1, 2 and 3 with bytes A, B and A start at 0 for A
            // and 2 for B, giving the order 1, 3, 2.
            size_t count[257] = {};
            for (uint32_t r : recnos) ++count[static_cast<uint8_t>(keyAt(r)[pos]) + 1];
            bool allSame = false;
            for (size_t b = 1; b <= 256; ++b)
                if (count[b] == recnos.size()) allSame = true;
            if (allSame) continue;
            for (size_t b = 1; b <= 256; ++b) count[b] += count[b - 1];
            for (uint32_t r : recnos) other[count[static_cast<uint8_t>(keyAt(r)[pos])]++] = r;
            recnos.swap(other);
        }
        items.reserve(recnos.size());
        for (uint32_t r : recnos) items.push_back({0, r});
    } else {
        // Longer keys: by the first eight bytes as a number, then the rest and the record number.
        items.reserve(recnos.size());
        for (uint32_t r : recnos) {
            uint64_t head = 0;
            const char* k = keyAt(r);
            // The first byte ends up highest, so comparing two numbers gives the same result as
            // comparing the eight bytes. Keys here are longer than kRadixKeyLength, so eight bytes
            // are there.
            for (size_t i = 0; i < 8; ++i) head = (head << 8) | static_cast<uint8_t>(k[i]);
            items.push_back({head, r});
        }
        std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
            if (a.head != b.head) return a.head < b.head;
            const int c = std::memcmp(keyAt(a.recno) + 8, keyAt(b.recno) + 8, len - 8);
            if (c != 0) return c < 0;
            // std::sort does not keep equal items in order, so the record number settles ties and
            // matches the result of the radix branch.
            return a.recno < b.recno;
        });
    }
    const size_t es = len + 4;
    std::string packed;
    packed.resize(items.size() * es);
    size_t n = 0;
    for (const Item& it : items) {
        const char* k = keyAt(it.recno);
        char* out = packed.data() + n * es;
        // Equal keys are adjacent with the lowest record first, so a unique tag keeps the same row
        // as insert would. n counts only entries written, so out - es is the last one kept.
        if (unique() && n > 0 && std::memcmp(out - es, k, len) == 0) continue;
        std::memcpy(out, k, len);
        const uint32_t r = it.recno;
        // The record number follows the key in four bytes, lowest first: 300 is stored as 2C 01 00
        // 00.
        out[len] = static_cast<char>(r);
        out[len + 1] = static_cast<char>(r >> 8);
        out[len + 2] = static_cast<char>(r >> 16);
        out[len + 3] = static_cast<char>(r >> 24);
        ++n;
    }
    // Only the first n entries are passed on; the space reserved for skipped duplicates is left
    // out.
    m_tree.assign(std::string_view(packed.data(), n * es), n);
}

}  // namespace go::xbase
