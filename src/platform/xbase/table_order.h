#pragma once
// An index tag kept in memory: its compiled key and FOR expressions and its entries sorted by
// (key bytes, record number), exactly as the .cdx stores them. Entries include deleted rows, as
// the file does; readers skip them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/xbase/cdx_file.h"
#include "platform/xbase/field.h"
#include "platform/xbase/key_expr.h"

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

    const CdxTag& tag() const { return m_tag; }
    const CdxTagInfo& info() const { return m_tag.info; }
    const std::string& name() const { return m_tag.info.name; }
    const std::vector<CdxEntry>& entries() const { return m_tag.entries; }
    const KeyExpr& keyExpr() const { return m_key; }
    bool descending() const { return m_tag.info.descending; }
    bool unique() const { return (m_tag.info.options & 0x01) != 0; }

    // The key of a row, or nullopt when the FOR expression leaves it out.
    std::optional<std::string> keyOf(const RowView& row) const;

    // Position of the entry (key, recno), or -1.
    ptrdiff_t find(std::string_view key, uint32_t recno) const;
    // First position whose key is >= key (with record number >= recno on equal keys).
    size_t lowerBound(std::string_view key, uint32_t recno = 0) const;
    // First position whose key starts with `prefix`, or entries().size().
    size_t findPrefix(std::string_view prefix) const;

    void insert(std::string key, uint32_t recno);
    void erase(std::string_view key, uint32_t recno);
    // Rebuilds every entry from `rowCount` rows read through `rowAt(recno)`.
    template <typename RowAt>
    void rebuild(uint32_t rowCount, RowAt rowAt);

private:
    friend class Table;
    TableOrder(CdxTagInfo info, KeyExpr key, std::optional<KeyExpr> forExpr)
        : m_key(std::move(key)), m_for(std::move(forExpr)) {
        m_tag.info = std::move(info);
    }
    void finishRebuild();

    CdxTag m_tag;
    KeyExpr m_key;
    std::optional<KeyExpr> m_for;
};

template <typename RowAt>
void TableOrder::rebuild(uint32_t rowCount, RowAt rowAt) {
    m_tag.entries.clear();
    m_tag.entries.reserve(rowCount);
    for (uint32_t r = 1; r <= rowCount; ++r) {
        auto key = keyOf(rowAt(r));
        if (key) m_tag.entries.push_back(CdxEntry{std::move(*key), r});
    }
    finishRebuild();
}

}  // namespace go::xbase
