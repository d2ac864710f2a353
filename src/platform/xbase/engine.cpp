/*
 * Opens, creates, copies, packs and re-indexes tables given by directory and name. open keeps weak
 * pointers in m_open, so callers of one engine that name the same file share one Table for as long
 * as somebody holds it. Work that replaces files or needs the table alone goes through an
 * exclusive open or holdExclusively, and is refused while the table is in use. pack writes
 * complete new files beside the old ones, then a marker, then renames them into place;
 * finishInterruptedPack, run before a table is opened for writing, completes or discards what an
 * earlier run left behind.
 */
#include "platform/xbase/engine.h"

#include <filesystem>

#include "platform/base/ascii.h"
#include "platform/text/big5_text.h"
#include "platform/xbase/table_lock.h"

namespace go::xbase {
namespace {

// Tests for the extension without regard to case and keeps the caller's spelling: "C03.DBF" stays,
// "C03" becomes "C03.dbf". A bare ".dbf" has no name before the extension and gets another one
// added.
std::string withExtension(std::string_view name) {
    std::string n(name);
    const std::string up = text::upperAscii(n);
    if (up.size() > 4 && up.ends_with(".DBF")) return n;
    return n + ".dbf";
}

// The registry's name for a file: its absolute, normalised path, so that "d/c03.dbf",
// "./d/c03.dbf" and "/abs/d/c03.dbf" are one table object.
std::string registryKey(const std::string& path) {
    // weakly_canonical also accepts a path whose last parts do not exist yet. If it fails, the
    // fallback normalises the text of the path without resolving symbolic links.
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
    return ec ? std::filesystem::absolute(path, ec).lexically_normal().string() : p.string();
}

// Compiles every tag of a new layout and checks that no name is used twice, before any file is
// written: a table being replaced keeps its files when the layout is refused.
Status checkTags(const std::vector<TagSpec>& tags, const DbfHeader& header,
                 const std::string& name) {
    const FieldList schema(header.fields);
    std::vector<std::string> names;
    for (const TagSpec& spec : tags) {
        // Building the order is the check itself: a bad expression comes back as the status, and
        // the order is then dropped apart from its name.
        auto order = TableOrder::make(spec, schema, name);
        if (!order) return order.status();
        for (const std::string& seen : names)
            if (equalsIgnoringAsciiCase(seen, order->name()))
                return invalid(name + ": tag " + seen + " appears twice");
        names.push_back(order->name());
    }
    return Status::ok();
}

// Holds `dbfPath` exclusively against every other process while its files are replaced or an
// interrupted pack is finished. Locked when another process has the table open.
Result<std::unique_ptr<File>> holdExclusively(FileSystem& fs, const std::string& dbfPath) {
    auto file = fs.open(dbfPath, OpenMode::ReadWrite);
    if (!file) return file.status();
    GO_TRY(lockForUse(**file, Use::Exclusive, fileNameOf(dbfPath)));
    return std::move(*file);
}

}  // namespace

// Keeps a pointer to the file system, which must therefore outlive the engine.
Engine::Engine(FileSystem& fs, EngineOptions options) : m_fs(&fs), m_options(options) {}

// Gives the path with the name as spelled on disk, or an empty string when there is no such table;
// callers test for that.
std::string Engine::findTable(const std::string& dir, std::string_view name) const {
    return findIgnoringCase(*m_fs, dir, withExtension(name));
}

// Sees tables registered by this engine, not those of other processes, which the file lock covers.
// An entry whose last user has gone counts as closed. Read-only objects opened with
// IndexUse::Ignore are not registered and do not show up here.
bool Engine::isOpen(const std::string& dir, std::string_view name) const {
    const std::string path = findTable(dir, name);
    auto it = m_open.find(registryKey(path));
    return it != m_open.end() && !it->second.expired();
}

// Decides from the files left on disk how far a pack got. With the marker present the new files
// are complete and the renames are carried through; without it the new files may be partial and
// are deleted. A second interruption is harmless to this logic, because the marker goes last and a
// later run finds the same kind of state.
Status Engine::finishInterruptedPack(const std::string& dbfPath) const {
    const std::string marker = dbfPath + ".pack";
    const std::string newDbf = dbfPath + ".new";
    const std::string memo = siblingPath(*m_fs, dbfPath, ".fpt");
    const std::string newMemo = memo + ".new";
    // The usual case, answered without taking a lock.
    if (!m_fs->exists(marker) && !m_fs->exists(newDbf) && !m_fs->exists(newMemo))
        return Status::ok();
    // Another process packing right now holds the table; its files are not ours to finish.
    auto held = holdExclusively(*m_fs, dbfPath);
    if (!held) return held.status();
    if (m_fs->exists(marker)) {
        // The new files were complete when the marker was written: finish the renames.
        if (m_fs->exists(newDbf)) {
            // The memo may already be in place from the earlier run, or the table may have none;
            // either way there is nothing to rename.
            if (m_fs->exists(newMemo)) GO_TRY(m_fs->rename(newMemo, memo));
            GO_TRY(m_fs->rename(newDbf, dbfPath));
            // The renames are made durable before the marker goes; losing a rename but not the
            // removal would leave new files that look like an unfinished pack.
            GO_TRY(m_fs->syncDirectory(parentOf(dbfPath)));
        }
        return m_fs->remove(marker);
    }
    // A pack cut short before its files were complete: the old table stands.
    if (m_fs->exists(newDbf)) GO_TRY(m_fs->remove(newDbf));
    if (m_fs->exists(newMemo)) GO_TRY(m_fs->remove(newMemo));
    return Status::ok();
}

// Returns the shared Table if one is alive, otherwise opens and registers a new one. A request for
// Exclusive is refused as long as another user in this engine holds the table, while a ReadOnly
// request may be handed an object open for Shared use. When an existing object is returned, the
// index argument has no effect on it.
Result<std::shared_ptr<Table>> Engine::open(const std::string& dir, std::string_view name, Use use,
                                            IndexUse index) {
    const std::string path = findTable(dir, name);
    if (path.empty())
        return notFound("table " + withExtension(name) + " not found in " +
                        (dir.empty() ? std::string(".") : dir));
    // Finishing a pack renames files, which a read-only open must not do, so it stops here instead
    // of reading a half-replaced table.
    if (use == Use::ReadOnly && m_fs->exists(path + ".pack"))
        return corrupt(fileNameOf(path) +
                       ": a pack was interrupted; open the table for writing, or run "
                       "guildoffice-dbf pack on it, to finish it before reading");
    if (index == IndexUse::Ignore) {
        // A look at the rows alone (the table tool on a damaged index): a private read-only
        // object, never shared, since writes through it would leave the index behind.
        if (use != Use::ReadOnly)
            return invalid(fileNameOf(path) + ": without its index a table opens read only");
        OpenOptions options;
        options.use = Use::ReadOnly;
        options.withoutIndex = true;
        auto opened = Table::open(*m_fs, path, options);
        if (!opened) return opened.status();
        return std::shared_ptr<Table>(std::move(*opened));
    }
    const std::string key = registryKey(path);
    auto it = m_open.find(key);
    if (it != m_open.end()) {
        if (auto table = it->second.lock()) {
            const std::string file = fileNameOf(path);
            if (use == Use::Exclusive)
                return locked(file + ": cannot be used exclusively while it is open");
            if (table->use() == Use::Exclusive) return locked(file + ": is in exclusive use");
            if (use == Use::Shared && table->use() == Use::ReadOnly)
                return locked(file + ": is open read only");
            return table;
        }
        // The last user has let go, so the stale entry is cleared before the file is opened
        // afresh.
        m_open.erase(it);
    }
    // Must come before Table::open, which would otherwise read files that are about to be replaced
    // or are due for replacement.
    if (use != Use::ReadOnly) GO_TRY(finishInterruptedPack(path));
    OpenOptions options;
    options.use = use;
    options.sync = m_options.sync;
    options.rebuildIndex = index == IndexUse::Rebuild;
    auto opened = Table::open(*m_fs, path, options);
    if (!opened) return opened.status();
    std::shared_ptr<Table> table(std::move(*opened));
    // Stored as a weak pointer: the registry does not keep the table open, the returned shared_ptr
    // does.
    m_open[key] = table;
    return table;
}

// Refusals come before writing: an existing table, one in use here, a bad layout, bad tags and a
// lock held by another process each return before writeNewTable touches the files.
Status Engine::create(const std::string& dir, std::string_view name, const TableSpec& spec,
                      IfExists ifExists) {
    std::string path = findTable(dir, name);
    if (!path.empty()) {
        if (ifExists == IfExists::Refuse)
            return exists("table " + fileNameOf(path) + " already exists");
        auto it = m_open.find(registryKey(path));
        if (it != m_open.end() && !it->second.expired())
            return locked(fileNameOf(path) + ": cannot be replaced while it is open");
    } else {
        path = joinPath(dir, withExtension(name));
    }
    auto header = layoutDbfHeader(spec.type, spec.codePage, spec.fields, !spec.tags.empty());
    // Keeps the status code and puts the file name in front, since the layout code does not know
    // which table it is working for.
    if (!header)
        return Status(header.status().code(), fileNameOf(path) + ": " + header.status().message());
    GO_TRY(checkTags(spec.tags, *header, fileNameOf(path)));
    // Declared outside the block so that the lock lasts until writeNewTable has returned.
    std::unique_ptr<File> held;
    if (m_fs->exists(path)) {
        auto guard = holdExclusively(*m_fs, path);
        if (!guard) return guard.status();
        held = std::move(*guard);
    }
    return writeNewTable(*m_fs, path, *header, spec.tags, m_options.sync);
}

// Describes a table so that create can build one like it. Things that layoutDbfHeader works out
// for itself are taken back out, or they would be applied twice.
TableSpec Engine::specOf(const Table& table) {
    TableSpec spec;
    const DbfHeader& h = table.header();
    spec.type = h.type == 0x31 || h.type == 0x32 ? kTypeNewer : h.type;
    // Back to the plain type; layoutDbfHeader turns it into 0x83 again if there are memo fields.
    if (spec.type == 0x83) spec.type = 0x03;
    spec.codePage = h.codePage;
    // The hidden field is left out because the layout adds its own when a nullable field is
    // present.
    for (size_t i = 0; i < h.fields.size(); ++i)
        if (static_cast<int>(i) != h.nullFlagsField) spec.fields.push_back(h.fields[i]);
    for (auto& f : spec.fields) f.flags &= 0x02;  // the writer sets the binary flags itself
    for (const auto& order : table.orders()) {
        TagSpec tag;
        tag.name = order.name();
        tag.key = order.info().keyExpr;
        tag.forExpr = order.info().forExpr;
        tag.unique = order.unique();
        tag.descending = order.descending();
        spec.tags.push_back(std::move(tag));
    }
    return spec;
}

// Creates the table first and then, unless just the structure is wanted, adds the live rows in a
// single commit. The rows and their memo texts are all held in memory until then.
Status Engine::copyStructure(const Table& source, const std::string& dir, std::string_view name,
                             StructureCopy copy, IfExists ifExists) {
    GO_TRY(create(dir, name, specOf(source), ifExists));
    if (copy == StructureCopy::Empty) return Status::ok();
    auto target = open(dir, name, Use::Exclusive);
    if (!target) return target.status();
    Table& t = **target;
    std::vector<RowWrite> rows;
    std::vector<int> memoFields;
    for (size_t i = 0; i < t.header().fields.size(); ++i)
        if (isMemoType(t.header().fields[i].type)) memoFields.push_back(static_cast<int>(i));
    // Record numbers start at 1. Deleted rows are skipped, so the copy may number its rows
    // differently from the source.
    for (uint32_t r = 1; r <= source.recordCount(); ++r) {
        if (source.deleted(r)) continue;
        RowWrite w;
        w.bytes = std::string(source.record(r));
        // The copied bytes still carry pointers into the source's memo file, which mean nothing in
        // the target, so the texts travel along with the row.
        for (int f : memoFields) {
            auto text = source.memo(r, f);
            if (!text) return text.status();
            w.memos.emplace_back(f, std::move(*text));
        }
        rows.push_back(std::move(w));
    }
    // The copy is made even when its index file is left to rewrite (Table::indexFault()).
    auto report = t.commit(std::move(rows));
    return report ? Status::ok() : report.status();
}

// Rewrites the table without its deleted rows and the memo file without unused blocks. Both are
// built in memory first, so an unreadable memo ends the pack before a new file has been written.
Status Engine::pack(const std::string& dir, std::string_view name) {
    const std::string path = findTable(dir, name);
    if (path.empty()) return notFound("table " + withExtension(name) + " not found");
    const std::string file = fileNameOf(path);
    {
        // The inner block ends this use of the table before the reopen at the bottom, which would
        // be refused as Locked while the object is alive. This open also clears away leftovers of
        // an earlier pack.
        auto opened = open(dir, name, Use::Exclusive);
        if (!opened) return opened.status();
        const Table& t = **opened;
        GO_TRY(t.pastCountFault());
        GO_TRY(t.foreignOrder());
        const DbfHeader& h = t.header();
        const bool hasMemo = !t.memoPath().empty();
        const MemoKind kind = h.memoKind();
        std::string memoBytes;
        uint32_t blockSize = kFptBlockSize;
        if (hasMemo) {
            auto old = MemoFile::open(*m_fs, t.memoPath(), kind, false);
            if (!old) return old.status();
            blockSize = (*old)->header().blockSize;
            memoBytes = emptyMemoFile(kind, blockSize);
            // Block numbers are computed as size / blockSize, so the header area must fill whole
            // blocks. With 512 bytes and blocks of 33, 512 % 33 = 17, 16 bytes are added, and the
            // first memo starts at 528 / 33 = block 16.
            if (memoBytes.size() % blockSize)
                memoBytes.resize(memoBytes.size() + blockSize - memoBytes.size() % blockSize, '\0');
        }
        std::string records;
        uint32_t live = 0;
        for (uint32_t r = 1; r <= t.recordCount(); ++r) {
            if (t.deleted(r)) continue;
            std::string row(t.record(r));
            for (size_t f = 0; f < h.fields.size() && hasMemo; ++f) {
                if (!isMemoType(h.fields[f].type)) continue;
                // The pointer is taken from the copied row, before it is overwritten below with
                // the new block number.
                const uint32_t block = t.memoBlock(row, static_cast<int>(f));
                auto textValue = t.memoAt(block);
                if (!textValue) return textValue.status();
                // An empty memo gets no block; 0 marks it.
                uint32_t newBlock = 0;
                if (!textValue->empty()) {
                    // Taken before the text is appended: the current end of the file is where this
                    // memo will start.
                    newBlock = static_cast<uint32_t>(memoBytes.size() / blockSize);
                    memoBytes += memoBlockBytes(kind, blockSize, *textValue, true);
                }
                char* at = &row[h.offsets[f]];
                if (h.fields[f].length == 4) {
                    // Binary pointer, low byte first: block 300 is stored as 2C 01 00 00.
                    for (int k = 0; k < 4; ++k) at[k] = static_cast<char>(newBlock >> (8 * k));
                } else {
                    // Text pointer, right-aligned to the field width; for block 0 there are no
                    // digits, just padding.
                    std::string digits = newBlock ? std::to_string(newBlock) : std::string();
                    std::string padded = text::padLeft(digits, h.fields[f].length);
                    std::copy(padded.begin(), padded.end(), at);
                }
            }
            records += row;
            ++live;
        }
        if (hasMemo) {
            // The number of the first block past the end, where the next memo can go. It sits in
            // the first four bytes of both formats but in opposite byte order: 300 is 2C 01 00 00
            // in a .dbt and 00 00 01 2C in an .fpt.
            const uint32_t next = static_cast<uint32_t>(memoBytes.size() / blockSize);
            if (kind == MemoKind::Dbt) {
                for (int k = 0; k < 4; ++k)
                    memoBytes[static_cast<size_t>(k)] = static_cast<char>(next >> (8 * k));
            } else {
                for (int k = 0; k < 4; ++k)
                    memoBytes[static_cast<size_t>(k)] = static_cast<char>(next >> (24 - 8 * k));
            }
        }
        // Starting from the original header bytes keeps reserved bytes, the backlink area and the
        // date as they were; just the record count in bytes 4 to 7 is replaced.
        std::string dbf = h.raw;
        for (int k = 0; k < 4; ++k)
            dbf[static_cast<size_t>(4 + k)] = static_cast<char>(live >> (8 * k));
        dbf += records;
        dbf += kEofMark;

        const std::string newDbf = path + ".new";
        const std::string memoPath = hasMemo ? t.memoPath() : std::string();
        GO_TRY(replaceFile(*m_fs, newDbf, dbf, m_options.sync));
        if (hasMemo) GO_TRY(replaceFile(*m_fs, memoPath + ".new", memoBytes, m_options.sync));
        // From here on the new files are complete; the marker lets an interrupted rename finish.
        GO_TRY(replaceFile(*m_fs, path + ".pack", "pack\n", m_options.sync));
        // The memo goes first and the table second; finishInterruptedPack relies on this order
        // when it takes a missing new table file to mean that both are done.
        if (hasMemo) GO_TRY(m_fs->rename(memoPath + ".new", memoPath));
        GO_TRY(m_fs->rename(newDbf, path));
        if (m_options.sync) GO_TRY(m_fs->syncDirectory(parentOf(path)));
        // The marker is removed last, because until then it is what tells the next open to finish
        // the renames.
        GO_TRY(m_fs->remove(path + ".pack"));
    }
    // Opening rebuilds every tag from the packed rows and rewrites the index file if it differs.
    auto reopened = open(dir, name, Use::Exclusive);
    return reopened ? Status::ok() : reopened.status();
}

Status Engine::takeInRowsPastCount(const std::string& dir, std::string_view name) {
    auto opened = open(dir, name, Use::Exclusive);
    if (!opened) return opened.status();
    return (*opened)->takeInRowsPastCount();
}

// Switches off the structural index by changing one byte of the table file, without opening the
// Table or touching the index file itself.
Status Engine::detachIndex(const std::string& dir, std::string_view name) {
    const std::string path = findTable(dir, name);
    if (path.empty()) return notFound("table " + withExtension(name) + " not found");
    // A Table open here has the old flags in memory, so the byte is not changed underneath it.
    if (isOpen(dir, name))
        return locked(fileNameOf(path) + ": cannot be used exclusively while it is open");
    auto held = holdExclusively(*m_fs, path);
    if (!held) return held.status();
    File& dbf = **held;
    char flags = 0;
    auto got = dbf.readAt(kTableFlagsOffset, &flags, 1);
    if (!got) return got.status();
    if (*got != 1) return corrupt(fileNameOf(path) + ": file too short for a table header");
    // Clears the index bit and leaves the rest: 0x03 becomes 0x02, so the memo flag survives.
    flags = static_cast<char>(flags & ~0x01);
    GO_TRY(dbf.writeAt(kTableFlagsOffset, &flags, 1));
    if (m_options.sync) GO_TRY(dbf.sync());
    return Status::ok();
}

Status Engine::retag(const std::string& dir, std::string_view name, const std::string& tag) {
    return retag(dir, name, std::vector<std::string>{tag});
}

Result<std::vector<std::string>> Engine::foreignTags(const std::string& dir,
                                                     std::string_view name) {
    auto opened = open(dir, name, Use::Exclusive);
    if (!opened) return opened.status();
    return (*opened)->foreignTags();
}

// Opens the table directly because open() has no way to pass the tag list. For that reason the
// in-use check and the finishing of an interrupted pack are repeated here, and the object stays
// out of m_open; it lives until the function returns.
Status Engine::retag(const std::string& dir, std::string_view name,
                     const std::vector<std::string>& tags) {
    const std::string path = findTable(dir, name);
    if (path.empty()) return notFound("table " + withExtension(name) + " not found");
    if (isOpen(dir, name))
        return locked(fileNameOf(path) + ": cannot be used exclusively while it is open");
    GO_TRY(finishInterruptedPack(path));
    OpenOptions options;
    options.use = Use::Exclusive;
    options.sync = m_options.sync;
    options.rebuildIndex = true;
    options.retag = tags;
    auto opened = Table::open(*m_fs, path, options);
    if (!opened) return opened.status();
    // A tag name can be checked only once the table is open and its orders are known; an unknown
    // one returns before reindex() is called.
    for (const std::string& tag : tags)
        if ((*opened)->orderIndex(tag) < 0) return notFound(fileNameOf(path) + ": no tag " + tag);
    return (*opened)->reindex();
}

Status Engine::reindex(const std::string& dir, std::string_view name) {
    if (isOpen(dir, name))
        return locked(fileNameOf(findTable(dir, name)) +
                      ": cannot be used exclusively while it is open");
    // Rebuild makes the open set rebuildIndex, and the explicit reindex() then runs on the freshly
    // opened table.
    auto opened = open(dir, name, Use::Exclusive, IndexUse::Rebuild);
    if (!opened) return opened.status();
    return (*opened)->reindex();
}

}  // namespace go::xbase
