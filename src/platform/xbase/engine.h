#pragma once
// The table engine: dBASE-family tables (.dbf) with block memos (.fpt) and compound indexes
// (.cdx), as the rest of the program uses them.
//
// Objects and who owns what:
//   Engine     - created once by the program and passed down (not a hidden global). It is the
//                registry of open tables: one Table object per physical file, shared by every
//                handle on it, closed when the last handle lets go. It creates tables, copies
//                structures, packs and reindexes, and takes the data-directory lock.
//   Table      - (table.h) one physical file: committed rows in memory, the orders of its tags,
//                commit() with the durable order of writes.
//   Workspace  - (workspace.h) a set of handles by alias; a screen has its own or shares the main
//                window's.
//   Handle     - (handle.h) alias, current order, filter, position and buffer over one Table:
//                navigation, seeks, field get/put, append blank, write/revert, delete/recall,
//                count, scan. Every read goes to the shared Table, so a row written through one
//                handle is seen by every other at its next read. Deleted rows are hidden from
//                every read, seek, count and scan.
//   Cursor     - (cursor.h) an in-memory result set with named, typed, nullable columns, its own
//                order and position, read like a handle.
//   appendFrom - (append_from.h) rows from a table or a cursor by field name with conversion.
//   checkTable - (table_check.h) header, records, memo links and every tag against the rows.
//
// Names: tables are found in their folder whatever the case of the file names ("c03",
// "C03.DBF" and "c03.dbf" name the same table; its "C03.CDX" and "c03.fpt" are found too).
// New tables are written as type 0x30 with code-page mark 0x78 and a .fpt memo with 4-byte
// pointers, unless a structure is copied from a table of another type.
//
// Errors are go::Status codes whose message names the file and the fault: NotFound (missing
// table, memo or index file), Corrupt (damaged, truncated), Locked (exclusive use refused, data
// directory in use by another copy), Invalid (bad field list, tag expression, value), Exists
// (a table that must not be overwritten), IoError. A file that did not open cleanly is never
// written to.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/file_system.h"
#include "platform/base/status.h"
#include "platform/xbase/dbf_format.h"
#include "platform/xbase/table.h"
#include "platform/xbase/table_order.h"

namespace go::xbase {

// The layout of a new table.
struct TableSpec {
    std::vector<FieldDef> fields;  // set flags 0x02 for a nullable field (type 0x30 only)
    std::vector<TagSpec> tags;
    uint8_t type = kTypeNewer;  // 0x30; 0xF5 and 0x03 are written too
    uint8_t codePage = kCodePageBig5;
};

// What Engine::open does with a table's .cdx.
enum class IndexUse {
    Read,     // take the orders from the .cdx when it matches the rows, rebuild them otherwise
    Ignore,   // leave the .cdx unread (ReadOnly only): a private object over the rows alone
    Rebuild,  // read only the tag names and expressions and rebuild every tag
};

// What Engine::create and Engine::copyStructure do when the table is already there.
enum class IfExists {
    Refuse,   // Exists
    Replace,  // written over, unless it is open (Locked)
};

// What Engine::copyStructure copies besides the structure and the tags.
enum class StructureCopy {
    Empty,     // no rows
    WithRows,  // the live rows and their memos (deleted rows are not copied)
};

struct EngineOptions {
    // Make every write durable before the next (fdatasync). Off only for scratch work and tests
    // that measure something else.
    bool sync = true;
};

class Engine {
public:
    explicit Engine(FileSystem& fs = FileSystem::real(), EngineOptions options = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    FileSystem& fileSystem() const { return *m_fs; }
    const EngineOptions& options() const { return m_options; }

    // The path of the .dbf of table `name` ("c03" or "c03.dbf", any case) in `dir`, or "" when
    // there is none.
    std::string findTable(const std::string& dir, std::string_view name) const;
    bool tableExists(const std::string& dir, std::string_view name) const {
        return !findTable(dir, name).empty();
    }

    // Opens table `name` in `dir`, or shares the Table already open for that file. Shared opens
    // share; Exclusive is refused with Locked while any handle has the table, and a table held
    // exclusively refuses every other open; ReadOnly shares an open table or opens one that never
    // writes. `index` says what becomes of the .cdx (IndexUse::Ignore only with ReadOnly, else
    // Invalid). NotFound when there is no such table; the other errors of Table::open.
    Result<std::shared_ptr<Table>> open(const std::string& dir, std::string_view name,
                                        Use use = Use::Shared, IndexUse index = IndexUse::Read);
    // True while some handle has the table open.
    bool isOpen(const std::string& dir, std::string_view name) const;

    // Creates table `name` (".dbf" added) in `dir` with its memo and index files, empty. Exists
    // when the table is there and `ifExists` refuses; Locked when replacing a table that is open;
    // Invalid for a bad field or tag list (tag expressions are compiled first).
    Status create(const std::string& dir, std::string_view name, const TableSpec& spec,
                  IfExists ifExists = IfExists::Refuse);

    // The layout of an open table as a TableSpec: its fields (the hidden _NullFlags left out),
    // tags with their expressions, type and code page.
    static TableSpec specOf(const Table& table);

    // Creates `name` in `dir` with the structure and every tag of `source`, of the same type,
    // empty or with the live rows of `source`; the errors of create().
    Status copyStructure(const Table& source, const std::string& dir, std::string_view name,
                         StructureCopy copy, IfExists ifExists = IfExists::Replace);

    // Removes the deleted rows for good and renumbers the rest; the memo file keeps only the
    // memos of the remaining rows; every tag is rebuilt. Needs exclusive use (Locked while any
    // handle has it open); Corrupt while rows lie past the record count. The new files are written
    // beside the old ones and renamed over them; a crash during the renames is finished when the
    // table is next opened.
    Status pack(const std::string& dir, std::string_view name);
    // Makes the rows past the header's record count (Table::rowsPastCount) rows of the table
    // and rebuilds every tag. Needs exclusive use.
    Status takeInRowsPastCount(const std::string& dir, std::string_view name);
    // Clears the table's mark of a structural index (header flag 0x01), so that a table whose
    // .cdx is lost opens again, without tags. The .cdx, if any, is left where it is. Needs
    // exclusive use.
    Status detachIndex(const std::string& dir, std::string_view name);
    // Rebuilds every tag, tag `tag` of another program's order included (Table::foreignOrder),
    // in this program's byte order and rewrites the .cdx. NotFound when there is no such tag;
    // Locked while another tag of foreign order remains. Needs exclusive use.
    Status retag(const std::string& dir, std::string_view name, const std::string& tag);
    // The same for every tag of `tags` at once (a table with several such tags).
    Status retag(const std::string& dir, std::string_view name,
                 const std::vector<std::string>& tags);
    // The tags of the table kept in another program's order (Table::foreignTags), found by an
    // exclusive open: Locked while it is open elsewhere.
    Result<std::vector<std::string>> foreignTags(const std::string& dir, std::string_view name);
    // Rebuilds every tag from the rows and rewrites the .cdx. Needs exclusive use; Locked while a
    // tag is kept in another program's order.
    Status reindex(const std::string& dir, std::string_view name);

private:
    Status finishInterruptedPack(const std::string& dbfPath) const;

    FileSystem* m_fs;
    EngineOptions m_options;
    std::map<std::string, std::weak_ptr<Table>> m_open;  // by .dbf path as found on disk
};

}  // namespace go::xbase
