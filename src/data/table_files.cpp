/*
 * Creates, copies, fills and reads tables through the engine, reporting failures as a Status or
 * Result. Both ways of making a table first look for files already bearing its name, so they stop
 * before touching the disk. Appending translates layout order into the table's own column order,
 * encodes each row over a blank record, and hands all rows to one commit. Reading the catalogue
 * walks its records and skips the deleted ones.
 */
#include "data/table_files.h"

#include <memory>

#include "platform/xbase/field_value.h"
#include "platform/xbase/table.h"

namespace go::data {
namespace {

// Maps the cell's variant alternative to the engine's value kind, without regard to the field it
// is meant for. Numbers pass through double, which is exact for whole numbers up to 2^53, far
// beyond the nine digits of the widest N field in the layouts.
xbase::Value valueOf(const Cell& cell) {
    xbase::Value v;
    if (const auto* s = std::get_if<std::string>(&cell)) {
        v.kind = xbase::Value::Kind::Text;
        v.text = *s;
    } else if (const auto* n = std::get_if<long long>(&cell)) {
        v.kind = xbase::Value::Kind::Number;
        v.number = static_cast<double>(*n);
    } else {
        v.kind = xbase::Value::Kind::Logical;
        v.logical = std::get<bool>(cell);
    }
    return v;
}

// One leftover file is enough to refuse: a stray .cdx without its .dbf still blocks the name. The
// message names just the first file found, in the order .dbf, .cdx, .fpt.
Status refuseExisting(xbase::Engine& engine, const std::string& dir, const std::string& table) {
    const std::vector<std::string> inTheWay = existingTableFiles(engine, dir, table);
    if (!inTheWay.empty()) return exists("file already exists: " + inTheWay.front());
    return Status::ok();
}

}  // namespace

std::vector<std::string> existingTableFiles(FileSystem& fs, const std::string& dir,
                                            const std::string& table) {
    std::vector<std::string> found;
    for (const char* ext : {".dbf", ".cdx", ".fpt"}) {
        std::string path = findIgnoringCase(fs, dir, table + ext);
        if (!path.empty()) found.push_back(std::move(path));
    }
    return found;
}

Status createTable(xbase::Engine& engine, const std::string& dir, const TableLayout& layout) {
    GO_TRY(refuseExisting(engine, dir, layout.name));
    xbase::TableSpec spec;
    spec.fields = layout.fields;
    for (const TagDef& t : layout.tags) spec.tags.push_back({t.name, t.key, t.forExpr});
    return engine.create(dir, layout.name, spec, xbase::IfExists::Refuse);
}

Status appendRows(xbase::Engine& engine, const std::string& dir, const TableLayout& layout,
                  const std::vector<Row>& rows) {
    Result<std::shared_ptr<xbase::Table>> opened =
        engine.open(dir, layout.name, xbase::Use::Exclusive);
    if (!opened) return opened.status();
    xbase::Table& table = **opened;
    const xbase::DbfHeader& header = table.header();

    // Where each layout field sits in the table's record.
    std::vector<int> columns;
    // columns[i] is the table's column for layout field i, so the table may hold its fields in
    // another order or have extra ones. If the layout's second field is the table's fourth column,
    // columns[1] is 3. A field the table lacks stops the append before any row is encoded.
    for (const xbase::FieldDef& f : layout.fields) {
        const int column = header.fieldIndex(f.name);
        if (column < 0) return invalid(table.fileName() + " has no field " + f.name);
        columns.push_back(column);
    }

    // Each record starts as a copy of this, so columns the layout does not name, and memo fields
    // with no text, keep their blank bytes.
    const std::string blank = table.blankRecord();
    std::vector<xbase::RowWrite> writes;
    writes.reserve(rows.size());
    for (const Row& row : rows) {
        // The counts must agree before the loop below, which uses the row's index to read columns.
        // A mismatch or an encoding error returns before commit(), so no row of the batch is
        // added.
        if (row.size() != columns.size()) {
            return invalid(table.fileName() + ": a row has " + std::to_string(row.size()) +
                           " values for " + std::to_string(columns.size()) + " fields");
        }
        xbase::RowWrite write;
        write.bytes = blank;
        for (size_t i = 0; i < row.size(); ++i) {
            const auto column = static_cast<size_t>(columns[i]);
            const xbase::FieldDef& field = header.fields[column];
            if (xbase::isMemoType(field.type)) {
                // Memo text goes beside the record bytes, keyed by table column. The cell must
                // hold text: std::get throws on a number or logical value.
                const std::string& memo = std::get<std::string>(row[i]);
                if (!memo.empty()) write.memos.emplace_back(columns[i], memo);
                continue;
            }
            Result<std::string> bytes = xbase::encodeField(field, valueOf(row[i]));
            if (!bytes) return bytes.status();
            // replace() puts all of *bytes in place of field.length bytes, so the encoded value
            // must be exactly that long; otherwise the offsets of later fields would no longer fit
            // the record.
            write.bytes.replace(header.offsets[column], field.length, *bytes);
        }
        writes.push_back(std::move(write));
    }
    // The rows are saved even when the index file is left to rewrite (Table::indexFault()).
    Result<xbase::CommitReport> report = table.commit(std::move(writes));
    return report ? Status::ok() : report.status();
}

Status copyTemplate(xbase::Engine& engine, const std::string& dir, const std::string& templateName,
                    const std::string& table) {
    // Checked ahead of the target, so a missing template is reported as NotFound even when files
    // of the new table exist too.
    if (!engine.tableExists(dir, templateName)) {
        return notFound("template missing: " + joinPath(dir, templateName + ".dbf"));
    }
    GO_TRY(refuseExisting(engine, dir, table));
    Result<std::shared_ptr<xbase::Table>> base =
        engine.open(dir, templateName, xbase::Use::ReadOnly);
    if (!base) return base.status();
    return engine.copyStructure(**base, dir, table, xbase::StructureCopy::Empty,
                                xbase::IfExists::Refuse);
}

Result<std::vector<std::string>> catalogueCodes(xbase::Engine& engine, const std::string& dir) {
    Result<std::shared_ptr<xbase::Table>> opened = engine.open(dir, "citem1", xbase::Use::ReadOnly);
    if (!opened) return opened.status();
    const xbase::Table& table = **opened;
    const int column = table.header().fieldIndex("dbfname");
    if (column < 0) return invalid(table.fileName() + " has no field DBFNAME");
    std::vector<std::string> codes;
    // Record numbers run from 1 up to and including recordCount().
    for (uint32_t r = 1; r <= table.recordCount(); ++r) {
        if (table.deleted(r)) continue;
        // The code is stored as the record holds it; no trimming or check for blanks or duplicates
        // happens here.
        codes.emplace_back(table.view(r).raw(column));
    }
    return codes;
}

}  // namespace go::data
