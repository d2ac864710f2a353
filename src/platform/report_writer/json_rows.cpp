/*
 * Reads a JSON-lines file into an in-memory cursor. The first object fixes the names, order and
 * types of the columns, and the cells of each row are then checked against them and converted. The
 * first fault ends the read, so no partial cursor is returned.
 */
#include "platform/report_writer/json_rows.h"

#include <nlohmann/json.hpp>

#include "platform/text/cp950.h"

namespace go::report {

Result<MemoryRowSource> readJsonRows(FileSystem& fs, const std::string& path) {
    auto text = readWholeFile(fs, path);
    if (!text) return text.status();
    std::vector<Column> columns;
    std::vector<std::vector<Value>> rows;
    size_t lineNo = 0, start = 0;
    const std::string& all = *text;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        // The last line may lack its newline.
        if (end == std::string::npos) end = all.size();
        const std::string line = all.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // Blank lines are skipped after being counted, so messages keep the file's own line
        // numbers.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const std::string where = path + ": line " + std::to_string(lineNo) + ": ";
        // Parsing without exceptions yields a discarded value for bad JSON, which is no object, so
        // one test covers both faults.
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(line, nullptr, false);
        if (!j.is_object()) return invalid(where + "a JSON object is needed");
        if (columns.empty()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                Column c;
                c.name = it.key();
                // A null in the first row makes a Text column, and a number there in a later row
                // is then refused.
                c.type = it->is_number()    ? ColumnType::Number
                         : it->is_boolean() ? ColumnType::Logical
                                            : ColumnType::Text;
                columns.push_back(c);
            }
        }
        std::vector<Value> row(columns.size());
        for (size_t i = 0; i < columns.size(); ++i) {
            Column& c = columns[i];
            // A missing member counts as null. Members that the first row did not have are
            // ignored.
            if (!j.contains(c.name) || j[c.name].is_null()) continue;
            const auto& cell = j[c.name];
            const bool fits = c.type == ColumnType::Number    ? cell.is_number()
                              : c.type == ColumnType::Logical ? cell.is_boolean()
                                                              : cell.is_string();
            if (!fits) return invalid(where + c.name + ": not of the column's type");
            if (c.type == ColumnType::Number)
                row[i] = Value::number(cell.get<double>());
            else if (c.type == ColumnType::Logical)
                row[i] = Value::logical(cell.get<bool>());
            else {
                row[i] = Value::text(text::encodeFromUtf8(cell.get<std::string>()));
                // Measured after the conversion, so a two-byte character counts as 2.
                c.width = std::max(c.width, row[i].asText().size());
            }
        }
        rows.push_back(std::move(row));
    }
    return MemoryRowSource(std::move(columns), std::move(rows));
}

}  // namespace go::report
