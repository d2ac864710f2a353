#pragma once
// The page journal of the .cdx pages a commit writes in place. Before any page is written over,
// the old bytes of every page to be written (and the file's old length) go to "<index>.jnl" and
// are made durable; the journal is removed once the new pages are. A whole journal found later
// means the writes among the pages may have been cut short: putting the old bytes back gives the
// index as it was before that commit, whole, which an open then finds stale against the rows and
// rewrites. A journal cut short itself was being written before any page was, and is thrown away.
//
//   "GOjn", old length (uint64), number of runs (uint32), then per run: offset (uint64), length
//   (uint32), the old bytes; last a 64-bit FNV-1a hash of everything before it. Little-endian.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace go::xbase {

// "<index path>.jnl".
std::string cdxJournalPath(const std::string& indexPath);

// The journal of writing over the byte runs [from, to) of `old` (runs past its end hold nothing
// and only the old length brings them back).
std::string cdxJournalBytes(std::string_view old,
                            const std::vector<std::pair<size_t, size_t>>& runs);

// The same journal made from the old bytes of each run (offset, bytes) and the old length, for
// a file whose old image is not at hand in one piece (the table's rows in place).
std::string journalOfRuns(uint64_t oldLength,
                          const std::vector<std::pair<uint64_t, std::string>>& runs);

// What a whole journal says: the old length and the old bytes of each run; nullopt for a
// journal that is not whole, or whose runs do not lie inside the old length.
struct JournalContent {
    uint64_t oldLength = 0;
    std::vector<std::pair<uint64_t, std::string_view>> runs;  // views into the journal
};
std::optional<JournalContent> readJournal(std::string_view journal);

// Puts the old bytes of a whole `journal` back into `index`, cut or grown to the old length; false,
// leaving `index` as it is, for a journal that is not whole.
bool rollBackCdxJournal(std::string& index, std::string_view journal);

}  // namespace go::xbase
