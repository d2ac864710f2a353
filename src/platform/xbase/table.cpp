#include "platform/xbase/table.h"

#include "platform/base/ascii.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

#include "platform/xbase/append_mark.h"
#include "platform/xbase/cdx_journal.h"
#include "platform/xbase/foreign_casing.h"
#include "platform/xbase/table_lock.h"

#include "platform/text/big5_text.h"
#include "platform/text/char_match.h"

namespace go::xbase {
namespace {

void put32(char* b, uint32_t v) {
    b[0] = static_cast<char>(v);
    b[1] = static_cast<char>(v >> 8);
    b[2] = static_cast<char>(v >> 16);
    b[3] = static_cast<char>(v >> 24);
}

void today(int* y, int* m, int* d) {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    *y = tm.tm_year + 1900;
    *m = tm.tm_mon + 1;
    *d = tm.tm_mday;
}

std::string baseOf(const std::string& path) {
    const std::string name = fileNameOf(path);
    auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Removes the temporary files that a replacement of the table's files, cut short, leaves
// beside them. Only a writer makes them, and the caller holds the table for writing.
Status removeLeftovers(FileSystem& fs, const std::string& dbfPath) {
    const std::string dir = parentOf(dbfPath);
    const std::string base = baseOf(dbfPath);
    auto names = fs.list(dir.empty() ? "." : dir);
    if (!names) return Status::ok();  // nothing to clean is no reason to refuse the open
    for (const auto& n : *names) {
        if (n.size() <= base.size() + 1 ||
            !equalsIgnoringAsciiCase(std::string_view(n).substr(0, base.size() + 1), base + "."))
            continue;
        const std::string_view ext = std::string_view(n).substr(base.size());
        static const char* const kMade[] = {".dbf.tmp",     ".fpt.tmp",     ".cdx.tmp",
                                            ".dbt.tmp",     ".dbf.new.tmp", ".fpt.new.tmp",
                                            ".dbt.new.tmp", ".dbf.pack.tmp"};
        for (const char* made : kMade)
            if (equalsIgnoringAsciiCase(ext, made)) GO_TRY(fs.remove(joinPath(dir, n)));
    }
    return Status::ok();
}

// A commit that changes rows in place first journals their old bytes, with the header's date,
// count and append mark and the file's length, in "<table>.dbf.jnl" (the index's journal form,
// cdx_journal.h). A whole journal found by an open means that commit was cut short: its old
// bytes go back and the file is cut to its old length, so the table is as it was before it,
// whole. A journal that is not whole was cut short before any row was written, and goes.
Status rollBackRowJournal(FileSystem& fs, File& dbf, const std::string& dbfPath, bool sync) {
    const std::string path = cdxJournalPath(dbfPath);
    if (!fs.exists(path)) return Status::ok();
    auto journal = readWholeFile(fs, path);
    if (!journal) return journal.status();
    if (const std::optional<JournalContent> content = readJournal(*journal)) {
        GO_TRY(dbf.truncate(content->oldLength));
        for (const auto& [from, bytes] : content->runs)
            GO_TRY(dbf.writeAt(from, bytes.data(), bytes.size()));
        if (sync) GO_TRY(dbf.sync());
    }
    return fs.remove(path);
}

// True when a whole journal of rows lies beside the table: a commit was cut short. A blank one
// (a table open elsewhere, or closed by a crash between commits) says nothing.
bool wholeRowJournal(FileSystem& fs, const std::string& dbfPath) {
    const std::string path = cdxJournalPath(dbfPath);
    if (!fs.exists(path)) return false;
    auto journal = readWholeFile(fs, path);
    return !journal || readJournal(*journal).has_value();
}

uint32_t get32le(const char* p) {
    return static_cast<uint32_t>(static_cast<uint8_t>(p[0])) |
           (static_cast<uint32_t>(static_cast<uint8_t>(p[1])) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(p[2])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(p[3])) << 24);
}

// Calls visit(entry) for each packed entry of a tree read from a file, in order, until it
// returns false; returns false when it did.
template <typename Visit>
bool eachStoredEntry(const CdxTreePages& tag, Visit&& visit) {
    const size_t es = size_t{tag.info.keyLength} + 4;
    for (const std::string& leaf : tag.leaves)
        for (size_t at = 0; at + es <= leaf.size(); at += es)
            if (!visit(leaf.data() + at)) return false;
    return true;
}

// True when a tree's entries ascend by (key bytes, record number), as this program sorts them.
bool packedInOrder(const CdxTreePages& tag) {
    const size_t kl = tag.info.keyLength;
    const char* prev = nullptr;
    return eachStoredEntry(tag, [&](const char* e) {
        if (prev) {
            const int c = std::memcmp(prev, e, kl);
            if (c > 0 || (c == 0 && get32le(prev + kl) > get32le(e + kl))) return false;
        }
        prev = e;
        return true;
    });
}

}  // namespace

std::string siblingPath(FileSystem& fs, const std::string& path, std::string_view extension) {
    const std::string dir = parentOf(path);
    std::string name = baseOf(path) + std::string(extension);
    std::string found = findIgnoringCase(fs, dir, name);
    if (!found.empty()) return found;
    // Keep the case style of the table's own name for a new file.
    const std::string base = fileNameOf(path);
    bool upperName = !base.empty();
    for (char c : base)
        if (c >= 'a' && c <= 'z') upperName = false;
    return joinPath(dir, upperName ? text::upperAscii(name) : name);
}

Status replaceFile(FileSystem& fs, const std::string& path, std::string_view bytes, bool sync) {
    if (sync) return writeFileAtomically(fs, path, bytes);
    const std::string tmp = path + ".tmp";
    {
        auto file = fs.open(tmp, OpenMode::Create);
        if (!file) return file.status();
        GO_TRY((*file)->writeAt(0, bytes.data(), bytes.size()));
    }
    Status renamed = fs.rename(tmp, path);
    // The failed rename is the fault to report; a temporary file left behind is emptied by the next
    // attempt.
    if (!renamed) (void)fs.remove(tmp);
    return renamed;
}

Status writeNewTable(FileSystem& fs, const std::string& dbfPath, const DbfHeader& header,
                     const std::vector<TagSpec>& tags, bool sync) {
    const std::string name = fileNameOf(dbfPath);
    if (header.memoKind() != MemoKind::None && header.hasMemoFields()) {
        const std::string memoPath =
            siblingPath(fs, dbfPath, header.memoKind() == MemoKind::Dbt ? ".dbt" : ".fpt");
        GO_TRY(replaceFile(fs, memoPath, emptyMemoFile(header.memoKind()), sync));
    }
    const std::string cdxPath = siblingPath(fs, dbfPath, ".cdx");
    // Journals left by a crash belong to the table and index being replaced.
    for (const std::string& journal : {cdxJournalPath(cdxPath), cdxJournalPath(dbfPath)})
        if (fs.exists(journal)) GO_TRY(fs.remove(journal));
    if (!tags.empty()) {
        FieldList schema(header.fields);
        std::vector<CdxTag> built;
        for (const auto& spec : tags) {
            auto order = TableOrder::make(spec, schema, name);
            if (!order) return order.status();
            if (order->name().empty()) return invalid(name + ": a tag has no name");
            for (const auto& b : built)
                if (equalsIgnoringAsciiCase(b.info.name, order->name()))
                    return invalid(name + ": tag " + b.info.name + " appears twice");
            built.push_back(CdxTag{order->info(), {}});
        }
        std::string index = writeCdx(built);
        markCdxAsOurs(index);
        GO_TRY(replaceFile(fs, cdxPath, index, sync));
    } else if (fs.exists(cdxPath)) {
        GO_TRY(fs.remove(cdxPath));
    }
    DbfHeader h = header;
    h.recordCount = 0;
    int y, m, d;
    today(&y, &m, &d);
    setUpdateDate(h, y, m, d);
    if (!tags.empty())
        h.flags |= 0x01;
    else
        h.flags &= static_cast<uint8_t>(~0x01);
    std::string bytes = buildDbfHeader(h);
    bytes += kEofMark;
    return replaceFile(fs, dbfPath, bytes, sync);
}

Result<std::unique_ptr<Table>> Table::open(FileSystem& fs, const std::string& dbfPath,
                                           const OpenOptions& options) {
    std::unique_ptr<Table> t(new Table);
    t->m_fs = &fs;
    t->m_options = options;
    t->m_path = dbfPath;
    const std::string name = fileNameOf(dbfPath);
    const bool writable = options.use != Use::ReadOnly;
    auto file = fs.open(dbfPath, writable ? OpenMode::ReadWrite : OpenMode::Read);
    if (!file) return file.status();
    t->m_file = std::move(*file);
    GO_TRY(lockForUse(*t->m_file, options.use, name));
    t->m_commitCutShort = wholeRowJournal(fs, dbfPath);
    if (writable) {
        GO_TRY(removeLeftovers(fs, dbfPath));
        GO_TRY(rollBackRowJournal(fs, *t->m_file, dbfPath, options.sync));
    }
    // A reader of this process never meets a commit of its own half done; one of another
    // process is waited for, so that the rows, memos and index read here belong together.
    std::optional<CommitLock> reading;
    if (!writable) {
        reading.emplace(*t->m_file, LockMode::Shared, name);
        GO_TRY(reading->status());
    }
    auto size = t->m_file->size();
    if (!size) return size.status();
    if (*size > 0xFFFFFFFFull * 2) return corrupt(name + ": file is too large for a table");
    // A table opened for writing is mapped: no other process writes it while it is open here,
    // and the pages are read as they are used rather than copied.
    if (writable) t->m_map = t->m_file->mapPrivate(*size);
    if (t->m_map) {
        t->m_base = t->m_map->data();
        t->m_baseSize = t->m_map->size();
    } else {
        t->m_copy.resize(static_cast<size_t>(*size));
        auto got = t->m_file->readAt(0, t->m_copy.data(), t->m_copy.size());
        if (!got) return got.status();
        t->m_copy.resize(*got);
        // A reader takes a commit cut short back in what it reads, and leaves the file to the
        // next writer.
        if (!writable && fs.exists(cdxJournalPath(dbfPath))) {
            auto journal = readWholeFile(fs, cdxJournalPath(dbfPath));
            if (journal) (void)rollBackCdxJournal(t->m_copy, *journal);
        }
        t->m_base = t->m_copy.data();
        t->m_baseSize = t->m_copy.size();
    }
    const std::string_view bytes(t->m_base, t->m_baseSize);

    auto header = parseDbfHeader(bytes, name);
    if (!header) return header.status();
    t->m_header = std::move(*header);
    const DbfHeader& h = t->m_header;
    const uint64_t held = (bytes.size() - h.headerLength) / h.recordLength;
    if (held < h.recordCount)
        return corrupt(name + ": truncated: the header counts " + std::to_string(h.recordCount) +
                       " records but the file holds " + std::to_string(held));
    t->m_count = h.recordCount;
    const size_t counted = h.headerLength + static_cast<size_t>(t->m_count) * h.recordLength;
    const AppendMark mark = readAppendMark(bytes);
    if (held > h.recordCount && !mark.explains(h.recordCount, held))
        t->m_past = std::string(
            bytes.substr(counted, static_cast<size_t>(held - h.recordCount) * h.recordLength));
    // Whatever else follows the counted records (an end mark, part of a row, an append of ours
    // cut short) is not a row.
    t->m_baseSize = counted;
    if (t->m_map) {
        t->ownPages(0, h.headerLength);
    } else {
        t->m_copy.resize(counted);
        t->m_base = t->m_copy.data();
    }
    if (mark.present) t->m_commitCutShort = true;
    if (writable && mark.present) GO_TRY(t->settleAppend(mark.explains(h.recordCount, held)));
    t->m_schema = FieldList(h.fields);

    if (h.hasMemoFields() && h.memoKind() != MemoKind::None) {
        const char* ext = h.memoKind() == MemoKind::Dbt ? ".dbt" : ".fpt";
        const std::string memoPath = findIgnoringCase(fs, parentOf(dbfPath), baseOf(dbfPath) + ext);
        if (memoPath.empty())
            return notFound(name + ": memo file " + baseOf(dbfPath) + ext + " is missing");
        auto memo = MemoFile::open(fs, memoPath, h.memoKind(), writable);
        if (!memo) return memo.status();
        t->m_memo = std::move(*memo);
        t->m_memoPath = memoPath;
    }
    GO_TRY(t->loadIndex(options.withoutIndex));
    return t;
}

void Table::ownPages(size_t at, size_t n) {
    if (!m_map || n == 0 || at >= m_baseSize) return;
    // Writing a byte over itself is enough for the page to become a private copy.
    constexpr size_t kPage = 4096;
    const size_t end = std::min(at + n, m_baseSize);
    for (size_t p = at; p < end; p = (p / kPage + 1) * kPage) {
        volatile char* b = m_base + p;
        *b = *b;
    }
    volatile char* last = m_base + end - 1;
    *last = *last;
}

Status Table::settleAppend(bool cutShort) {
    const size_t counted = dataSize();
    if (cutShort) {
        // The rows of an append whose count was never written go, so that nothing of that
        // commit remains.
        GO_TRY(m_file->truncate(counted));
        GO_TRY(m_file->writeAt(counted, &kEofMark, 1));
        if (m_options.sync) GO_TRY(m_file->sync());
    }
    const std::string cleared = appendMarkBytes(false);
    GO_TRY(m_file->writeAt(kAppendMarkOffset, cleared.data(), cleared.size()));
    if (m_options.sync) GO_TRY(m_file->sync());
    std::memcpy(m_base + kAppendMarkOffset, cleared.data(), kAppendMarkSize);
    m_header.raw.replace(kAppendMarkOffset, kAppendMarkSize, cleared);
    return Status::ok();
}

Status Table::pastCountFault() const {
    if (m_past.empty()) return Status::ok();
    return corrupt(fileName() + ": " + std::to_string(rowsPastCount()) +
                   " rows lie past the header's record count of " + std::to_string(m_count) +
                   " (left by another program?); nothing is written until they are taken in "
                   "with: guildoffice-dbf repair " +
                   fileName() + " --rows");
}

Status Table::takeInRowsPastCount() {
    if (readOnly()) return locked(fileName() + ": opened read only");
    if (!m_failed.isOk()) return m_failed;
    if (m_past.empty()) return Status::ok();
    const uint32_t count = m_count + rowsPastCount();
    char bytes[4];
    put32(bytes, count);
    GO_TRY(m_file->writeAt(4, bytes, sizeof bytes));
    if (m_options.sync) GO_TRY(m_file->sync());
    std::memcpy(m_base + 4, bytes, sizeof bytes);
    std::memcpy(&m_header.raw[4], bytes, sizeof bytes);
    m_header.recordCount = count;
    m_count = count;
    m_more += m_past;
    m_live.reset();
    m_past.clear();
    rebuildOrders();
    ++m_changes;
    return writeIndexFile();
}

Status Table::loadIndex(bool withoutIndex) {
    const std::string name = fileName();
    m_indexPath = siblingPath(*m_fs, m_path, ".cdx");
    if (withoutIndex) return Status::ok();
    const bool present = m_fs->exists(m_indexPath);
    if (!present) {
        if (m_header.flags & 0x01)
            return notFound(name + ": index file " + fileNameOf(m_indexPath) + " is missing");
        return Status::ok();
    }
    const std::string indexName = fileNameOf(m_indexPath);
    // Pages of a commit written in place and cut short: the journal gives the index back as it
    // was before, whole (then found stale and rewritten below); a journal cut short itself was
    // written before any page, and the index is as it was.
    const std::string journalPath = cdxJournalPath(m_indexPath);
    const bool journalled = m_fs->exists(journalPath);
    bool rolledBack = false;
    // The file is mapped where it can be (its pages are then read only as they are used, and
    // are not the process's own memory); with a journal it is read, to be rolled back.
    std::string owned;
    std::unique_ptr<FileMapping> mapped;
    std::string_view bytes;
    if (!journalled) {
        auto file = m_fs->open(m_indexPath, OpenMode::Read);
        if (!file) return file.status();
        auto size = (*file)->size();
        if (!size) return size.status();
        if (*size > 0 && *size <= 0xFFFFFFFFull) mapped = (*file)->mapPrivate(*size);
        if (mapped && mapped->size() == *size) {
            bytes = std::string_view(mapped->data(), mapped->size());
        } else {
            mapped.reset();
            owned.resize(static_cast<size_t>(*size));
            auto got = (*file)->readAt(0, owned.data(), owned.size());
            if (!got) return got.status();
            owned.resize(*got);
            bytes = owned;
        }
    } else {
        auto read = readWholeFile(*m_fs, m_indexPath);
        if (!read) return read.status();
        owned = std::move(*read);
        auto journal = readWholeFile(*m_fs, journalPath);
        if (!journal) return journal.status();
        rolledBack = rollBackCdxJournal(owned, *journal);
        if (!readOnly() && !rolledBack) GO_TRY(m_fs->remove(journalPath));
        bytes = owned;
    }
    if (bytes.size() > 0xFFFFFFFFull)
        return corrupt(indexName + ": file is too large for an index");
    auto infos = readCdxTagInfos(bytes, indexName);
    if (!infos) return infos.status();
    for (const auto& info : *infos) {
        auto order = TableOrder::make(info, m_schema, name);
        if (!order) return order.status();
        m_orders.push_back(std::move(*order));
    }
    auto fillOf = [this](const CdxTagInfo& info) {
        const int i = orderIndex(info.name);
        return i < 0 ? ' ' : m_orders[static_cast<size_t>(i)].info().fill;
    };
    const auto length = static_cast<uint32_t>(bytes.size());
    // Another program's index is never stamped: its reserved bytes stay as it wrote them.
    m_index.ours =
        bytes.size() >= kCdxStampOffset + 4 && bytes.substr(kCdxStampOffset, 4) == "GOst";
    // An index of ours whose stamp names the table as it is holds the orders: they are taken
    // from it, not made again from the rows.
    const bool collated = std::any_of(infos->begin(), infos->end(), [](const CdxTagInfo& i) {
        return i.collation.find_first_not_of('\0') != std::string::npos;
    });
    if (!journalled && !m_commitCutShort && m_past.empty() && !collated &&
        cdxStampNames(bytes, facts())) {
        auto pages = readCdxPages(bytes, indexName, fillOf);
        if (pages && adoptIndex(std::move(*pages), length)) {
            m_ordersFromIndex = true;
            m_stamped = true;
            return Status::ok();
        }
    }
    rebuildOrders();
    if (readOnly()) return Status::ok();
    // The orders come from the rows; the file is rewritten when it does not say the same. Any
    // file is parsed first, so that a damaged one is reported rather than silently replaced,
    // and a tag kept in another program's order is left as it is.
    std::vector<std::string> foreign;
    auto isForeign = [&](const CdxTagInfo& info) {
        const auto& asked = m_options.retag;
        return std::none_of(
                   asked.begin(), asked.end(),
                   [&](const std::string& t) { return equalsIgnoringAsciiCase(info.name, t); }) &&
               std::find(foreign.begin(), foreign.end(), info.name) == foreign.end();
    };
    for (const auto& info : *infos)
        if (info.collation.find_first_not_of('\0') != std::string::npos && isForeign(info))
            foreign.push_back(info.name);
    auto stored = readCdxPages(bytes, indexName, fillOf);
    // A damaged index of ours (pages of a commit cut short by a loss of power) is made again
    // from the rows; another program's is reported rather than silently replaced.
    if (!stored && !m_options.rebuildIndex && !m_index.ours) return stored.status();
    if (stored) {
        // Keys not in byte order were sorted by another rule (a locale's collation).
        for (const auto& tag : stored->tags) {
            const bool inOrder = tag.info.descending || packedInOrder(tag);
            // (In an index of ours they are pages that a loss of power left half written.)
            if (!inOrder && !m_index.ours && isForeign(tag.info)) foreign.push_back(tag.info.name);
        }
    }
    if (foreign.empty() && stored && stored->tags.size() == m_orders.size() && !rolledBack) {
        // Another writer's file that holds exactly our keys is kept as that writer laid it out.
        bool same = true;
        for (size_t i = 0; i < m_orders.size() && same; ++i) {
            const OrderTree& mine = m_orders[i].entries();
            const CdxTreePages& theirs = stored->tags[i];
            same = theirs.info.keyLength == m_orders[i].info().keyLength;
            auto it = mine.begin();
            same = same && eachStoredEntry(theirs, [&](const char* t) {
                       if (it == mine.end()) return false;
                       const OrderEntry e = *it;
                       ++it;
                       return std::memcmp(t, e.key.data(), e.key.size()) == 0 &&
                              get32le(t + e.key.size()) == e.recno;
                   });
            same = same && it == mine.end();
        }
        // (An open writes nothing here: the stamp follows at the next commit.)
        if (same && adoptIndex(std::move(*stored), length)) return Status::ok();
    }
    if (stored && stored->tags.size() == m_orders.size() && !rolledBack && !m_index.ours) {
        // Keys that differ from ours only as another program upper-cases in its own code page:
        // that program's order, kept like a tag of another collation.
        for (size_t i = 0; i < m_orders.size(); ++i) {
            const CdxTreePages& tag = stored->tags[i];
            if (tag.info.keyLength == m_orders[i].info().keyLength && isForeign(tag.info) &&
                upperCasedElsewhere(m_orders[i].info().keyExpr, m_orders[i].entries(), tag))
                foreign.push_back(tag.info.name);
        }
    }
    if (!foreign.empty()) {
        std::string names;
        for (const auto& n : foreign) names += (names.empty() ? "" : ", ") + n;
        m_foreign = locked(name + ": tag " + names +
                           " is kept in another program's order and is never rewritten here, so "
                           "the table is open read only; rebuild it in this program's order "
                           "with: guildoffice-dbf repair " +
                           name + " --retag " + foreign.front());
        m_foreignTags = foreign;
        return Status::ok();
    }
    mapped.reset();
    Status written = writeIndexFile();
    if (!written) {
        // The orders in memory are right; the table opens on them and the rewrite is tried
        // again at the next commit, rather than a full disk or a read-only folder locking the
        // table out.
        noteIndexFault(written);
        return Status::ok();
    }
    m_indexRepaired = true;
    return Status::ok();
}

bool Table::adoptIndex(CdxPages&& pages, uint32_t length) {
    if (pages.tags.size() != m_orders.size()) return false;
    for (size_t i = 0; i < m_orders.size(); ++i)
        if (!equalsIgnoringAsciiCase(pages.tags[i].info.name, m_orders[i].name()) ||
            pages.tags[i].info.keyLength != m_orders[i].info().keyLength ||
            pages.tags[i].levels.empty())
            return false;
    for (size_t i = 0; i < m_orders.size(); ++i) (void)m_orders[i].adopt(std::move(pages.tags[i]));
    m_index.known = true;
    m_index.length = length;
    m_index.end = length;
    m_index.spare = std::move(pages.unused);
    m_index.headers = std::move(pages.headers);
    return true;
}

uint32_t Table::IndexPages::allocate() {
    if (!spare.empty()) {
        const uint32_t page = spare.back();
        spare.pop_back();
        return page;
    }
    const uint32_t page = end;
    end += 512;
    return page;
}

TableFacts Table::facts() {
    TableFacts f;
    f.recordCount = m_count;
    auto size = m_file->size();
    f.length = size ? *size : 0;
    f.modified = m_file->modifiedTime();
    f.commitNumber =
        static_cast<uint16_t>(static_cast<uint8_t>(m_base[kCommitNumberOffset]) |
                              (static_cast<uint8_t>(m_base[kCommitNumberOffset + 1]) << 8));
    return f;
}

void Table::restamp() {
    if (readOnly() || m_orders.empty() || m_indexStale || !m_index.known || !m_index.ours ||
        m_pagesUnsynced)
        return;
    auto file = indexFile();
    if (!file) return;
    const std::string stamp = cdxStampBytes(facts());
    m_stamped = (*file)->writeAt(kCdxStampOffset, stamp.data(), stamp.size()).isOk();
}

void Table::unstamp() {
    if (!m_stamped) return;
    auto file = indexFile();
    if (!file) return;
    const std::string blank = cdxBlankStampBytes();
    if ((*file)->writeAt(kCdxStampOffset, blank.data(), blank.size()).isOk()) m_stamped = false;
}

void Table::settleIndex() {
    if (readOnly() || !m_failed.isOk() || m_orders.empty() || !m_index.known || m_indexStale ||
        !m_pagesUnsynced)
        return;
    auto file = indexFile();
    if (!file || !(*file)->sync().isOk()) return;
    m_pagesUnsynced = false;
    restamp();
}

Table::~Table() {
    settleIndex();
    if (m_rowJournal && !m_rowJournalWhole) {
        m_rowJournal.reset();
        (void)m_fs->remove(cdxJournalPath(m_path));
    }
}

// Each commit writes its journal over the last one (cut first when it is shorter), so a journal
// torn by a loss of power is a mix that is not whole.
Status Table::writeRowJournal(const std::string& journal, bool sync) {
    if (!m_rowJournal) {
        auto file = m_fs->open(cdxJournalPath(m_path), OpenMode::Create);
        if (!file) return file.status();
        m_rowJournal = std::move(*file);
        m_rowJournalSize = 0;
        m_rowJournalListed = false;
    }
    if (m_rowJournalSize > journal.size()) GO_TRY(m_rowJournal->truncate(journal.size()));
    // From here the file may hold this journal (a write that fails may have written it whole).
    m_rowJournalSize = journal.size();
    m_rowJournalWhole = true;
    GO_TRY(m_rowJournal->writeAt(0, journal.data(), journal.size()));
    if (sync) {
        GO_TRY(m_rowJournal->sync());
        if (!m_rowJournalListed) GO_TRY(m_fs->syncDirectory(parentOf(m_path)));
        m_rowJournalListed = true;
    }
    return Status::ok();
}

// The journal says nothing more once the commit is durable: it is written over with zeros, and
// that made durable, so that a loss of power does not bring back a journal of a commit that
// happened. All of it, not only its mark: the next journal is written over it, and a mark of
// the next one over an old journal left whole would bring that one back.
Status Table::blankRowJournal(bool sync) {
    const std::string zeros(static_cast<size_t>(m_rowJournalSize), '\0');
    GO_TRY(m_rowJournal->writeAt(0, zeros.data(), zeros.size()));
    if (sync) (void)m_rowJournal->sync();
    m_rowJournalWhole = false;
    return Status::ok();
}

Result<File*> Table::indexFile() {
    if (!m_indexFile) {
        auto file = m_fs->open(m_indexPath, OpenMode::ReadWrite);
        if (!file) return file.status();
        m_indexFile = std::move(*file);
    }
    return m_indexFile.get();
}

std::string Table::indexBytes() {
    std::vector<CdxTagTree> tags;
    tags.reserve(m_orders.size());
    for (auto& order : m_orders) tags.push_back({&order.info(), &order.tree(), 0});
    std::string bytes = layOutCdx(tags);
    markCdxAsOurs(bytes);
    m_index.headers.clear();
    for (const auto& t : tags) m_index.headers.push_back(t.header);
    m_index.length = m_index.end = static_cast<uint32_t>(bytes.size());
    m_index.spare.clear();
    return bytes;
}

void Table::rebuildOrders() {
    for (auto* orders : {&m_orders, &m_memoryOrders})
        for (auto& order : *orders) order.rebuild(m_count, [&](uint32_t r) { return view(r); });
}

int Table::orderIndex(std::string_view name) const {
    for (size_t i = 0; i < m_orders.size(); ++i)
        if (equalsIgnoringAsciiCase(m_orders[i].name(), name)) return static_cast<int>(i);
    return -1;
}

int Table::anyOrderIndex(std::string_view name) const {
    for (size_t i = 0; i < anyOrderCount(); ++i)
        if (equalsIgnoringAsciiCase(anyOrder(static_cast<int>(i)).name(), name))
            return static_cast<int>(i);
    return -1;
}

uint32_t Table::liveCount() const {
    if (!m_live) {
        uint32_t n = 0;
        for (uint32_t r = 1; r <= m_count; ++r) n += *rowAt(r) != kDeletedMark;
        m_live = n;
    }
    return *m_live;
}

std::vector<uint32_t> Table::rowsContaining(int field, std::string_view part) const {
    std::vector<uint32_t> rows;
    const size_t recLen = m_header.recordLength;
    const size_t offset = m_header.offsets[static_cast<size_t>(field)];
    const size_t length = m_header.fields[static_cast<size_t>(field)].length;
    if (part.size() > length) return rows;
    // The rows there at open, then those committed since: each run lies in one piece of memory.
    const uint32_t atOpen = static_cast<uint32_t>((m_baseSize - m_header.headerLength) / recLen);
    const struct {
        uint32_t first, last;
    } runs[] = {{1, std::min(atOpen, m_count)}, {atOpen + 1, m_count}};
    // Rows a few ahead are asked for early: one row is longer than the lines the processor
    // fetches ahead by itself.
    constexpr uint32_t kAhead = 8;
    for (const auto& run : runs) {
        if (run.first > run.last) continue;
        const char* row = rowAt(run.first);
        for (uint32_t r = run.first; r <= run.last; ++r, row += recLen) {
            if (r + kAhead <= run.last) {
                __builtin_prefetch(row + kAhead * recLen);
                __builtin_prefetch(row + kAhead * recLen + offset + length - 1);
            }
            if (row[0] == kDeletedMark) continue;
            if (text::findChars(std::string_view(row + offset, length), part) !=
                std::string_view::npos)
                rows.push_back(r);
        }
    }
    return rows;
}

Status Table::keepOrder(const TagSpec& spec) {
    if (anyOrderIndex(spec.name) >= 0) return Status::ok();
    auto order = TableOrder::make(spec, m_schema, fileName());
    if (!order) return order.status();
    order->tree().keepInMemoryOnly();
    order->rebuild(m_count, [&](uint32_t r) { return view(r); });
    m_memoryOrders.push_back(std::move(*order));
    return Status::ok();
}

std::string Table::blankRecord() const {
    std::string r(m_header.recordLength, ' ');
    for (size_t i = 0; i < m_header.fields.size(); ++i) {
        const FieldDef& f = m_header.fields[i];
        const bool binary = f.type == 'I' || f.type == 'B' || f.type == 'Y' || f.type == 'T' ||
                            f.type == '0' || (isMemoType(f.type) && f.length == 4);
        if (binary) std::memset(&r[m_header.offsets[i]], 0, f.length);
    }
    return r;
}

uint32_t Table::memoBlock(std::string_view bytes, int field) const {
    const FieldDef& f = m_header.fields[static_cast<size_t>(field)];
    std::string_view raw = bytes.substr(m_header.offsets[static_cast<size_t>(field)], f.length);
    if (f.length == 4) {
        return static_cast<uint32_t>(static_cast<uint8_t>(raw[0])) |
               (static_cast<uint32_t>(static_cast<uint8_t>(raw[1])) << 8) |
               (static_cast<uint32_t>(static_cast<uint8_t>(raw[2])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(raw[3])) << 24);
    }
    uint64_t v = 0;
    for (char c : raw) {
        if (c >= '0' && c <= '9') v = v * 10 + static_cast<uint64_t>(c - '0');
        if (v > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    }
    return static_cast<uint32_t>(v);
}

Result<std::string> Table::memoAt(uint32_t block) const {
    if (block == 0) return std::string();
    if (!m_memo) return notFound(fileName() + ": the table has no memo file");
    return m_memo->read(block);
}

Result<std::string> Table::memo(uint32_t recno, int field) const {
    return memoAt(memoBlock(record(recno), field));
}

Status Table::restoreCommitted(const std::vector<RowWrite>& writes) {
    const size_t recLen = m_header.recordLength;
    for (const auto& w : writes) {
        if (w.recno == 0) continue;
        const uint64_t offset = m_header.headerLength + static_cast<uint64_t>(w.recno - 1) * recLen;
        GO_TRY(m_file->writeAt(offset, record(w.recno).data(), recLen));
    }
    GO_TRY(m_file->writeAt(1, m_base + 1, 7));
    GO_TRY(m_file->writeAt(kCommitNumberOffset, m_base + kCommitNumberOffset, 2));
    GO_TRY(m_file->truncate(dataSize()));
    GO_TRY(m_file->writeAt(dataSize(), &kEofMark, 1));
    const std::string cleared = appendMarkBytes(false);
    GO_TRY(m_file->writeAt(kAppendMarkOffset, cleared.data(), cleared.size()));
    return m_options.sync ? m_file->sync() : Status::ok();
}

Status Table::failWith(Status s) {
    m_failed = Status(s.code(), s.message() +
                                    " (the table takes no more writes until it is "
                                    "opened again)");
    return s;
}

Result<CommitReport> Table::commit(std::vector<RowWrite> writes) {
    const std::string name = fileName();
    if (readOnly()) return locked(name + ": opened read only");
    if (!m_failed.isOk()) return m_failed;
    if (!m_foreign.isOk()) return m_foreign;
    GO_TRY(pastCountFault());
    size_t appends = 0;
    for (const auto& w : writes) {
        if (w.bytes.size() != m_header.recordLength)
            return invalid(name + ": a record must be " + std::to_string(m_header.recordLength) +
                           " bytes");
        if (w.recno > m_count) return invalid(name + ": no record " + std::to_string(w.recno));
        if (w.recno == 0) ++appends;
        if (!w.memos.empty() && !m_memo) return invalid(name + ": the table has no memo file");
    }
    if (static_cast<uint64_t>(m_count) + appends > 0xFFFFFFFFull)
        return invalid(name + ": too many records");
    const bool sync = m_options.sync;
    const size_t recLen = m_header.recordLength;
    CommitLock committing(*m_file, LockMode::Exclusive, name);
    GO_TRY(committing.status());

    // 1. Memos: new blocks first, then the header that makes them reachable.
    bool memoWritten = false;
    for (auto& w : writes) {
        for (const auto& [field, textValue] : w.memos) {
            auto block = m_memo->append(textValue);
            if (!block) return failWith(block.status());
            const FieldDef& f = m_header.fields[static_cast<size_t>(field)];
            char* at = &w.bytes[m_header.offsets[static_cast<size_t>(field)]];
            if (f.length == 4) {
                put32(at, *block);
            } else {
                std::string digits = *block ? std::to_string(*block) : std::string();
                std::string padded = text::padLeft(digits, f.length);
                std::memcpy(at, padded.data(), f.length);
            }
            memoWritten = true;
        }
    }
    if (memoWritten) {
        Status s = m_memo->publishHeader(sync);
        if (!s) return failWith(s);
    }

    // 2. Records: changed rows in place, new rows after the last counted one. A write that
    // fails from here until the count is written puts the old bytes back, so that a commit
    // reported as failed leaves no row of it behind.
    // Rows changed in place are journalled first (see rollBackRowJournal).
    std::vector<std::pair<uint64_t, std::string>> oldRuns;
    for (const auto& w : writes)
        if (w.recno != 0)
            oldRuns.emplace_back(
                m_header.headerLength + static_cast<uint64_t>(w.recno - 1) * recLen,
                std::string(record(w.recno)));
    const bool journalled = !oldRuns.empty();
    if (journalled) {
        oldRuns.emplace_back(1, std::string(m_base + 1, 7));
        oldRuns.emplace_back(kCommitNumberOffset, std::string(m_base + kCommitNumberOffset, 2));
        oldRuns.emplace_back(kAppendMarkOffset, appendMarkBytes(false));  // no append in flight
        auto length = m_file->size();
        if (!length) return failWith(length.status());
        Status s = writeRowJournal(journalOfRuns(*length, oldRuns), sync);
        if (!s) return failWith(s);
    }
    auto abandon = [&](const Status& s) {
        (void)restoreCommitted(writes);
        if (journalled) (void)blankRowJournal(sync);
        return failWith(s);
    };
    std::string tail;
    for (const auto& w : writes) {
        if (w.recno == 0) {
            tail += w.bytes;
            continue;
        }
        // The row in memory keeps its committed bytes while the file under it changes.
        const size_t at = m_header.headerLength + static_cast<size_t>(w.recno - 1) * recLen;
        ownPages(at, recLen);
        const uint64_t offset = m_header.headerLength + static_cast<uint64_t>(w.recno - 1) * recLen;
        Status s = m_file->writeAt(offset, w.bytes.data(), recLen);
        if (!s) return abandon(s);
    }
    int y, mo, d;
    today(&y, &mo, &d);
    DbfHeader dated = m_header;
    setUpdateDate(dated, y, mo, d);
    const bool dateChanged =
        dated.year != m_header.year || dated.month != m_header.month || dated.day != m_header.day;
    const uint32_t newCount = m_count + static_cast<uint32_t>(appends);
    if (!tail.empty()) {
        // The mark is durable before any row past the count is, so that whatever a crash
        // leaves of these rows is known as ours.
        const std::string mark = appendMarkBytes(true, m_count, newCount);
        Status marked = m_file->writeAt(kAppendMarkOffset, mark.data(), mark.size());
        if (marked && sync) marked = m_file->sync();
        if (!marked) return abandon(marked);
        tail += kEofMark;
        const uint64_t offset = m_header.headerLength + static_cast<uint64_t>(m_count) * recLen;
        Status s = m_file->writeAt(offset, tail.data(), tail.size());
        if (!s) return abandon(s);
    }
    // Every commit raises the table's commit number with its rows, so that an index stamped
    // before it (cdx_stamp.h) is not taken for one that holds it.
    char number[2];
    {
        const uint16_t next =
            static_cast<uint16_t>((static_cast<uint8_t>(m_base[kCommitNumberOffset]) |
                                   (static_cast<uint8_t>(m_base[kCommitNumberOffset + 1]) << 8)) +
                                  1);
        number[0] = static_cast<char>(next);
        number[1] = static_cast<char>(next >> 8);
        Status s = m_file->writeAt(kCommitNumberOffset, number, sizeof number);
        if (!s) return abandon(s);
    }
    if (sync) {
        Status s = m_file->sync();
        if (!s) return abandon(s);
    }

    // 3. The header: the record count is what makes appended rows part of the table.
    if (appends > 0 || dateChanged) {
        char head[7];
        head[0] = static_cast<char>(dated.year);
        head[1] = static_cast<char>(dated.month);
        head[2] = static_cast<char>(dated.day);
        put32(head + 3, newCount);
        Status s = m_file->writeAt(1, head, sizeof head);
        if (!s) return abandon(s);
        if (sync) {
            s = m_file->sync();
            if (!s) return abandon(s);
        }
        m_header.year = dated.year;
        m_header.month = dated.month;
        m_header.day = dated.day;
        m_header.recordCount = newCount;
        std::memcpy(m_base + 1, head, sizeof head);
    }
    std::memcpy(m_base + kCommitNumberOffset, number, sizeof number);
    if (journalled) {
        // Left in place, the journal would undo this commit at the next open, so the commit is
        // reported as failed and this table takes no more writes: what it holds in memory is
        // what that open will give back.
        Status s = blankRowJournal(sync);
        if (!s) return failWith(s);
    }
    if (!tail.empty()) {
        // Once the count is durable the mark says nothing more; one that a crash keeps names
        // the count now written and is cleared by the next open.
        // A failure here changes nothing for the commit, which has happened.
        const std::string cleared = appendMarkBytes(false);
        (void)m_file->writeAt(kAppendMarkOffset, cleared.data(), cleared.size());
    }

    // In memory: rows and orders (the tags first, then the in-memory orders, which no file
    // holds).
    CommitReport report;
    bool keysChanged = false;
    std::vector<TableOrder*> kept;
    for (auto* orders : {&m_orders, &m_memoryOrders})
        for (auto& order : *orders) kept.push_back(&order);
    const size_t tags = m_orders.size();
    std::vector<bool> rebuildUnique(kept.size(), false);
    for (auto& w : writes) {
        if (w.recno == 0) continue;
        const RecordView before = view(w.recno);
        const RecordView after = view(std::string_view(w.bytes));
        for (size_t i = 0; i < kept.size(); ++i) {
            TableOrder& order = *kept[i];
            auto oldKey = order.keyOf(before);
            auto newKey = order.keyOf(after);
            if (oldKey == newKey) continue;
            keysChanged = keysChanged || i < tags;
            if (order.unique()) {
                rebuildUnique[i] = true;
                continue;
            }
            if (oldKey && newKey)
                order.replace(*oldKey, std::move(*newKey), w.recno);
            else if (oldKey)
                order.erase(*oldKey, w.recno);
            else if (newKey)
                order.insert(std::move(*newKey), w.recno);
        }
        if (m_live)
            *m_live += static_cast<uint32_t>(*rowAt(w.recno) == kDeletedMark) -
                       static_cast<uint32_t>(w.bytes[0] == kDeletedMark);
        std::memcpy(rowAt(w.recno), w.bytes.data(), recLen);
    }
    // Many new rows at once (appending from another table) are sorted in with one rebuild of
    // each order rather than inserted one by one.
    const bool rebuildAll = appends > 256 && appends * 8 > m_count;
    m_more.reserve(m_more.size() + appends * recLen);
    for (auto& w : writes) {
        if (w.recno != 0) continue;
        m_more += w.bytes;
        ++m_count;
        if (m_live && w.bytes[0] != kDeletedMark) ++*m_live;
        report.appended.push_back(m_count);
        if (rebuildAll) continue;
        const RecordView row = view(m_count);
        for (size_t i = 0; i < kept.size(); ++i) {
            auto key = kept[i]->keyOf(row);
            if (!key) continue;
            keysChanged = keysChanged || i < tags;
            kept[i]->insert(std::move(*key), m_count);
        }
    }
    if (rebuildAll) {
        rebuildOrders();
        keysChanged = true;
    }
    for (size_t i = 0; i < kept.size(); ++i)
        if (rebuildUnique[i]) kept[i]->rebuild(m_count, [&](uint32_t r) { return view(r); });
    ++m_changes;

    // 4. The index file, when its content changed. The rows are committed whatever happens
    // here; a failure is reported as such and the rewrite is tried again.
    if ((keysChanged || m_indexStale) && !m_orders.empty()) {
        Status s = updateIndexFile();
        if (!s) {
            noteIndexFault(s);
            report.index = m_indexFault;
        }
    }
    restamp();
    return report;
}

void Table::noteIndexFault(const Status& s) {
    m_indexStale = true;
    m_indexFault = Status(s.code(), fileName() +
                                        ": the rows are saved, but the index file could not be "
                                        "rewritten (it is tried again at the next save): " +
                                        s.message());
}

Status Table::writeIndexFile() {
    if (readOnly()) return locked(fileName() + ": opened read only");
    m_index.known = false;
    if (m_orders.empty()) {
        m_indexFile.reset();
        if (m_fs->exists(m_indexPath)) GO_TRY(m_fs->remove(m_indexPath));
        m_indexStale = false;
        return Status::ok();
    }
    std::string bytes = indexBytes();
    m_indexFile.reset();
    GO_TRY(replaceFile(*m_fs, m_indexPath, bytes, m_options.sync));
    // Whatever a journal says of the old file, the new one is whole.
    const std::string journalPath = cdxJournalPath(m_indexPath);
    if (m_fs->exists(journalPath)) GO_TRY(m_fs->remove(journalPath));
    m_index.known = true;
    m_index.ours = true;
    m_indexStale = false;
    m_indexFault = Status::ok();
    m_pagesUnsynced = false;
    restamp();
    return Status::ok();
}

Status Table::updateIndexFile() {
    const bool everyTreeLaidOut = std::all_of(m_orders.begin(), m_orders.end(),
                                              [](TableOrder& o) { return o.tree().laidOut(); });
    if (m_indexStale || !m_index.known || !everyTreeLaidOut) return writeIndexFile();
    // The pages the changes marked; a tag whose root moved has its root named anew.
    std::vector<std::pair<uint32_t, std::string>> pages;
    std::vector<std::pair<uint32_t, uint32_t>> roots;  // (tag header, root)
    for (size_t i = 0; i < m_orders.size(); ++i) {
        TableOrder& order = m_orders[i];
        const bool moved =
            order.tree().takeChanges(m_index, [&](uint32_t at, const unsigned char* page) {
                pages.emplace_back(at, std::string(reinterpret_cast<const char*>(page), 512));
            });
        if (moved) roots.emplace_back(m_index.headers[i], order.tree().rootPage());
    }
    if (pages.empty() && roots.empty()) return Status::ok();
    std::sort(pages.begin(), pages.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // The pages are written in place without a journal: the rows hold the commit, and until
    // the stamp names them (cdx_stamp.h), which it does only once the pages are durable, an
    // open takes the orders from the rows, so pages that a loss of power left half written
    // are never trusted. With syncing on they are made durable here, so that other programs
    // find the index right after a loss of power too; without, at close.
    unstamp();
    m_index.known = false;
    auto file = indexFile();
    if (!file) return file.status();
    m_pagesUnsynced = true;
    // Neighbouring pages go in one write.
    for (size_t i = 0; i < pages.size();) {
        std::string run = pages[i].second;
        const uint32_t from = pages[i].first;
        size_t j = i + 1;
        while (j < pages.size() && pages[j].first == from + run.size()) run += pages[j++].second;
        GO_TRY((*file)->writeAt(from, run.data(), run.size()));
        i = j;
    }
    // A new root is named by the four bytes of the tag header that hold it, after the pages
    // under it, so that the header is never torn.
    for (const auto& [header, root] : roots) {
        const char bytes[4] = {static_cast<char>(root), static_cast<char>(root >> 8),
                               static_cast<char>(root >> 16), static_cast<char>(root >> 24)};
        GO_TRY((*file)->writeAt(header, bytes, sizeof bytes));
    }
    if (m_options.sync) {
        GO_TRY((*file)->sync());
        m_pagesUnsynced = false;
    }
    m_index.length = std::max(m_index.length, m_index.end);
    m_index.known = true;
    m_indexStale = false;
    m_indexFault = Status::ok();
    return Status::ok();
}

Status Table::reindex() {
    if (readOnly()) return locked(fileName() + ": opened read only");
    if (!m_failed.isOk()) return m_failed;
    if (!m_foreign.isOk()) return m_foreign;
    rebuildOrders();
    ++m_changes;
    return writeIndexFile();
}

}  // namespace go::xbase
