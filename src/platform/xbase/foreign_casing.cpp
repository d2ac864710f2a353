#include "platform/xbase/foreign_casing.h"

#include <algorithm>
#include <cstdint>

#include "platform/base/ascii.h"
#include "platform/text/big5_text.h"
#include "platform/xbase/cdx_layout.h"

namespace go::xbase {
namespace {

bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether `theirs` is `ours` upper-cased one byte to one byte by another program. The letters of
// the three code pages pair up the same way in their main ranges: E0-FF over C0-DF, 9A-9F over
// 8A-8F; Windows-1252 also has ÿ (FF) over Ÿ (9F). ASCII letters stand for a trail byte that a
// byte-wise upper-caser changed.
bool upperCasedByte(unsigned char ours, unsigned char theirs) {
    if (ours >= 'a' && ours <= 'z') return theirs == ours - 0x20;
    if (ours >= 0xE0) return theirs == ours - 0x20 || (ours == 0xFF && theirs == 0x9F);
    if (ours >= 0x9A && ours <= 0x9F) return theirs == ours - 0x10;
    return false;
}

std::vector<OrderEntry> entriesOf(const OrderTree& tree) {
    std::vector<OrderEntry> out;
    out.reserve(tree.size());
    for (auto it = tree.begin(); it != tree.end(); ++it) out.push_back(*it);
    return out;
}

}  // namespace

bool expressionUpperCases(std::string_view keyExpr) {
    constexpr std::string_view kUpper = "UPPER";
    char quote = 0;
    for (size_t i = 0; i < keyExpr.size(); ++i) {
        const char c = keyExpr[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (i + kUpper.size() > keyExpr.size() || (i > 0 && isNameChar(keyExpr[i - 1])) ||
            !equalsIgnoringAsciiCase(keyExpr.substr(i, kUpper.size()), kUpper))
            continue;
        size_t after = i + kUpper.size();
        while (after < keyExpr.size() && keyExpr[after] == ' ') ++after;
        if (after < keyExpr.size() && keyExpr[after] == '(') return true;
    }
    return false;
}

bool differsOnlyInForeignCasing(std::string_view ours, std::string_view stored) {
    if (ours.size() != stored.size()) return false;
    size_t i = 0;
    while (i < ours.size()) {
        const auto c = static_cast<unsigned char>(ours[i]);
        // An ASCII character is one byte and must agree; a Big5 character is its lead byte and
        // the byte after it (as our UPPER walks it); 80 and FF stand alone.
        const size_t width = c < 0x80 ? 1 : (text::isLeadByte(c) && i + 1 < ours.size() ? 2 : 1);
        for (size_t k = i; k < i + width; ++k) {
            const auto o = static_cast<unsigned char>(ours[k]);
            const auto s = static_cast<unsigned char>(stored[k]);
            if (o != s && (c < 0x80 || !upperCasedByte(o, s))) return false;
        }
        i += width;
    }
    return true;
}

bool upperCasedElsewhere(std::string_view keyExpr, const std::vector<OrderEntry>& ours,
                         const std::vector<OrderEntry>& stored) {
    if (!expressionUpperCases(keyExpr) || ours.size() != stored.size()) return false;
    // Our key of each record number; a record number given twice is no match.
    uint32_t largest = 0;
    for (const auto& e : ours) largest = std::max(largest, e.recno);
    std::vector<const std::string_view*> byRecno(static_cast<size_t>(largest) + 1, nullptr);
    for (const auto& e : ours) {
        if (byRecno[e.recno]) return false;
        byRecno[e.recno] = &e.key;
    }
    bool differs = false;
    for (const auto& e : stored) {
        if (e.recno > largest || !byRecno[e.recno]) return false;
        const std::string_view mine = *byRecno[e.recno];
        byRecno[e.recno] = nullptr;  // each row once
        if (mine == e.key) continue;
        if (!differsOnlyInForeignCasing(mine, e.key)) return false;
        differs = true;
    }
    return differs;
}

bool upperCasedElsewhere(std::string_view keyExpr, const OrderTree& ours,
                         const CdxTreePages& stored) {
    if (!expressionUpperCases(keyExpr)) return false;
    const size_t length = stored.info.keyLength, size = length + 4;
    std::vector<OrderEntry> theirs;
    for (const std::string& leaf : stored.leaves)
        for (size_t at = 0; at + size <= leaf.size(); at += size) {
            const char* e = leaf.data() + at;
            theirs.push_back({std::string_view(e, length),
                              cdx::get32(reinterpret_cast<const unsigned char*>(e + length))});
        }
    return upperCasedElsewhere(keyExpr, entriesOf(ours), theirs);
}

bool upperCasedElsewhere(std::string_view keyExpr, const OrderTree& ours,
                         const std::vector<CdxEntry>& stored) {
    if (!expressionUpperCases(keyExpr)) return false;
    std::vector<OrderEntry> theirs;
    theirs.reserve(stored.size());
    for (const CdxEntry& e : stored) theirs.push_back({e.key, e.recno});
    return upperCasedElsewhere(keyExpr, entriesOf(ours), theirs);
}

}  // namespace go::xbase
