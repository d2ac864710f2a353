/*
 * Turns the live rows of a table into quoted comma-separated text, parses such text back into
 * rows, and appends those rows to another table. rowsAsText and appendByPosition leave out the
 * null-flags field in the same way, which keeps column numbers in step between the two. Between
 * them parseRowsText deals in plain column texts and knows nothing of field types. Appending
 * converts every row before its single commit, so a bad row is found while the target is still
 * untouched.
 */
#include "upgrades/row_text_file.h"

#include <csv.h>

#include <cstring>

#include "platform/text/big5_text.h"
#include "platform/xbase/field_value.h"

namespace go::upgrades {
namespace {

// Doubling inner quotes lets a value hold quotes and commas: 5"x is written as "5""x".
void appendQuoted(std::string& out, std::string_view value) {
    out += '"';
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// The text form of one stored field (not a memo).
std::string fieldText(const xbase::FieldDef& def, std::string_view raw) {
    if (def.type == 'C') return std::string(text::trimmedRight(raw));
    const xbase::Value v = xbase::decodeField(def, raw);
    switch (v.kind) {
        case xbase::Value::Kind::Number:
            // A blank number becomes an empty text, which keeps it distinct from a stored zero;
            // blank logicals are treated alike.
            return text::isBlank(raw) ? std::string() : xbase::numberText(v.number);
        case xbase::Value::Kind::Logical:
            return text::isBlank(raw) ? std::string() : (v.logical ? "T" : "F");
        default:
            return v.text;
    }
}

// State shared by the two parser callbacks, which reach it through their void pointer: row
// collects fields until onRow moves it into rows.
struct Parse {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
};

void onField(void* s, size_t len, void* data) {
    auto* p = static_cast<Parse*>(data);
    // A std::string must not be built from a null pointer, hence the "" in its place.
    p->row.emplace_back(s != nullptr ? static_cast<const char*>(s) : "", len);
}

void onRow(int, void* data) {
    auto* p = static_cast<Parse*>(data);
    p->rows.push_back(std::move(p->row));
    // A moved-from vector has no guaranteed content, so it is cleared before the next row's fields
    // arrive.
    p->row.clear();
}

}  // namespace

Result<std::string> rowsAsText(const xbase::Table& table) {
    const xbase::DbfHeader& h = table.header();
    std::string out;
    for (uint32_t r = 1; r <= table.recordCount(); ++r) {
        // Skipping deleted records means text rows are numbered apart from records: with record 2
        // of 3 deleted, record 3 becomes row 2.
        if (table.deleted(r)) continue;
        const xbase::RecordView view = table.view(r);
        bool first = true;
        for (size_t f = 0; f < h.fields.size(); ++f) {
            if (static_cast<int>(f) == h.nullFlagsField) continue;
            // The comma hangs on a flag and not on f == 0, since the field left out could be the
            // first one.
            if (!first) out += ',';
            first = false;
            const xbase::FieldDef& def = h.fields[f];
            if (xbase::isMemoType(def.type)) {
                Result<std::string> memo = table.memo(r, static_cast<int>(f));
                if (!memo) return memo.status();
                appendQuoted(out, *memo);
            } else {
                appendQuoted(out, fieldText(def, view.raw(static_cast<int>(f))));
            }
        }
        out += "\r\n";
    }
    return out;
}

Result<std::vector<std::vector<std::string>>> parseRowsText(std::string_view text) {
    csv_parser parser;
    // Strict mode rejects stray quotes inside the text, and CSV_STRICT_FINI makes a quoted field
    // left open at the end an error too.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        return ioError("cannot start reading comma-separated text");
    Parse parse;
    const size_t read = csv_parse(&parser, text.data(), text.size(), onField, onRow, &parse);
    // csv_parse stops early on malformed input, so a short count means failure. csv_fini then
    // delivers a last row that has no line end; it runs only when all the text was taken.
    const bool good = read == text.size() && csv_fini(&parser, onField, onRow, &parse) == 0;
    csv_free(&parser);
    if (!good) return corrupt("the text file is not well-formed comma-separated text");
    return std::move(parse.rows);
}

Result<uint32_t> appendByPosition(xbase::Table& target,
                                  const std::vector<std::vector<std::string>>& rows,
                                  std::vector<xbase::AppendCut>& cuts) {
    const xbase::DbfHeader& h = target.header();
    // Maps column number to field index. With the null-flags field at index 2 of four, columns 0,
    // 1, 2 go to fields 0, 1, 3.
    std::vector<int> fields;
    for (size_t f = 0; f < h.fields.size(); ++f)
        if (static_cast<int>(f) != h.nullFlagsField) fields.push_back(static_cast<int>(f));
    std::vector<xbase::RowWrite> writes;
    std::vector<xbase::AppendCut> found;
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string where = target.fileName() + ": row " + std::to_string(r + 1);
        // Only surplus columns are refused; a shorter row leaves its remaining fields as
        // blankRecord made them.
        if (rows[r].size() > fields.size())
            return invalid(where + " has more values than the table has fields");
        xbase::RowWrite w;
        w.bytes = target.blankRecord();
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const int f = fields[c];
            const xbase::FieldDef& def = h.fields[static_cast<size_t>(f)];
            const std::string& value = rows[r][c];
            if (xbase::isMemoType(def.type)) {
                // Memo texts travel beside the record bytes, keyed by field index; an empty one
                // leaves the blank record's field alone.
                if (!value.empty()) w.memos.emplace_back(f, value);
                continue;
            }
            std::string bytes;
            if (def.type == 'C') {
                bytes = text::padRight(text::cut(value, def.length), def.length);
                // Trailing blanks do not count as lost text: 12 bytes ending in 4 blanks fit a
                // width of 8 with no cut recorded, while 12 full bytes are recorded as cut from
                // 12.
                const size_t from = text::trimmedRight(value).size();
                if (from > def.length)
                    found.push_back({static_cast<uint32_t>(r + 1), def.name, from,
                                     text::trimmedRight(bytes).size()});
            } else {
                Result<xbase::Value> v = xbase::parseFieldText(def, value);
                if (!v) return invalid(where + ": " + v.status().message());
                Result<std::string> encoded = xbase::encodeField(def, *v);
                if (!encoded) return invalid(where + ": " + encoded.status().message());
                bytes = std::move(*encoded);
            }
            std::memcpy(&w.bytes[h.offsets[static_cast<size_t>(f)]], bytes.data(), def.length);
        }
        writes.push_back(std::move(w));
    }
    const auto n = static_cast<uint32_t>(writes.size());
    if (!writes.empty()) {
        auto report = target.commit(std::move(writes));
        if (!report) return report.status();
    }
    // Handed over only after the commit has succeeded, so a failed append leaves the caller's list
    // as it was.
    cuts.insert(cuts.end(), found.begin(), found.end());
    return n;
}

}  // namespace go::upgrades
