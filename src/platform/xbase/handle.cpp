/*
 * Walks, seeks, reads and edits the rows of a shared table through one cursor, holding edits back
 * until they are committed. The position is the pair m_recno and m_append: a table row, a buffered
 * append, or the end when neither is set. The public moves call leaveRow() first, then test
 * candidate rows with visible() and settle through placeAt() or placeAtEnd(). Edits take a copy of
 * the row in editCurrent() and finish in afterEdit(), which writes at once or leaves the copy
 * pending. write() and writeAll() meet in writeRows(), which merges the copies with the table's
 * present rows and hands them to Table::commit().
 */
#include "platform/xbase/handle.h"

#include <algorithm>
#include <cstring>

#include "platform/text/big5_text.h"
#include "platform/xbase/field_value.h"

namespace go::xbase {

Handle::Handle(std::shared_ptr<Table> table, std::string alias)
    : m_table(std::move(table)), m_alias(std::move(alias)) {
    // Nothing can be buffered yet, so no row has to be written first and no status is lost.
    // m_order is still -1 here, so the first visible row by record number becomes current.
    placeAtTop();
}

Status Handle::setBuffering(Buffering mode) {
    // Each mode has its own rule for when changes are written. Changes to several rows made under
    // Table would be stranded under Row, where leaveRow() writes the current row alone.
    if (hasChanges())
        return invalid(m_alias + ": buffered changes must be written or reverted first");
    m_buffering = mode;
    return Status::ok();
}

// An unknown tag leaves the present order in force. The row is not moved either: the next skip()
// works out its place in the new order from the row's key.
Status Handle::setOrder(std::string_view tag) {
    if (tag.empty()) {
        m_order = -1;
        return Status::ok();
    }
    const int i = m_table->anyOrderIndex(tag);
    if (i < 0) return notFound(m_table->fileName() + ": no tag " + std::string(tag));
    m_order = i;
    return Status::ok();
}

std::string Handle::order() const {
    const TableOrder* o = currentOrder();
    return o ? o->name() : std::string();
}

const TableOrder* Handle::currentOrder() const {
    // The index is checked at each call because the orders belong to the shared table, not to the
    // handle. An index past the table's count reads as record order instead of running out of
    // range.
    if (m_order < 0 || static_cast<size_t>(m_order) >= m_table->anyOrderCount()) return nullptr;
    return &m_table->anyOrder(m_order);
}

Result<std::vector<uint32_t>> Handle::rowsWithKey(std::string_view tag,
                                                  std::string_view key) const {
    const int i = m_table->anyOrderIndex(tag);
    if (i < 0) return notFound(m_table->fileName() + ": no tag " + std::string(tag));
    const TableOrder& order = m_table->anyOrder(i);
    std::vector<uint32_t> rows;
    const size_t len = order.info().keyLength;
    std::string k = order.soughtKey(key);
    // With keys of 10 bytes, a sought key of 12 gives no rows here, while seek() cuts it to 10 and
    // goes on. A key of 3 gets 7 fill bytes, so the prefix range below covers whole-key matches
    // only.
    if (k.size() > len) return rows;
    k.append(len - k.size(), order.info().fill);
    const auto [lo, hi] = order.prefixRange(k);
    const auto& e = order.entries();
    for (size_t at = lo; at < hi; ++at)
        if (visible(e[at].recno)) rows.push_back(e[at].recno);
    // Entries are stored ascending, so a descending order's walking order is the range read from
    // its far end.
    if (order.descending()) std::reverse(rows.begin(), rows.end());
    return rows;
}

// The range test comes first, so the table is not asked about record 0 or a number past its end. A
// buffered deletion mark hides the row before it is written, but a buffered recall does not show
// it again until then, since the table's own mark is still set. The filter is given the written
// row, not the pending copy.
bool Handle::visible(uint32_t recno) const {
    if (recno == 0 || recno > m_table->recordCount()) return false;
    auto it = m_changes.find(recno);
    if (it != m_changes.end() && it->second.bytes[0] == kDeletedMark) return false;
    if (m_table->deleted(recno)) return false;
    return !m_filter || m_filter(m_table->view(recno));
}

// Sets both halves of the position, because a leftover m_append would take precedence over m_recno
// in recno() and pendingForCurrentConst(). m_bof is left to the caller.
void Handle::placeAt(uint32_t recno) {
    m_recno = recno;
    m_append = -1;
}

void Handle::placeAtEnd() {
    m_recno = 0;
    m_append = -1;
}

uint32_t Handle::recno() const {
    // With 100 records, the appends at index 0 and 1 report 101 and 102. The end reports 101 as
    // well, so eof() is what tells it from the first append.
    if (m_append >= 0) return m_table->recordCount() + 1 + static_cast<uint32_t>(m_append);
    return m_recno == 0 ? m_table->recordCount() + 1 : m_recno;
}

// Needs a current order and a table row, which skip() checks before calling.
size_t Handle::orderPosition() const {
    const TableOrder* order = currentOrder();
    const auto row = m_table->view(m_recno);
    auto key = order->keyOf(row);
    // No key from keyOf() means the order does not hold this row. The bare key expression then
    // gives the key it would have had, so that lowerBound() can still find the place between its
    // neighbours.
    if (!key) key = order->keyExpr().key(row);
    return order->lowerBound(*key, m_recno);
}

// Runs before a move changes the position, so a failed write leaves the handle on its row with the
// buffer intact.
Status Handle::leaveRow() {
    if (m_buffering != Buffering::Row) {
        // The append stays in m_appends and only stops being current. m_recno is already 0 on an
        // append, so the handle is now at the end.
        if (m_append >= 0) m_append = -1;
        return Status::ok();
    }
    if (!hasChanges()) return Status::ok();
    // Writing an append makes its new record current through writeRows(), so a following skip()
    // starts from that row and not from the end.
    return write();
}

size_t Handle::seqSize() const {
    const TableOrder* order = currentOrder();
    return order ? order->entries().size() : m_table->recordCount();
}

uint32_t Handle::seqAt(size_t i) const {
    const TableOrder* order = currentOrder();
    if (!order) return static_cast<uint32_t>(i + 1);
    const auto& e = order->entries();
    // Walking position 0 of a descending order is the last entry: with 10 entries, i = 0 reads
    // e[9] and i = 9 reads e[0]. The caller keeps i below seqSize(), as nothing is checked here.
    return order->descending() ? e[e.size() - 1 - i].recno : e[i].recno;
}

void Handle::placeAtTop() {
    m_bof = false;
    // Set first, so that a table with no visible row leaves the handle at the end.
    placeAtEnd();
    const size_t n = seqSize();
    for (size_t i = 0; i < n; ++i)
        if (visible(seqAt(i))) return placeAt(seqAt(i));
}

Status Handle::goTop() {
    GO_TRY(leaveRow());
    placeAtTop();
    return Status::ok();
}

Status Handle::goBottom() {
    GO_TRY(leaveRow());
    m_bof = false;
    placeAtEnd();
    // The test comes before the decrement, so the unsigned counter stops at 0 instead of wrapping,
    // and an empty sequence is not entered.
    for (size_t i = seqSize(); i-- > 0;)
        if (visible(seqAt(i))) return placeAt(seqAt(i)), Status::ok();
    return Status::ok();
}

Status Handle::skip(int n) {
    if (n == 0) return Status::ok();
    GO_TRY(leaveRow());
    m_bof = false;
    const auto size = static_cast<ptrdiff_t>(seqSize());
    // The next position forwards and backwards from the current row, in walking order.
    ptrdiff_t nextForward = size, nextBackward = size - 1;
    // The handle may have no row here, at the end or after leaving a buffered append. The defaults
    // then hold: forwards finds nothing, and backwards starts at the last row of the sequence.
    if (m_recno != 0) {
        const TableOrder* order = currentOrder();
        if (!order) {
            // seqAt(i) is record i + 1, so record 5 is position 4, the next one is position 5 and
            // the previous one position 3.
            nextForward = m_recno;
            nextBackward = static_cast<ptrdiff_t>(m_recno) - 2;
        } else {
            // A row whose key left the order (FOR) sits between the entries around it.
            const auto pos = static_cast<ptrdiff_t>(orderPosition());
            // lowerBound() gives a place even when the row has no entry. When it has none, the
            // entry at pos is already a neighbour and must not be stepped over.
            const auto& e = order->entries();
            const bool in = pos < size && e[static_cast<size_t>(pos)].recno == m_recno;
            if (!order->descending()) {
                nextForward = in ? pos + 1 : pos;
                nextBackward = pos - 1;
            } else {
                // Walking positions mirror the stored ones. With 10 entries and the row at pos 3,
                // its walking position is 6, so forwards is 10 - 3 = 7 and backwards 10 - 2 - 3 =
                // 5. Without an entry, pos 3 is the neighbour behind, at walking position 6.
                nextForward = size - pos;
                nextBackward = in ? size - 2 - pos : size - 1 - pos;
            }
        }
    }
    int steps = n > 0 ? n : -n;
    uint32_t last = 0;
    if (n > 0) {
        for (ptrdiff_t i = nextForward; i < size; ++i) {
            const uint32_t r = seqAt(static_cast<size_t>(i));
            if (!visible(r)) continue;
            last = r;
            if (--steps == 0) break;
        }
        // Too few rows ahead means the end, not the last row reached: skip(3) with two visible
        // rows left gives eof().
        if (steps > 0) return placeAtEnd(), Status::ok();
        return placeAt(last), Status::ok();
    }
    for (ptrdiff_t i = nextBackward; i >= 0; --i) {
        const uint32_t r = seqAt(static_cast<size_t>(i));
        if (!visible(r)) continue;
        // Keeps the furthest visible row even when steps remain. From record 3, skip(-5) passes 2
        // and 1, runs out and settles on 1.
        last = r;
        if (--steps == 0) break;
    }
    if (steps == 0) return placeAt(last), Status::ok();
    // Before the first row: stay on the first visible row with bof() set.
    if (last == 0 && m_recno != 0 && visible(m_recno)) last = m_recno;
    // No visible row lies before the current one, which is itself hidden or missing, so the first
    // visible row in walking order is taken instead. If there is none, the handle ends with both
    // eof() and bof() true.
    if (last == 0) {
        GO_TRY(goTop());
    } else {
        placeAt(last);
    }
    // Set last, because goTop() clears it.
    m_bof = true;
    return Status::ok();
}

Status Handle::gotoRecno(uint32_t recno) {
    // Checked before leaveRow(), so a refused number neither writes the buffered row nor moves the
    // handle.
    if (recno == 0 || recno > m_table->recordCount() || !visible(recno))
        return notFound(m_table->fileName() + ": no row " + std::to_string(recno));
    GO_TRY(leaveRow());
    m_bof = false;
    placeAt(recno);
    return Status::ok();
}

Result<bool> Handle::seekRange(size_t lo, size_t hi) {
    const TableOrder* order = currentOrder();
    const auto& e = order->entries();
    GO_TRY(leaveRow());
    m_bof = false;
    if (!order->descending()) {
        for (size_t i = lo; i < hi; ++i)
            if (visible(e[i].recno)) return placeAt(e[i].recno), true;
    } else {
        // A descending order meets its highest entry first, so among several matches the last one
        // in the range is the first in walking order.
        for (size_t i = hi; i-- > lo;)
            if (visible(e[i].recno)) return placeAt(e[i].recno), true;
    }
    placeAtEnd();
    return false;
}

Result<bool> Handle::seek(std::string_view key) {
    const TableOrder* order = currentOrder();
    if (!order) return invalid(m_alias + ": seek needs an index order");
    std::string k = order->soughtKey(key);
    const size_t len = order->info().keyLength;
    // Brings the key to exactly the tag's key length, so that the prefix search compares whole
    // keys. seekPrefix() leaves this out and so matches on the leading bytes alone.
    if (k.size() < len) k.append(len - k.size(), order->info().fill);
    if (k.size() > len) k.resize(len);
    const auto [lo, hi] = order->prefixRange(k);
    return seekRange(lo, hi);
}

Result<bool> Handle::seekPrefix(std::string_view prefix) {
    const TableOrder* order = currentOrder();
    if (!order) return invalid(m_alias + ": seek needs an index order");
    const auto [lo, hi] = order->prefixRange(order->soughtKey(prefix));
    return seekRange(lo, hi);
}

Result<bool> Handle::seekValue(const Value& value) {
    const TableOrder* order = currentOrder();
    if (!order) return invalid(m_alias + ": seek needs an index order");
    if (const auto null = order->nullKey(); null && value.isNull()) {
        // The null key is complete as it stands. It goes straight to prefixRange(), since
        // soughtKey() would add the indicator byte of a value that is not null.
        const auto [lo, hi] = order->prefixRange(*null);
        return seekRange(lo, hi);
    }
    switch (order->keyExpr().keyType()) {
        case KeyType::Numeric:
            if (value.kind != Value::Kind::Number)
                return invalid(m_alias + ": the tag takes numbers");
            return seek(encodeNumericKey(value.number));
        case KeyType::Date:
            if (value.kind == Value::Kind::Number)
                return invalid(m_alias + ": the tag takes dates");
            return seek(encodeDateKey(value.text));
        case KeyType::Integer:
            if (value.kind != Value::Kind::Number)
                return invalid(m_alias + ": the tag takes numbers");
            return seek(encodeIntegerKey(static_cast<int32_t>(value.number)));
        case KeyType::Logical:
            return seek(value.logical ? "T" : "F");
        case KeyType::Character:
            break;
    }
    // A number sought in a character tag is turned into its text form first.
    return seek(value.kind == Value::Kind::Number ? numberText(value.number) : value.text);
}

// Returns -1 for an unknown field and at the end of the table, so callers that test for a negative
// index do not go on to read a row that is not there. An unknown name is reported first when both
// apply.
int Handle::field(std::string_view name, Status* error) const {
    const int i = m_table->fieldIndex(name);
    if (i < 0 && error)
        *error = notFound(m_table->fileName() + ": no field " + std::string(name));
    else if (eof() && error)
        *error = invalid(m_alias + ": at the end of the table, there is no current row");
    return eof() ? -1 : i;
}

const Handle::Pending* Handle::pendingForCurrentConst() const {
    // An append has no record number yet, so it is found by index and not in m_changes.
    if (m_append >= 0) return &m_appends[static_cast<size_t>(m_append)];
    auto it = m_changes.find(m_recno);
    return it == m_changes.end() ? nullptr : &it->second;
}

Handle::Pending* Handle::pendingForCurrent() {
    return const_cast<Pending*>(pendingForCurrentConst());
}

// The view points into the pending copy or the table's record, so it must not be kept across a
// write or revert. Callers rule out eof() first.
std::string_view Handle::currentBytes() const {
    if (const Pending* p = pendingForCurrentConst()) return p->bytes;
    return m_table->record(m_recno);
}

bool Handle::nullBit(std::string_view bytes, int f) const {
    const DbfHeader& h = m_table->header();
    const int bit = h.nullBits[static_cast<size_t>(f)];
    // A negative bit marks a field that cannot be null.
    if (bit < 0) return false;
    const size_t at =
        h.offsets[static_cast<size_t>(h.nullFlagsField)] + static_cast<size_t>(bit / 8);
    // Bit 10, for example, is in byte 1 of the flags field, at mask 0x04.
    return (static_cast<uint8_t>(bytes[at]) >> (bit % 8)) & 1;
}

void Handle::setNullBit(std::string& bytes, int f, bool null) const {
    const DbfHeader& h = m_table->header();
    const int bit = h.nullBits[static_cast<size_t>(f)];
    if (bit < 0) return;
    const size_t at =
        h.offsets[static_cast<size_t>(h.nullFlagsField)] + static_cast<size_t>(bit / 8);
    uint8_t b = static_cast<uint8_t>(bytes[at]);
    b = null ? static_cast<uint8_t>(b | (1u << (bit % 8)))
             : static_cast<uint8_t>(b & ~(1u << (bit % 8)));
    bytes[at] = static_cast<char>(b);
}

Result<std::string> Handle::text(std::string_view name) const {
    Status error;
    const int f = field(name, &error);
    if (f < 0) return error;
    const FieldDef& def = m_table->header().fields[static_cast<size_t>(f)];
    if (isMemoType(def.type)) {
        // A buffered memo is held as text apart from the row's bytes, which still refer to the
        // stored block, so it has to be looked up first.
        if (const Pending* p = pendingForCurrentConst()) {
            auto it = p->memos.find(f);
            if (it != p->memos.end()) return it->second;
        }
        return m_table->memoAt(m_table->memoBlock(currentBytes(), f));
    }
    return std::string(m_table->view(currentBytes()).raw(f));
}

Result<std::optional<Value>> Handle::value(std::string_view name) const {
    Status error;
    const int f = field(name, &error);
    if (f < 0) return error;
    // Tested before decoding, because putNull() leaves a blank in the field and that would read as
    // an ordinary value.
    if (nullBit(currentBytes(), f)) return std::optional<Value>();
    const FieldDef& def = m_table->header().fields[static_cast<size_t>(f)];
    if (isMemoType(def.type)) {
        auto t = text(name);
        if (!t) return t.status();
        return std::optional<Value>(expr::textValue(std::move(*t)));
    }
    return std::optional<Value>(decodeField(def, m_table->view(currentBytes()).raw(f)));
}

Result<double> Handle::number(std::string_view name) const {
    auto v = value(name);
    if (!v) return v.status();
    // NULL reads as 0, as logical() gives false and date() blanks. Callers that must tell them
    // apart use value() or isNull().
    if (!*v) return 0.0;
    if ((*v)->kind != Value::Kind::Number)
        return invalid("field " + std::string(name) + " is not a number");
    return (*v)->number;
}

Result<bool> Handle::logical(std::string_view name) const {
    auto v = value(name);
    if (!v) return v.status();
    if (!*v) return false;
    if ((*v)->kind != Value::Kind::Logical)
        return invalid("field " + std::string(name) + " is not logical");
    return (*v)->logical;
}

Result<std::string> Handle::date(std::string_view name) const {
    auto v = value(name);
    if (!v) return v.status();
    if (!*v) return std::string(8, ' ');
    if ((*v)->kind != Value::Kind::Date)
        return invalid("field " + std::string(name) + " is not a date");
    return (*v)->text;
}

bool Handle::isNull(std::string_view name) const {
    const int f = field(name, nullptr);
    return f >= 0 && nullBit(currentBytes(), f);
}

bool Handle::deleted() const {
    return !eof() && currentBytes()[0] == kDeletedMark;
}

Result<Handle::Pending*> Handle::editCurrent() {
    if (eof()) return invalid(m_alias + ": at the end of the table, there is no current row");
    if (m_table->readOnly()) return locked(m_table->fileName() + ": opened read only");
    if (Pending* p = pendingForCurrent()) return p;
    Pending p;
    // The untouched copy is what writeRows() compares with later to find the fields this handle
    // changed. It is taken once, at the first edit, and later edits reuse the same entry.
    p.original = std::string(m_table->record(m_recno));
    p.bytes = p.original;
    return &(m_changes[m_recno] = std::move(p));
}

Status Handle::afterEdit() {
    if (m_buffering == Buffering::None) return write();
    return Status::ok();
}

Status Handle::put(std::string_view name, const Value& v) {
    Status error;
    const int f = field(name, &error);
    if (f < 0) return error;
    const FieldDef& def = m_table->header().fields[static_cast<size_t>(f)];
    std::string encoded;
    if (!isMemoType(def.type)) {
        // Encoded before editCurrent(), so a value that does not fit leaves no pending entry
        // behind.
        auto e = encodeField(def, v);
        if (!e) return Status(e.status().code(), m_table->fileName() + ": " + e.status().message());
        encoded = std::move(*e);
    } else if (v.kind != Value::Kind::Text) {
        return invalid(m_table->fileName() + ": field " + def.name + " takes text");
    }
    auto p = editCurrent();
    if (!p) return p.status();
    if (isMemoType(def.type))
        (*p)->memos[f] = v.text;
    else
        std::memcpy(&(*p)->bytes[m_table->header().offsets[static_cast<size_t>(f)]], encoded.data(),
                    def.length);
    // Storing a value ends NULL. Without this, value() would go on returning nothing for the
    // field.
    setNullBit((*p)->bytes, f, false);
    return afterEdit();
}

Status Handle::putText(std::string_view name, std::string_view bytes) {
    return put(name, expr::textValue(std::string(bytes)));
}

Status Handle::putNumber(std::string_view name, double n) {
    return put(name, expr::numberValue(n));
}

Status Handle::putLogical(std::string_view name, bool b) {
    return put(name, expr::logicalValue(b));
}

Status Handle::putDate(std::string_view name, std::string_view yyyymmdd) {
    return put(name, expr::dateValue(std::string(yyyymmdd)));
}

Status Handle::putString(std::string_view name, std::string_view textForm) {
    Status error;
    const int f = field(name, &error);
    if (f < 0) return error;
    auto v = parseFieldText(m_table->header().fields[static_cast<size_t>(f)], textForm);
    if (!v) return Status(v.status().code(), m_table->fileName() + ": " + v.status().message());
    return put(name, *v);
}

Status Handle::putNull(std::string_view name) {
    Status error;
    const int f = field(name, &error);
    if (f < 0) return error;
    const DbfHeader& h = m_table->header();
    if (h.nullBits[static_cast<size_t>(f)] < 0)
        return invalid(m_table->fileName() + ": field " + h.fields[static_cast<size_t>(f)].name +
                       " cannot hold NULL");
    auto p = editCurrent();
    if (!p) return p.status();
    const FieldDef& def = h.fields[static_cast<size_t>(f)];
    const std::string blank = blankField(def);
    // The bytes are blanked and a buffered memo text dropped, so no earlier value stays in the
    // buffer behind the null bit.
    std::memcpy(&(*p)->bytes[h.offsets[static_cast<size_t>(f)]], blank.data(), def.length);
    (*p)->memos.erase(f);
    setNullBit((*p)->bytes, f, true);
    return afterEdit();
}

Status Handle::appendBlank() {
    if (m_table->readOnly()) return locked(m_table->fileName() + ": opened read only");
    // Under row buffering this writes the row being left, and a failure stops the append before
    // anything is added.
    GO_TRY(leaveRow());
    Pending p;
    p.bytes = m_table->blankRecord();
    m_appends.push_back(std::move(p));
    m_recno = 0;
    m_append = static_cast<int>(m_appends.size()) - 1;
    m_bof = false;
    if (m_buffering == Buffering::None) return write();
    return Status::ok();
}

Status Handle::writeRows(std::vector<uint32_t> recnos, bool appends) {
    std::vector<RowWrite> writes;
    const DbfHeader& h = m_table->header();
    for (uint32_t r : recnos) {
        // at() needs an entry for each number; the callers pass only keys of m_changes.
        const Pending& p = m_changes.at(r);
        RowWrite w;
        w.recno = r;
        // Only the bytes this handle changed go over the row as it is written now.
        w.bytes = std::string(m_table->record(r));
        // The row was written by someone else since it was copied, so changes go over field by
        // field. If this handle changed field 2 and another wrote field 3, both survive; where
        // both changed the same field, this handle's bytes win. The deletion mark in byte 0
        // belongs to no field and is compared by itself.
        if (w.bytes != p.original) {
            if (p.bytes[0] != p.original[0]) w.bytes[0] = p.bytes[0];
            for (size_t f = 0; f < h.fields.size(); ++f) {
                const size_t at = h.offsets[f];
                const size_t len = h.fields[f].length;
                if (std::memcmp(&p.bytes[at], &p.original[at], len) != 0)
                    std::memcpy(&w.bytes[at], &p.bytes[at], len);
            }
        } else {
            w.bytes = p.bytes;
        }
        for (const auto& [f, t] : p.memos) w.memos.emplace_back(f, t);
        writes.push_back(std::move(w));
    }
    const size_t appendCount = appends ? m_appends.size() : 0;
    if (appends)
        for (const Pending& p : m_appends) {
            RowWrite w;
            w.bytes = p.bytes;
            for (const auto& [f, t] : p.memos) w.memos.emplace_back(f, t);
            writes.push_back(std::move(w));
        }
    if (writes.empty()) return Status::ok();
    auto report = m_table->commit(std::move(writes));
    // Returning before anything is erased keeps the buffers whole, so the write can be tried
    // again.
    if (!report) return report.status();
    for (uint32_t r : recnos) m_changes.erase(r);
    if (appendCount > 0) {
        // Read before m_appends is cleared, while m_append still indexes it. The handle then moves
        // from the append to the record number it was given; when it stands on a table row, the
        // position is left alone.
        const uint32_t at = m_append >= 0 ? report->appended[static_cast<size_t>(m_append)] : 0;
        m_appends.clear();
        if (at) placeAt(at);
    }
    // The rows are saved; an index file left to rewrite is Table::indexFault(), not a failure.
    return Status::ok();
}

Status Handle::write() {
    if (m_append >= 0) {
        // The current append alone.
        Pending p = std::move(m_appends[static_cast<size_t>(m_append)]);
        m_appends.erase(m_appends.begin() + m_append);
        // writeRows() writes the whole of m_appends, so the other appends are set aside while this
        // one goes alone, at index 0.
        std::vector<Pending> others = std::move(m_appends);
        m_appends.clear();
        m_appends.push_back(std::move(p));
        m_append = 0;
        Status s = writeRows({}, true);
        if (!s.isOk() && !m_appends.empty()) {
            // Not written: keep everything buffered as it was.
            for (auto& o : others) m_appends.push_back(std::move(o));
            return s;
        }
        m_appends = std::move(others);
        return s;
    }
    if (eof() || !m_changes.count(m_recno)) return Status::ok();
    return writeRows({m_recno}, false);
}

Status Handle::writeAll() {
    std::vector<uint32_t> recnos;
    // The changed rows, by ascending record number, and then the appends go into a single commit.
    for (const auto& [r, p] : m_changes) recnos.push_back(r);
    return writeRows(std::move(recnos), true);
}

void Handle::revert() {
    if (m_append >= 0) {
        m_appends.erase(m_appends.begin() + m_append);
        m_append = -1;
        // The row under the handle is gone, so a new position is needed. placeAtTop() writes
        // nothing, unlike goTop().
        placeAtTop();
        return;
    }
    if (!eof()) m_changes.erase(m_recno);
}

void Handle::revertRow(uint32_t recno) {
    m_changes.erase(recno);
}

void Handle::revertAll() {
    const bool onAppend = m_append >= 0;
    m_changes.clear();
    m_appends.clear();
    m_append = -1;
    // A handle on a table row keeps its place, since that row still exists.
    if (onAppend) placeAtTop();
}

std::vector<uint32_t> Handle::changedRows() const {
    std::vector<uint32_t> out;
    for (const auto& [r, p] : m_changes) out.push_back(r);
    return out;
}

Status Handle::markDeleted() {
    auto p = editCurrent();
    if (!p) return p.status();
    (*p)->bytes[0] = kDeletedMark;
    return afterEdit();
}

Status Handle::recall() {
    auto p = editCurrent();
    if (!p) return p.status();
    (*p)->bytes[0] = kLiveMark;
    return afterEdit();
}

uint32_t Handle::count() const {
    // Every live row is visible and, in a tag that holds every row once, in the order: the
    // table's count of live rows says it without a walk.
    const TableOrder* order = currentOrder();
    // Buffered changes rule the shortcut out because one may be a deletion mark, which visible()
    // hides but the table does not yet count.
    if (!m_filter && m_changes.empty() && (!order || (!order->hasForExpr() && !order->unique())))
        return m_table->liveCount();
    uint32_t n = 0;
    scan([&](const RecordView&, uint32_t) {
        ++n;
        return true;
    });
    return n;
}

Result<std::vector<uint32_t>> Handle::rowsContaining(std::string_view field,
                                                     std::string_view part) const {
    const int f = m_table->fieldIndex(field);
    if (f < 0) return notFound(m_table->fileName() + ": no field " + std::string(field));
    std::vector<uint32_t> rows = m_table->rowsContaining(f, part);
    // visible() is run again only when a filter or a buffered deletion could hide more rows, so
    // this relies on the table's search leaving deleted rows out.
    if (m_filter || !m_changes.empty())
        std::erase_if(rows, [&](uint32_t r) { return !visible(r); });
    const TableOrder* order = currentOrder();
    if (!order) return rows;
    // Each row found is placed by its entry in the order.
    std::vector<std::pair<size_t, uint32_t>> placed;
    placed.reserve(rows.size());
    for (uint32_t r : rows) {
        const std::optional<std::string> key = order->keyOf(m_table->view(r));
        if (!key) continue;
        const ptrdiff_t at = order->find(*key, r);
        // A row may have a key and still no entry, as in a unique order that kept another row with
        // the same key. Such a row is dropped.
        if (at >= 0) placed.emplace_back(static_cast<size_t>(at), r);
    }
    std::sort(placed.begin(), placed.end());
    if (order->descending()) std::reverse(placed.begin(), placed.end());
    rows.clear();
    for (const auto& [at, r] : placed) rows.push_back(r);
    return rows;
}

void Handle::scan(const std::function<bool(const RecordView&, uint32_t)>& visit) const {
    const TableOrder* order = currentOrder();
    if (!order) {
        // recordCount() is read again at each step, so rows that `visit` appends are walked too.
        for (uint32_t r = 1; r <= m_table->recordCount(); ++r)
            if (visible(r) && !visit(m_table->view(r), r)) return;
        return;
    }
    const auto& e = order->entries();
    if (!order->descending()) {
        for (const auto& entry : e)
            if (visible(entry.recno) && !visit(m_table->view(entry.recno), entry.recno)) return;
    } else {
        for (size_t i = e.size(); i-- > 0;)
            if (visible(e[i].recno) && !visit(m_table->view(e[i].recno), e[i].recno)) return;
    }
}

}  // namespace go::xbase
