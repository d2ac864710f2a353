/*
 * Moves rows between a cursor and a table of a folder, in both directions. Writing goes through a
 * work table: the rows are appended and committed there, and only then does the engine copy that
 * table, rows included, over the target. Reading walks the open handle from top to end and maps
 * its fields to the few column types used here.
 */
#include "members/cursor_tables.h"

#include "platform/base/ascii.h"
#include "platform/expr/value.h"
#include "platform/xbase/field_value.h"
#include "platform/xbase/table.h"

namespace go::members {
namespace {

// Appends every row of `set` to the open, empty handle and writes them in one commit.
Status appendCursorRows(xbase::Handle& h, const xbase::Cursor& set) {
    GO_TRY(h.setBuffering(xbase::Buffering::Table));
    Status s = Status::ok();
    for (size_t r = 0; s && r < set.rowCount(); ++r) {
        s = h.appendBlank();
        for (size_t c = 0; s && c < set.columns().size(); ++c) {
            const xbase::Cell& cell = set.cell(r, c);
            // A null in a column that is not nullable is left out, so the field keeps what
            // appendBlank gave it.
            if (!cell || cell->isNull()) {
                if (set.columns()[c].nullable) s = h.putNull(set.columns()[c].name);
                continue;
            }
            s = h.put(set.columns()[c].name, *cell);
        }
    }
    // The commit runs only when every row was buffered; after a failure at any step revertAll
    // drops the buffered rows instead.
    if (s) s = h.writeAll();
    if (!s) h.revertAll();
    return s;
}

}  // namespace

Status writeCursorTable(xbase::Workspace& ws, const std::string& dir, std::string_view name,
                        std::string_view work, const xbase::Cursor& set) {
    xbase::Engine& engine = ws.engine();
    xbase::TableSpec spec;
    spec.fields = set.fieldDefs();
    ws.close(work);
    GO_TRY(engine.create(dir, work, spec, xbase::IfExists::Replace));
    Result<xbase::Handle*> h = ws.use(dir, work, work);
    if (!h) return h.status();
    Status s = appendCursorRows(**h, set);
    if (s) {
        // The target is closed and replaced only now, so a failure while filling the work table
        // never touches it.
        ws.close(name);
        s = engine.copyStructure((*h)->table(), dir, name, xbase::StructureCopy::WithRows,
                                 xbase::IfExists::Replace);
    }
    ws.close(work);
    return s;
}

Result<xbase::Cursor> readTableCursor(xbase::Handle& h, std::string name) {
    const xbase::Table& table = h.table();
    std::vector<xbase::CursorColumn> columns;
    for (int i = 0; i < table.schema().fieldCount(); ++i) {
        const xbase::FieldDef& f = table.schema().field(i);
        if (f.name.starts_with("_")) continue;
        char type = xbase::isMemoType(f.type) ? 'M' : f.type;
        // Any type outside these five becomes a character column with its length kept: an 'I'
        // field of length 4 is declared as C 4.
        if (type != 'C' && type != 'N' && type != 'L' && type != 'D' && type != 'M') type = 'C';
        std::string lower;
        for (char c : f.name) lower += asciiLower(c);
        columns.push_back({lower, type, f.length, f.decimals, (f.flags & 0x02) != 0});
    }
    xbase::Cursor set(std::move(name), columns);
    GO_TRY(h.goTop());
    while (!h.eof()) {
        set.appendBlank();
        for (const xbase::CursorColumn& c : columns) {
            Result<std::optional<xbase::Value>> v = h.value(c.name);
            if (!v) return v.status();
            // Nulls are skipped, which leaves the cell as appendBlank made it.
            if (*v && !(*v)->isNull()) GO_TRY(set.set(c.name, std::move(**v)));
        }
        GO_TRY(h.skip());
    }
    set.goTop();
    return set;
}

}  // namespace go::members
