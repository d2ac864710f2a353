/*
 * Appends the rows of a Table or a Cursor to a target table, matching fields by name. For each row
 * a blank target record is filled field by field, mostly through RowMaker::put(), which converts
 * and encodes a value, sets null flags and queues memo text. Target fields with no namesake in the
 * source keep their blank bytes. The finished rows are collected in memory and written by
 * commitRows() in one commit, so a failure while building them leaves the target as it was.
 */
#include "platform/xbase/append_from.h"

#include <cstring>
#include <optional>

#include "platform/text/big5_text.h"
#include "platform/xbase/field_value.h"

namespace go::xbase {
namespace {

// Builds target rows from a source read through `cell(row, sourceIndex)`.
class RowMaker {
public:
    RowMaker(Table& target, std::vector<AppendCut>* cuts) : m_target(target), m_cuts(cuts) {}

    // Puts `value` (nullopt: NULL or blank) into field f of row number `row` (`w`).
    Status put(RowWrite& w, uint32_t row, int f, const std::optional<Value>& value) {
        const DbfHeader& h = m_target.header();
        const FieldDef& def = h.fields[static_cast<size_t>(f)];
        const size_t at = h.offsets[static_cast<size_t>(f)];
        if (!value) {
            // A negative bit means the field cannot hold NULL and keeps the blank bytes it started
            // with. Otherwise bit 10, for example, is bit 2 of the second byte of the null flags
            // field (10 / 8 = 1, 10 % 8 = 2).
            const int bit = h.nullBits[static_cast<size_t>(f)];
            if (bit >= 0) {
                const size_t byte =
                    h.offsets[static_cast<size_t>(h.nullFlagsField)] + static_cast<size_t>(bit / 8);
                w.bytes[byte] =
                    static_cast<char>(static_cast<uint8_t>(w.bytes[byte]) | (1u << (bit % 8)));
            }
            return Status::ok();
        }
        const Value converted = convertFor(def, *value);
        if (isMemoType(def.type)) {
            // Memo text travels beside the record with its field number rather than in the bytes;
            // empty text queues nothing, so the field stays blank.
            if (!converted.text.empty()) w.memos.emplace_back(f, converted.text);
            return Status::ok();
        }
        auto bytes = encodeField(def, converted);
        if (!bytes)
            return Status(bytes.status().code(),
                          m_target.fileName() + ": " + bytes.status().message());
        std::memcpy(&w.bytes[at], bytes->data(), def.length);
        if (m_cuts != nullptr && def.type == 'C' && converted.kind == Value::Kind::Text) {
            // Trailing blanks do not count as lost text: 12 letters in a field of 10 are reported
            // as a cut from 12, while 8 letters followed by 4 blanks are not reported.
            const size_t from = text::trimmedRight(converted.text).size();
            if (from > def.length)
                m_cuts->push_back({row, def.name, from, text::trimmedRight(*bytes).size()});
        }
        return Status::ok();
    }

private:
    Table& m_target;
    std::vector<AppendCut>* m_cuts;
};

// True for a blank stored N, F, D or L field (the binary types have no blank form).
bool isBlankNumberOrFlag(const FieldDef& f, std::string_view raw) {
    const bool textual = f.type == 'N' || f.type == 'F' || f.type == 'D' || f.type == 'L';
    return textual && text::isBlank(raw);
}

Result<uint32_t> commitRows(Table& target, std::vector<RowWrite> rows) {
    // Counted before the rows are moved into commit().
    const auto n = static_cast<uint32_t>(rows.size());
    if (rows.empty()) return n;
    auto report = target.commit(std::move(rows));
    if (!report) return report.status();
    // The rows are saved even when the index file is left to rewrite (Table::indexFault()).
    return n;
}

}  // namespace

Result<uint32_t> appendFrom(Table& target, const Table& source, std::vector<AppendCut>* cuts) {
    const DbfHeader& th = target.header();
    // -1 marks a target field that gets nothing from the source. The null flags field is left out
    // on purpose: its bits follow each table's own layout, so put() sets them one field at a time.
    std::vector<int> from(th.fields.size(), -1);
    for (size_t f = 0; f < th.fields.size(); ++f)
        if (static_cast<int>(f) != th.nullFlagsField)
            from[f] = source.header().fieldIndex(th.fields[f].name);
    const DbfHeader& sh = source.header();
    // Fields of the same type, width and decimals on both sides take the stored bytes as they are
    // (the conversion would give the same bytes).
    std::vector<bool> asStored(th.fields.size(), false);
    for (size_t f = 0; f < th.fields.size(); ++f) {
        if (from[f] < 0) continue;
        const FieldDef& a = th.fields[f];
        const FieldDef& b = sh.fields[static_cast<size_t>(from[f])];
        // Memo fields never qualify, because their stored bytes refer to the source's own memo
        // file.
        asStored[f] = !isMemoType(a.type) && a.type == b.type && a.length == b.length &&
                      a.decimals == b.decimals;
    }
    RowMaker maker(target, cuts);
    std::vector<RowWrite> rows;
    rows.reserve(source.recordCount());
    for (uint32_t r = 1; r <= source.recordCount(); ++r) {
        // Deleted source records are not carried over, so the count returned can be below
        // recordCount().
        if (source.deleted(r)) continue;
        RowWrite w;
        w.bytes = target.blankRecord();
        const RecordView row = source.view(r);
        for (size_t f = 0; f < th.fields.size(); ++f) {
            const int s = from[f];
            if (s < 0) continue;
            const FieldDef& sf = sh.fields[static_cast<size_t>(s)];
            std::optional<Value> v;
            // Same bit arithmetic as in RowMaker::put(), here on the source's layout. A null
            // leaves v empty, which put() turns into a null flag or, where the target has none, a
            // blank.
            const int bit = sh.nullBits[static_cast<size_t>(s)];
            const bool null =
                bit >= 0 &&
                ((static_cast<uint8_t>(row.raw(sh.nullFlagsField)[static_cast<size_t>(bit / 8)]) >>
                  (bit % 8)) &
                 1);
            // Null is tested first; copying the bytes alone would lose the flag.
            if (!null && asStored[f]) {
                std::memcpy(&w.bytes[th.offsets[f]], row.raw(s).data(), th.fields[f].length);
                continue;
            }
            if (!null) {
                if (isMemoType(sf.type)) {
                    auto t = source.memo(r, s);
                    if (!t) return t.status();
                    Value text;
                    text.text = std::move(*t);
                    v = std::move(text);
                } else if (sf.type != 'C' && isBlankNumberOrFlag(sf, row.raw(s))) {
                    // A blank number, date or logical stays blank rather than becoming 0 or F.
                    continue;
                } else {
                    v = decodeField(sf, row.raw(s));
                }
            }
            // The number counts the rows being appended, not source records: with record 2
            // deleted, record 3 is reported as row 2.
            GO_TRY(maker.put(w, static_cast<uint32_t>(rows.size() + 1), static_cast<int>(f), v));
        }
        rows.push_back(std::move(w));
    }
    return commitRows(target, std::move(rows));
}

Result<uint32_t> appendFrom(Table& target, const Cursor& source) {
    const DbfHeader& th = target.header();
    std::vector<int> from(th.fields.size(), -1);
    for (size_t f = 0; f < th.fields.size(); ++f)
        if (static_cast<int>(f) != th.nullFlagsField)
            from[f] = source.columnIndex(th.fields[f].name);
    // No list is passed, so texts cut to fit a field go unreported in this overload.
    RowMaker maker(target, nullptr);
    std::vector<RowWrite> rows;
    // A cursor is walked by moving it, so a copy moves through the rows while the cells are read
    // from `source` by row number.
    Cursor walk = source;
    for (walk.goTop(); !walk.eof(); walk.skip()) {
        const size_t row = *walk.currentRow();
        RowWrite w;
        w.bytes = target.blankRecord();
        for (size_t f = 0; f < th.fields.size(); ++f) {
            if (from[f] < 0) continue;
            GO_TRY(maker.put(w, static_cast<uint32_t>(rows.size() + 1), static_cast<int>(f),
                             source.cell(row, static_cast<size_t>(from[f]))));
        }
        rows.push_back(std::move(w));
    }
    return commitRows(target, std::move(rows));
}

}  // namespace go::xbase
