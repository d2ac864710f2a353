#pragma once
// An index tag kept in memory: its compiled key and FOR expressions and its entries sorted by
// (key bytes, record number), exactly as the .cdx stores them, in the tree of pages the file
// holds (order_tree.h). Entries include deleted rows, as the file does; readers skip them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/xbase/cdx_file.h"
#include "platform/xbase/field.h"
#include "platform/xbase/key_expr.h"
#include "platform/xbase/order_tree.h"

namespace go::xbase {

// What a tag is made from when a table is created or its structure copied.
struct TagSpec {
    std::string name;     // at most 10 characters; stored upper case
    std::string key;      // key expression
    std::string forExpr;  // empty: every row
    bool unique = false;
    bool descending = false;
};

class TableOrder {
public:
    // Compiles a tag's expressions against `schema`. Fails with Invalid naming the tag.
    static Result<TableOrder> make(const CdxTagInfo& info, const Schema& schema,
                                   const std::string& tableName);
    static Result<TableOrder> make(const TagSpec& spec, const Schema& schema,
                                   const std::string& tableName);

    const CdxTagInfo& info() const { return m_info; }
    const std::string& name() const { return m_info.name; }
    const OrderTree& entries() const { return m_tree; }
    OrderTree& tree() { return m_tree; }
    const KeyExpr& keyExpr() const { return m_key; }
    bool descending() const { return m_info.descending; }
    bool unique() const { return (m_info.options & 0x01) != 0; }
    // True when a FOR expression leaves rows out.
    bool hasForExpr() const { return m_for.has_value(); }

    // The key of a row, or nullopt when the FOR expression leaves it out.
    std::optional<std::string> keyOf(const RowView& row) const;
    // The bytes a seek for a key typed without the indicator byte looks up: the key itself, or
    // 0x80 and the key on a tag over a nullable field.
    std::string soughtKey(std::string_view key) const;
    // The key of a null on a tag over a nullable field (all 0x00), nullopt on any other tag.
    std::optional<std::string> nullKey() const;

    // Position of the entry (key, recno), or -1.
    ptrdiff_t find(std::string_view key, uint32_t recno) const;
    // First position whose key is >= key (with record number >= recno on equal keys).
    size_t lowerBound(std::string_view key, uint32_t recno = 0) const;
    // The positions [first, last) of the keys that start with `prefix` (found by binary search).
    std::pair<size_t, size_t> prefixRange(std::string_view prefix) const;

    void insert(std::string key, uint32_t recno);
    void erase(std::string_view key, uint32_t recno);
    // erase(oldKey, recno) then insert(newKey, recno).
    void replace(std::string_view oldKey, std::string newKey, uint32_t recno);
    // Takes the entries from a file's tree (its levels, packed entries and leaf counts) instead
    // of the rows; false when its key length is not this tag's.
    bool adopt(CdxTreePages&& pages);
    // Rebuilds every entry from `rowCount` rows read through `rowAt(recno)`.
    template <typename RowAt>
    void rebuild(uint32_t rowCount, RowAt rowAt);

private:
    friend class Table;
    TableOrder(CdxTagInfo info, KeyExpr key, std::optional<KeyExpr> forExpr)
        : m_info(std::move(info)),
          m_tree(m_info.keyLength, m_info.fill),
          m_key(std::move(key)),
          m_for(std::move(forExpr)) {}
    // Sorts `recnos` by their keys in `flat` (keyLength bytes per record, record 1 first) and
    // makes the entries from them.
    void sortAndFill(const std::string& flat, std::vector<uint32_t> recnos);

    CdxTagInfo m_info;
    OrderTree m_tree;
    // The field whose stored bytes are the key, when the expression is a bare character field.
    int m_bareField = -1;
    // Tags with option 0x02 (over a nullable field): every key starts with an indicator byte,
    // 0x80 before a value and 0x00 for a null (the whole key then 0x00). The null comes from
    // bit m_nullBit of the _NullFlags field when the expression is a bare nullable field.
    bool m_indicator = false;
    int m_nullFlagsField = -1;
    int m_nullBit = -1;
    KeyExpr m_key;
    std::optional<KeyExpr> m_for;
};

template <typename RowAt>
void TableOrder::rebuild(uint32_t rowCount, RowAt rowAt) {
    // Keys are made once into one flat buffer and sorted as record numbers; the entries are then
    // laid out in order, which is far cheaper than sorting the entries themselves.
    const size_t len = m_info.keyLength;
    std::string flat(static_cast<size_t>(rowCount) * len, '\0');
    std::vector<uint32_t> recnos;
    recnos.reserve(rowCount);
    for (uint32_t r = 1; r <= rowCount; ++r) {
        const auto row = rowAt(r);
        char* out = flat.data() + static_cast<size_t>(r - 1) * len;
        if (m_bareField >= 0 && !m_for && !m_indicator) {
            const std::string_view raw = row.raw(m_bareField);
            std::copy(raw.begin(), raw.begin() + static_cast<ptrdiff_t>(len), out);
            recnos.push_back(r);
            continue;
        }
        auto key = keyOf(row);
        if (!key) continue;
        key->resize(len, m_info.fill);
        std::copy(key->begin(), key->end(), out);
        recnos.push_back(r);
    }
    sortAndFill(flat, std::move(recnos));
}
}  // namespace go::xbase
