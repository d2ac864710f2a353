/*
 * Builds and reads a journal of an index file's former bytes, from which the file's earlier
 * content can be restored. A journal is the magic, the old file length (8 bytes), the number of
 * runs (4), then each run as offset (8), length (4) and bytes, and last an 8-byte checksum of all
 * before it. cdxJournalBytes cuts the runs out of the old content and journalOfRuns writes them.
 * On the way back readJournal checks the whole journal before rollBackCdxJournal changes the
 * index.
 */
#include "platform/xbase/cdx_journal.h"

#include <algorithm>
#include <cstdint>

namespace go::xbase {
namespace {

constexpr std::string_view kMagic = "GOjn";

// Little-endian, lowest byte first; bits above `bytes` bytes are dropped.
void put(std::string& out, uint64_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) out += static_cast<char>(v >> (8 * k));
}

uint64_t get(std::string_view in, size_t at, int bytes) {
    uint64_t v = 0;
    for (int k = bytes; k-- > 0;)
        v = (v << 8) | static_cast<uint8_t>(in[at + static_cast<size_t>(k)]);
    return v;
}

// 64-bit FNV-1a, in which the byte is mixed in before the multiplication.
uint64_t fnv(std::string_view bytes) {
    uint64_t h = 14695981039346656037ull;
    for (char c : bytes) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    return h;
}

}  // namespace

std::string cdxJournalPath(const std::string& indexPath) {
    return indexPath + ".jnl";
}

std::string journalOfRuns(uint64_t oldLength,
                          const std::vector<std::pair<uint64_t, std::string>>& runs) {
    std::string out(kMagic);
    put(out, oldLength, 8);
    put(out, runs.size(), 4);
    for (const auto& [from, bytes] : runs) {
        put(out, from, 8);
        put(out, bytes.size(), 4);
        out += bytes;
    }
    put(out, fnv(out), 8);
    return out;
}

std::string cdxJournalBytes(std::string_view old,
                            const std::vector<std::pair<size_t, size_t>>& runs) {
    std::vector<std::pair<uint64_t, std::string>> kept;
    // Runs are half-open, and only what the old file held is kept: with an old size of 1000, the
    // run 512 to 1536 keeps 488 bytes, and one starting at 1000 is left out.
    for (const auto& [from, to] : runs)
        if (from < old.size())
            kept.emplace_back(from, std::string(old.substr(from, std::min(to, old.size()) - from)));
    return journalOfRuns(old.size(), kept);
}

std::optional<JournalContent> readJournal(std::string_view journal) {
    // A journal without runs has 24 bytes: 16 of head and 8 of checksum.
    if (journal.size() < kMagic.size() + 12 + 8 || !journal.starts_with(kMagic))
        return std::nullopt;
    const std::string_view body = journal.substr(0, journal.size() - 8);
    if (get(journal, body.size(), 8) != fnv(body)) return std::nullopt;
    JournalContent content;
    content.oldLength = get(body, 4, 8);
    const uint64_t runs = get(body, 12, 4);
    // Every run is checked to lie inside the journal and the old file before anything changes.
    size_t at = 16;
    for (uint64_t i = 0; i < runs; ++i) {
        if (at + 12 > body.size()) return std::nullopt;
        const uint64_t from = get(body, at, 8);
        const uint64_t length = get(body, at + 8, 4);
        at += 12;
        // `at` is no more than the body's size here, so the subtraction cannot wrap.
        if (length > body.size() - at || from + length > content.oldLength) return std::nullopt;
        content.runs.emplace_back(from, body.substr(at, length));
        at += length;
    }
    if (at != body.size() || content.oldLength > SIZE_MAX) return std::nullopt;
    return content;
}

bool rollBackCdxJournal(std::string& index, std::string_view journal) {
    const std::optional<JournalContent> content = readJournal(journal);
    if (!content) return false;
    // The length is restored first, so that the runs are put into a string of the old size; bytes
    // appended since are cut off.
    index.resize(static_cast<size_t>(content->oldLength), '\0');
    for (const auto& [from, bytes] : content->runs)
        index.replace(static_cast<size_t>(from), bytes.size(), bytes);
    return true;
}

}  // namespace go::xbase
