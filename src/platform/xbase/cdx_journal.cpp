#include "platform/xbase/cdx_journal.h"

#include <cstdint>

namespace go::xbase {
namespace {

constexpr std::string_view kMagic = "GOjn";

void put(std::string& out, uint64_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) out += static_cast<char>(v >> (8 * k));
}

uint64_t get(std::string_view in, size_t at, int bytes) {
    uint64_t v = 0;
    for (int k = bytes; k-- > 0;)
        v = (v << 8) | static_cast<uint8_t>(in[at + static_cast<size_t>(k)]);
    return v;
}

uint64_t fnv(std::string_view bytes) {
    uint64_t h = 14695981039346656037ull;
    for (char c : bytes) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    return h;
}

}  // namespace

std::string cdxJournalPath(const std::string& indexPath) {
    return indexPath + ".jnl";
}

std::string cdxJournalBytes(std::string_view old,
                            const std::vector<std::pair<size_t, size_t>>& runs) {
    std::string out(kMagic);
    put(out, old.size(), 8);
    std::vector<std::pair<size_t, size_t>> kept;
    for (const auto& [from, to] : runs)
        if (from < old.size()) kept.emplace_back(from, std::min(to, old.size()));
    put(out, kept.size(), 4);
    for (const auto& [from, to] : kept) {
        put(out, from, 8);
        put(out, to - from, 4);
        out.append(old.substr(from, to - from));
    }
    put(out, fnv(out), 8);
    return out;
}

bool rollBackCdxJournal(std::string& index, std::string_view journal) {
    if (journal.size() < kMagic.size() + 12 + 8 || !journal.starts_with(kMagic)) return false;
    const std::string_view body = journal.substr(0, journal.size() - 8);
    if (get(journal, body.size(), 8) != fnv(body)) return false;
    const uint64_t oldSize = get(body, 4, 8);
    const uint64_t runs = get(body, 12, 4);
    // Every run is checked to lie inside the journal and the old file before anything changes.
    std::vector<std::pair<uint64_t, std::string_view>> pages;
    size_t at = 16;
    for (uint64_t i = 0; i < runs; ++i) {
        if (at + 12 > body.size()) return false;
        const uint64_t from = get(body, at, 8);
        const uint64_t length = get(body, at + 8, 4);
        at += 12;
        if (length > body.size() - at || from + length > oldSize) return false;
        pages.emplace_back(from, body.substr(at, length));
        at += length;
    }
    if (at != body.size() || oldSize > SIZE_MAX) return false;
    index.resize(static_cast<size_t>(oldSize), '\0');
    for (const auto& [from, bytes] : pages)
        index.replace(static_cast<size_t>(from), bytes.size(), bytes);
    return true;
}

}  // namespace go::xbase
