/*
 * Turns table records and cursor rows into one JSON object each, on a single line. Table records
 * go through rowObject(), which picks a JSON form by field type, while cursor rows are written
 * from their already decoded cells; both send text through putText(). A value that cannot be shown
 * faithfully does not stop the row: its bytes appear under the name with "@hex" added, or a memo's
 * failure under "@error".
 */
#include "platform/xbase/row_json.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/base/ascii.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "platform/text/user_characters.h"
#include "platform/xbase/field_value.h"

namespace go::xbase {
namespace {

std::string hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // Read as unsigned char so that bytes from 0x80 up shift to a digit index of 0 to 15 and not a
    // negative one; 0xA4 gives "a4".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

bool isBig5Mark(uint8_t codePage) {
    return codePage == 0 || codePage == kCodePageBig5 || codePage == 0x4F;
}

// Text as UTF-8; with its hex beside it when it does not decode or holds a user-defined code, so
// the stored bytes of such a character can be read. Text of a table marked with another code page
// is text only when it is plain ASCII.
void putText(nlohmann::json& row, const std::string& name, const std::string& bytes,
             uint8_t codePage = kCodePageBig5) {
    if (!isBig5Mark(codePage)) {
        const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii) {
            row[name] = bytes;
        } else {
            // The null keeps the field's name in the row, while the bytes beside it show that it
            // is not really empty.
            row[name] = nullptr;
            row[name + "@hex"] = hex(bytes);
        }
        return;
    }
    row[name] = text::decodeToUtf8(bytes);
    // In these cases the UTF-8 alone would not lead a reader back to the stored bytes.
    if (!text::roundTrips(bytes) || text::containsUserDefinedCode(bytes))
        row[name + "@hex"] = hex(bytes);
}

std::string lowerName(std::string name) {
    for (char& c : name) c = asciiLower(c);
    return name;
}

std::string line(const nlohmann::json& row) {
    // An indent of -1 keeps the object on one line. With the replace handler, invalid UTF-8
    // becomes a replacement character where dump() would otherwise throw, as can happen with date
    // text copied as stored.
    return row.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// `unread` may be null. It is set to true when a memo cannot be read and is not reset here, so the
// caller must start it at false and can share it over many rows.
nlohmann::json rowObject(const Table& t, std::string_view bytes, uint32_t recno, bool* unread) {
    const DbfHeader& h = t.header();
    const RecordView row = t.view(bytes);
    nlohmann::json out;
    out["_recno"] = recno;
    out["_deleted"] = row.deleted();
    for (size_t i = 0; i < h.fields.size(); ++i) {
        const FieldDef& f = h.fields[i];
        // This field holds the null bits of the others, so it is used below and not shown as a
        // value.
        if (static_cast<int>(i) == h.nullFlagsField) continue;
        const std::string name = lowerName(f.name);
        const std::string_view raw = row.raw(static_cast<int>(i));
        const int bit = h.nullBits[i];
        if (bit >= 0) {
            const std::string_view flags = row.raw(h.nullFlagsField);
            // A negative bit means the field has no null flag. Otherwise bit 10, for example, is
            // bit 2 of byte 1, and when set it overrides whatever the field's bytes hold.
            if ((static_cast<uint8_t>(flags[static_cast<size_t>(bit / 8)]) >> (bit % 8)) & 1) {
                out[name] = nullptr;
                continue;
            }
        }
        if (isMemoType(f.type)) {
            auto text = t.memoAt(t.memoBlock(bytes, static_cast<int>(i)));
            if (!text) {
                // An unreadable memo costs only its own field; the loop goes on with the rest of
                // the record.
                out[name] = nullptr;
                out[name + "@error"] = text.status().message();
                if (unread) *unread = true;
            } else if (f.type == 'M') {
                putText(out, name, *text, h.codePage);
            } else {
                // Memo types other than 'M' are not treated as text, so they appear as hex alone,
                // with no entry under the plain name.
                out[name + "@hex"] = hex(*text);
            }
            continue;
        }
        const bool blank = text::isBlank(raw);
        switch (f.type) {
            case 'C':
                putText(out, name, std::string(raw), h.codePage);
                break;
            case 'N':
            case 'F': {
                if (blank) {
                    out[name] = nullptr;
                    break;
                }
                auto v = parseFieldText(f, raw);
                if (v) {
                    out[name] = v->number;
                } else {
                    // Digits that do not parse give null and their bytes, which tells them apart
                    // from a blank number, which gives null alone.
                    out[name] = nullptr;
                    out[name + "@hex"] = hex(raw);
                }
                break;
            }
            case 'D':
                if (blank)
                    out[name] = nullptr;
                else
                    out[name] = std::string(raw);
                break;
            case 'L':
                if (blank || raw == "?")
                    out[name] = nullptr;
                else
                    out[name] = decodeField(f, raw).logical;
                break;
            case 'I':
            case 'B':
            case 'Y':
                // No blank test here: these types go straight to decodeField(), whatever their
                // bytes are.
                out[name] = decodeField(f, raw).number;
                break;
            case 'T':
                // An empty value may be stored as zero bytes or as spaces, and both give null.
                if (std::all_of(raw.begin(), raw.end(), [](char c) { return c == 0 || c == ' '; }))
                    out[name] = nullptr;
                else
                    out[name] = decodeField(f, raw).text;
                break;
            default:
                out[name + "@hex"] = hex(raw);
        }
    }
    return out;
}

}  // namespace

std::string tableRowJson(const Table& t, uint32_t recno, bool* unread) {
    return line(rowObject(t, t.record(recno), recno, unread));
}

std::string pastCountRowJson(const Table& t, uint32_t i, bool* unread) {
    // `i` counts from 0 after the last counted record, so with 100 records, i = 0 is shown as
    // record 101.
    nlohmann::json out = rowObject(t, t.rowPastCount(i), t.recordCount() + i + 1, unread);
    out["_past_count"] = true;
    return line(out);
}

std::string cursorRowJson(const Cursor& cursor, size_t row) {
    // Made an object at the start, so a cursor without columns gives {} and not null.
    nlohmann::json out = nlohmann::json::object();
    const auto& columns = cursor.columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        // Columns whose names differ only in case share one key, and the later one replaces the
        // earlier.
        const std::string name = lowerName(columns[i].name);
        const Cell& cell = cursor.cell(row, i);
        if (!cell) {
            out[name] = nullptr;
            continue;
        }
        switch (cell->kind) {
            case Value::Kind::Text:
                // No code page is passed, so the text is decoded as Big5, putText()'s default.
                putText(out, name, cell->text);
                break;
            case Value::Kind::Number:
                out[name] = cell->number;
                break;
            case Value::Kind::Logical:
                out[name] = cell->logical;
                break;
            case Value::Kind::Date:
                if (text::isBlank(cell->text))
                    out[name] = nullptr;
                else
                    out[name] = cell->text;
                break;
            case Value::Kind::Null:
                out[name] = nullptr;
                break;
        }
    }
    return line(out);
}

}  // namespace go::xbase
