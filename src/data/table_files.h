#pragma once
// The table files of a data directory, made and filled through the table engine: empty tables
// from layouts, empty copies of templates with all their tags, rows appended in one commit, and
// the catalogue's association codes.

#include <string>
#include <vector>

#include "data/table_layouts.h"
#include "data/table_rows.h"
#include "platform/base/status.h"
#include "platform/xbase/engine.h"

namespace go::data {

// The files a table of that name may have in `dir` (.dbf, .cdx, .fpt) that already exist, in
// any case of their letters; empty when the name is free.
std::vector<std::string> existingTableFiles(FileSystem& fs, const std::string& dir,
                                            const std::string& table);
inline std::vector<std::string> existingTableFiles(xbase::Engine& engine, const std::string& dir,
                                                   const std::string& table) {
    return existingTableFiles(engine.fileSystem(), dir, table);
}

// Makes the empty table layout.name in `dir` with the layout's fields and index tags (and a memo
// file when it has memo fields). Exists when a file of the table is already there.
Status createTable(xbase::Engine& engine, const std::string& dir, const TableLayout& layout);

// Appends the rows (cells in the layout's field order) to the existing table layout.name and
// commits them in one step, so the index tags are rewritten once.
Status appendRows(xbase::Engine& engine, const std::string& dir, const TableLayout& layout,
                  const std::vector<Row>& rows);

// Makes `table` as an empty copy of the template table `templateName` in `dir`: the same fields
// and every index tag. NotFound when the template is missing; Exists when a file of `table` is
// already there.
Status copyTemplate(xbase::Engine& engine, const std::string& dir, const std::string& templateName,
                    const std::string& table);

// The `dbfname` of every written, undeleted row of the catalogue citem1 in `dir`.
Result<std::vector<std::string>> catalogueCodes(xbase::Engine& engine, const std::string& dir);

}  // namespace go::data
