#include "platform/xbase/table_order.h"

#include <algorithm>
#include <cstring>

#include "platform/text/big5_text.h"

namespace go::xbase {
namespace {

bool entryLess(const CdxEntry& a, std::string_view key, uint32_t recno) {
    const int c = std::string_view(a.key).compare(key);
    return c < 0 || (c == 0 && a.recno < recno);
}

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
    made.keyLength = key->keyLength();
    made.fill = key->keyType() == KeyType::Character ? ' ' : '\0';
    made.collation.clear();  // orders are built in byte order whatever the file said
    if (forExpr) made.options |= 0x08;
    if (made.keyLength == 0 || made.keyLength > 240)
        return invalid(where + "key length " + std::to_string(made.keyLength) +
                       " is not between 1 and 240");
    return TableOrder(std::move(made), std::move(*key), std::move(forExpr));
}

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

std::optional<std::string> TableOrder::keyOf(const RowView& row) const {
    if (m_for && !m_for->matches(row)) return std::nullopt;
    return m_key.key(row);
}

ptrdiff_t TableOrder::find(std::string_view key, uint32_t recno) const {
    const size_t at = lowerBound(key, recno);
    const auto& e = m_tag.entries;
    if (at < e.size() && e[at].recno == recno && e[at].key == key)
        return static_cast<ptrdiff_t>(at);
    return -1;
}

size_t TableOrder::lowerBound(std::string_view key, uint32_t recno) const {
    const auto& e = m_tag.entries;
    auto it = std::lower_bound(e.begin(), e.end(), 0,
                               [&](const CdxEntry& a, int) { return entryLess(a, key, recno); });
    return static_cast<size_t>(it - e.begin());
}

size_t TableOrder::findPrefix(std::string_view prefix) const {
    const size_t at = lowerBound(prefix, 0);
    const auto& e = m_tag.entries;
    if (at < e.size() && std::string_view(e[at].key).starts_with(prefix)) return at;
    return e.size();
}

void TableOrder::insert(std::string key, uint32_t recno) {
    const size_t at = lowerBound(key, recno);
    if (unique()) {
        // A unique tag holds the first row of each key only.
        auto& e = m_tag.entries;
        if (at < e.size() && e[at].key == key) {
            if (e[at].recno < recno) return;
            e[at].recno = recno;
            return;
        }
        if (at > 0 && e[at - 1].key == key) return;
    }
    m_tag.entries.insert(m_tag.entries.begin() + static_cast<ptrdiff_t>(at),
                         CdxEntry{std::move(key), recno});
}

void TableOrder::erase(std::string_view key, uint32_t recno) {
    const ptrdiff_t at = find(key, recno);
    if (at >= 0) m_tag.entries.erase(m_tag.entries.begin() + at);
}

void TableOrder::finishRebuild() {
    auto& e = m_tag.entries;
    std::sort(e.begin(), e.end(), [](const CdxEntry& a, const CdxEntry& b) {
        const int c = a.key.compare(b.key);
        return c < 0 || (c == 0 && a.recno < b.recno);
    });
    if (unique()) {
        auto last = std::unique(e.begin(), e.end(), [](const CdxEntry& a, const CdxEntry& b) {
            return a.key == b.key;
        });
        e.erase(last, e.end());
    }
}

}  // namespace go::xbase
