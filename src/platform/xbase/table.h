#pragma once
// One physical table: the .dbf with its memo file and its structural .cdx, held open once per
// process by the Engine and shared by every handle on it. All committed rows are in memory: the
// file mapped privately when it is opened for writing, read whole when read only; memos are read
// from the memo file on demand. Every tag is kept as the tree of pages the .cdx holds
// (order_tree.h): taken from an index of ours whose stamp names the table as it is
// (cdx_stamp.h), otherwise made from the rows on open; kept up to date on every commit, as are
// the in-memory orders asked for by keepOrder().
//
// Writes go through commit() only, ordered so that a process killed at any instant leaves every
// committed row in place and a table that opens:
//   1. new memo texts are appended after the last memo, then the memo header's next-free number
//      is raised (a memo is never rewritten in place);
//   2. changed records are written in place, after a durable journal of their old bytes;
//      appended records (and a 0x1A after them) are written after the last counted record; the
//      commit number in the header's reserved bytes 12-13 is raised with them;
//   3. the header's record count and date are written: this makes appended rows committed; the
//      journal of the rows is then emptied;
//   4. when any tag's keys changed, the pages of the .cdx that the changes touched are written
//      in place, not synced: the index is made durable and stamped when the table is closed,
//      and until then (or after a crash) the stamp does not name the rows, so an open takes the
//      orders from the rows and rewrites an index that does not match them. When the layout of
//      the file is not known, the .cdx is rewritten as a whole through a temporary file and a
//      rename.
// With syncing on, each of steps 1-3 is made durable before the next. Before step 2 writes rows
// past the count, a mark in the header's reserved bytes names the append (append_mark.h), and
// step 3 clears it; the next writable open removes the rows of a marked append whose count was
// never written. Part of a row after the last counted record is ignored and overwritten by the
// next append; whole rows there that no mark explains are another program's, and are kept (see
// rowsPastCount()). A .cdx that does not match the rows (a crash before the index was settled,
// or an index written by another engine) is rewritten when the table is next opened for writing,
// unless a tag is kept in another program's order.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/file_system.h"
#include "platform/base/status.h"
#include "platform/xbase/cdx_stamp.h"
#include "platform/xbase/dbf_format.h"
#include "platform/xbase/field.h"
#include "platform/xbase/memo_file.h"
#include "platform/xbase/table_order.h"

namespace go::xbase {

// How a table is opened.
enum class Use {
    Shared,     // read and write, alongside other shared handles of this process
    Exclusive,  // read and write, no other handle (pack, reindex, replace)
    ReadOnly,   // read only; files are opened read only and nothing is ever written
};

struct OpenOptions {
    Use use = Use::Shared;
    // Opens without reading the .cdx (the table tool's dump of a table whose index is damaged).
    bool withoutIndex = false;
    // Reads only the tag names and expressions of the .cdx and rebuilds every tag (reindex of an
    // index whose pages are damaged).
    bool rebuildIndex = false;
    // Makes every write durable (fdatasync) before the next step.
    bool sync = true;
    // The tags kept in another program's order that may be rebuilt in ours (with
    // rebuildIndex); every other such tag keeps the table from being written.
    std::vector<std::string> retag{};
};

// A row as stored, viewed through the table's fields.
class RecordView final : public RowView {
public:
    RecordView(const DbfHeader& header, const FieldList& schema, std::string_view bytes)
        : m_header(&header), m_schema(&schema), m_bytes(bytes) {}
    int fieldIndex(std::string_view name) const override { return m_schema->fieldIndex(name); }
    const FieldDef& field(int index) const override { return m_schema->field(index); }
    std::string_view raw(int index) const override {
        return m_bytes.substr(m_header->offsets[static_cast<size_t>(index)],
                              m_header->fields[static_cast<size_t>(index)].length);
    }
    bool deleted() const override { return !m_bytes.empty() && m_bytes[0] == kDeletedMark; }
    std::string_view bytes() const { return m_bytes; }

private:
    const DbfHeader* m_header;
    const FieldList* m_schema;
    std::string_view m_bytes;
};

// One row to store: the whole record (deletion byte first) and the memo texts to store for it.
// The memo pointer bytes in `bytes` are filled in by commit() for the memos listed here.
struct RowWrite {
    uint32_t recno = 0;  // 0: append a new row
    std::string bytes;
    std::vector<std::pair<int, std::string>> memos;  // field index, new text
};

// What a commit that succeeded did. The rows are committed even when `index` is not Ok.
struct CommitReport {
    std::vector<uint32_t> appended;  // record numbers given to the appended rows, in order
    // Ok, or "saved; the index is to be rewritten": why the .cdx could not be rewritten although
    // the rows were committed (the orders in memory are right; the rewrite is tried again at the
    // next commit and open).
    Status index;
};

class Table {
public:
    // Opens the table at `dbfPath` (an existing file; memo and index found beside it whatever
    // the case of their names). Errors name the file: NotFound for a missing .dbf, memo file or
    // structural .cdx, Corrupt for a damaged or truncated file, Invalid for a tag expression
    // that cannot be evaluated, IoError when the system refuses.
    static Result<std::unique_ptr<Table>> open(FileSystem& fs, const std::string& dbfPath,
                                               const OpenOptions& options);

    const std::string& path() const { return m_path; }
    // The file name as found on disk ("c03.dbf").
    std::string fileName() const { return fileNameOf(m_path); }
    const std::string& memoPath() const { return m_memoPath; }
    const std::string& indexPath() const { return m_indexPath; }
    Use use() const { return m_options.use; }
    bool readOnly() const { return m_options.use == Use::ReadOnly; }

    const DbfHeader& header() const { return m_header; }
    // Every field in descriptor order, hidden ones (_NullFlags, flag 0x01) included.
    const FieldList& schema() const { return m_schema; }
    int fieldIndex(std::string_view name) const { return m_schema.fieldIndex(name); }

    // Committed rows, deleted ones included; record numbers run 1..recordCount().
    uint32_t recordCount() const { return m_count; }
    // The committed bytes of row `recno` (1..recordCount()).
    std::string_view record(uint32_t recno) const {
        return std::string_view(rowAt(recno), m_header.recordLength);
    }
    RecordView view(uint32_t recno) const { return RecordView(m_header, m_schema, record(recno)); }
    // Committed rows without the deletion mark: counted once, then kept by every commit.
    uint32_t liveCount() const;
    RecordView view(std::string_view bytes) const { return RecordView(m_header, m_schema, bytes); }
    bool deleted(uint32_t recno) const { return record(recno)[0] == kDeletedMark; }

    // The live rows (deletion mark clear), in record order, whose stored bytes of field `field`
    // hold `part` at a whole-character position (text::findChars): one strided walk over that
    // field of the committed rows, the bytes found first and the boundaries checked only where
    // they are. An empty part matches every live row.
    std::vector<uint32_t> rowsContaining(int field, std::string_view part) const;

    // The memo block a record's field points at (0: none).
    uint32_t memoBlock(std::string_view recordBytes, int field) const;
    // The text of a memo field of committed row `recno`.
    Result<std::string> memo(uint32_t recno, int field) const;
    Result<std::string> memoAt(uint32_t block) const;

    // The tags, in the order of the .cdx directory.
    const std::vector<TableOrder>& orders() const { return m_orders; }
    // The tag named `name` (ASCII case ignored), or -1.
    int orderIndex(std::string_view name) const;

    // In-memory orders, for a table without a tag for the key its rows are looked up by (the
    // fee-year table by membership number): built from the rows when first asked for, kept on
    // every commit like the tags, and never written to any file. Ok at once when the table
    // already has a tag or an in-memory order of that name; Invalid for an expression that does
    // not compile.
    Status keepOrder(const TagSpec& spec);
    const std::vector<TableOrder>& memoryOrders() const { return m_memoryOrders; }
    // Any order by name, tags first: 0..orders().size()-1 the tags, then the in-memory orders;
    // -1 when there is none.
    int anyOrderIndex(std::string_view name) const;
    // The order numbered as anyOrderIndex() numbers them.
    const TableOrder& anyOrder(int index) const {
        const size_t i = static_cast<size_t>(index);
        return i < m_orders.size() ? m_orders[i] : m_memoryOrders[i - m_orders.size()];
    }
    size_t anyOrderCount() const { return m_orders.size() + m_memoryOrders.size(); }

    // Whole rows that lie past the header's record count and are not an append of ours cut
    // short (another program's crash, a count written wrong). While there are any, commit()
    // refuses with Corrupt; takeInRowsPastCount() makes them rows of the table.
    uint32_t rowsPastCount() const {
        return static_cast<uint32_t>(m_past.size() / m_header.recordLength);
    }
    // The bytes of the i-th row past the count (0-based).
    std::string_view rowPastCount(uint32_t i) const {
        return std::string_view(m_past).substr(static_cast<size_t>(i) * m_header.recordLength,
                                               m_header.recordLength);
    }
    // Corrupt, naming the repair, while there are rows past the count; Ok otherwise.
    Status pastCountFault() const;
    // Raises the record count over the rows past it and rebuilds every tag. Locked when read
    // only; IoError when a write fails.
    Status takeInRowsPastCount();

    // Grows by one at every commit; handles use it to notice changes made by others.
    uint64_t changeCount() const { return m_changes; }
    // True when opening rewrote a .cdx that did not match the rows.
    bool indexRepairedOnOpen() const { return m_indexRepaired; }
    // True when the open took the orders from the index (its stamp named the table as it was)
    // rather than making them from the rows.
    bool ordersFromIndex() const { return m_ordersFromIndex; }
    // Locked, naming the tag and the repair, when a tag of the .cdx is kept in another program's
    // order (a collation named in its header, or keys not in byte order): such a table takes no
    // commit, reindex or pack, so that its index is never rewritten unasked. Ok otherwise.
    const Status& foreignOrder() const { return m_foreign; }
    // The names of those tags (found by an open for writing), empty when there are none.
    const std::vector<std::string>& foreignTags() const { return m_foreignTags; }
    // Ok while the .cdx on disk matches the rows; otherwise why it could not be rewritten (at a
    // commit or on open). Reads and seeks go by the orders in memory either way.
    const Status& indexFault() const { return m_indexFault; }

    // A blank record: live mark and every field blank.
    std::string blankRecord() const;

    // Stores rows (see the top of this file for the order of writes). Invalid for a wrong record
    // length or record number, Locked for a read-only table, Corrupt while rows lie past the
    // count; IoError when a write of rows fails, after which the table refuses every further
    // write until it is opened again (the files hold either the old or the new bytes of each
    // row; nothing committed before is lost). Once the record count is written the commit has
    // happened: a failure to rewrite the .cdx after that is CommitReport::index, not an error.
    Result<CommitReport> commit(std::vector<RowWrite> writes);

    // Rebuilds every tag from the rows and rewrites the .cdx.
    Status reindex();
    // Rewrites the .cdx from the orders in memory (removes it when there are no tags).
    Status writeIndexFile();

    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

private:
    Table() = default;
    Status loadIndex(bool withoutIndex);
    // Clears the append mark of the header, first removing the rows of the append it names
    // when that append was cut short.
    Status settleAppend(bool cutShort);
    void rebuildOrders();
    std::string indexBytes();
    Status failWith(Status s);
    // Writes the committed bytes of the rows `writes` touched, the committed header and the
    // committed end of file back over whatever a commit cut short left.
    Status restoreCommitted(const std::vector<RowWrite>& writes);
    void noteIndexFault(const Status& s);
    // What the index's stamp names (cdx_stamp.h) for the table as it is now.
    TableFacts facts();
    // Writes the stamp of the table as it is now into the .cdx, when the index holds every
    // commit and its pages are durable; no sync, since a stamp lost makes the next open only
    // build the orders from the rows.
    void restamp();
    // Blanks the stamp before the first pages written in place since it was written, which are
    // not made durable commit by commit (the rows are; the index follows them at close).
    void unstamp();
    // At close: makes the pages written in place durable, then stamps the index.
    void settleIndex();
    // The .cdx opened for writing, kept open between commits (until it is replaced).
    Result<File*> indexFile();
    // Takes the entries and the pages of every tag from the file read as `pages` (whose length
    // is `length`); false, changing nothing, when a tag does not fit its order.
    bool adoptIndex(CdxPages&& pages, uint32_t length);
    // Writes the .cdx after a commit: only the pages that differ from the file as last written,
    // in place, when that file is known; otherwise, or when most pages differ, as writeIndexFile.
    Status updateIndexFile();

    const char* rowAt(uint32_t recno) const {
        const size_t at =
            m_header.headerLength + static_cast<size_t>(recno - 1) * m_header.recordLength;
        return at < m_baseSize ? m_base + at : m_more.data() + (at - m_baseSize);
    }
    char* rowAt(uint32_t recno) { return const_cast<char*>(std::as_const(*this).rowAt(recno)); }
    // Header and committed records, as in the file.
    size_t dataSize() const { return m_baseSize + m_more.size(); }
    // Makes the pages of [at, at + n) of the mapping this table's own before the file under them
    // is written, so that they keep the committed bytes until the commit puts the new ones there.
    void ownPages(size_t at, size_t n);

    FileSystem* m_fs = nullptr;
    OpenOptions m_options;
    std::string m_path, m_memoPath, m_indexPath;
    std::unique_ptr<File> m_file;
    std::unique_ptr<MemoFile> m_memo;
    DbfHeader m_header;
    FieldList m_schema;
    // The header and the records as they were at open: the file mapped privately (a table
    // opened for writing, which no other process writes) or read whole (read only, as another
    // process may be writing). Then the records committed since.
    std::unique_ptr<FileMapping> m_map;
    std::string m_copy;
    char* m_base = nullptr;
    size_t m_baseSize = 0;
    std::string m_more;
    mutable std::optional<uint32_t> m_live;  // liveCount(), once counted
    std::string m_past;                      // whole rows past the record count that are not ours
    uint32_t m_count = 0;
    std::vector<TableOrder> m_orders;
    std::vector<TableOrder> m_memoryOrders;  // never written
    uint64_t m_changes = 0;
    bool m_indexRepaired = false;
    bool m_indexStale = false;
    Status m_indexFault;
    // Where the pages of the .cdx lie, as this table last read it matching or wrote it: each
    // tag's header and the pages no tree uses. Not known: the next write of it is whole.
    struct IndexPages final : PageSource {
        bool known = false;
        bool ours = false;              // written whole here, or stamped: it may be stamped
        uint32_t length = 0;            // of the file as last written
        uint32_t end = 0;               // where the next new page goes
        std::vector<uint32_t> spare;    // pages no tree uses
        std::vector<uint32_t> headers;  // each tag's header, in the order of m_orders
        uint32_t allocate() override;
        void release(uint32_t page) override { spare.push_back(page); }
    };
    IndexPages m_index;
    std::unique_ptr<File> m_indexFile;
    // A journal of rows or an append mark was found at open: the rows may not be those the
    // index was last written for.
    bool m_commitCutShort = false;
    bool m_ordersFromIndex = false;
    bool m_stamped = false;        // the index carries a stamp that may name the table
    bool m_pagesUnsynced = false;  // pages written in place since the last sync of the index
    // The journal of rows changed in place, made at the first such commit and kept open, blank
    // between commits, so that a commit neither makes nor removes a file; removed at close
    // unless a commit that failed left it whole (then the next open rolls that commit back).
    std::unique_ptr<File> m_rowJournal;
    uint64_t m_rowJournalSize = 0;
    bool m_rowJournalListed = false;  // its folder entry made durable
    bool m_rowJournalWhole = false;
    Status writeRowJournal(const std::string& journal, bool sync);
    Status blankRowJournal(bool sync);
    Status m_foreign;
    std::vector<std::string> m_foreignTags;
    Status m_failed;
};

// The header of a new table file with its memo and index: writes the .fpt (when the fields need
// one), the .cdx (when there are tags) and then the .dbf, each through a temporary file and a
// rename, so that the .dbf appears last and complete. `dbfPath` is the full path of the .dbf;
// existing files are replaced (the caller checks first).
Status writeNewTable(FileSystem& fs, const std::string& dbfPath, const DbfHeader& header,
                     const std::vector<TagSpec>& tags, bool sync);

// Replaces `path` by `bytes` through "<path>.tmp" and a rename; with `sync` the data and the
// folder are made durable.
Status replaceFile(FileSystem& fs, const std::string& path, std::string_view bytes, bool sync);

// The path with its extension replaced ("a/C03.DBF", ".cdx" -> "a/C03.cdx" or the existing file
// of that name in another case).
std::string siblingPath(FileSystem& fs, const std::string& path, std::string_view extension);

}  // namespace go::xbase
