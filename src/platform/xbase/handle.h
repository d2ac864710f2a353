#pragma once
// A handle on a shared Table: alias, current order (tag or record order), filter, position and
// row buffer. Reads go to the Table each time, so rows written through another handle are seen at
// the next read. Deleted rows (and rows the filter refuses) are skipped by every move, seek, count
// and scan; the current row stays current after it is deleted until the handle moves.
//
// Buffering:
//   None  - every put and append is written at once.
//   Row   - changes to the current row stay in the buffer until write(); revert() throws them
//           away (an appended row that is reverted never reaches the file). Moving to another row
//           writes the buffered row first, as the usual engines do.
//   Table - changes to many rows stay buffered; moving keeps them. writeAll() writes them
//           together, revertRow(recno) or revert() throws one row's changes away, revertAll()
//           all of them.
// Values read through the current row are the buffered ones; moves, seeks, count and scan look at
// written values only (a buffered append is not in any order until written). A write stores only
// the fields this handle changed, over the row as it is written now.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/xbase/key_expr.h"
#include "platform/xbase/table.h"

namespace go::xbase {

enum class Buffering { None, Row, Table };

// A filter over the written values of a row; the row's deletion mark is already checked.
using RowFilter = std::function<bool(const RowView&)>;

class Handle {
public:
    Handle(std::shared_ptr<Table> table, std::string alias);
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    const std::string& alias() const { return m_alias; }
    Table& table() const { return *m_table; }
    const std::shared_ptr<Table>& tablePtr() const { return m_table; }

    // Buffer mode. Invalid while changes are buffered.
    Status setBuffering(Buffering mode);
    Buffering buffering() const { return m_buffering; }

    // Current order: a tag name or an in-memory order's (ASCII case ignored), or "" for record
    // order. NotFound for an unknown tag. The position stays on the current row.
    Status setOrder(std::string_view tag);
    // The current tag's name, "" in record order.
    std::string order() const;
    void setFilter(RowFilter filter) { m_filter = std::move(filter); }
    void clearFilter() { m_filter = nullptr; }

    // Moves. They fail only when a buffered row (row buffering) cannot be written first; the
    // handle then stays where it was.
    Status goTop();
    Status goBottom();
    // Moves n visible rows in the current order (negative: backwards). Past the last row the
    // handle is at the end (eof()); before the first it stays on the first with bof() set.
    Status skip(int n = 1);
    // Makes row `recno` current. NotFound when there is no such row or it is deleted.
    Status gotoRecno(uint32_t recno);

    bool eof() const { return m_recno == 0 && m_append < 0; }
    bool bof() const { return m_bof; }
    // The current row's record number; recordCount() + 1 at the end; for a buffered append the
    // number it will get if written now.
    uint32_t recno() const;
    bool onAppendedRow() const { return m_append >= 0; }

    // Seeks in the current tag (Invalid in record order). `seek` matches the whole key (a text
    // shorter than the key is padded with blanks), `seekPrefix` the first keys bytes, `seekValue`
    // a number or date encoded as the tag's keys are. Found: the first matching visible row is
    // current and the result is true; not found: the handle is at the end and the result false.
    // On a tag over a nullable field the key is given without its indicator byte (the seek puts
    // 0x80 before it), and seekValue of a null seeks the null key.
    Result<bool> seek(std::string_view key);
    Result<bool> seekPrefix(std::string_view prefix);
    Result<bool> seekValue(const Value& value);
    // The visible rows whose whole key in order `tag` (a tag or an in-memory order,
    // Table::keepOrder) is `key`, padded as seek() pads it, in the walking order of that order;
    // the handle does not move. NotFound for an unknown order; no rows for a key longer than the
    // order's keys.
    Result<std::vector<uint32_t>> rowsWithKey(std::string_view tag, std::string_view key) const;

    // Field values of the current row as buffered. NotFound for an unknown field, Invalid at the
    // end of the table or for a value of the wrong kind.
    //   text:    C fields as stored (Big5, blanks kept), memo fields their text, other types the
    //            stored bytes
    //   number:  N F I B Y;  logical: L;  date: D as YYYYMMDD (8 blanks: no date)
    Result<std::string> text(std::string_view field) const;
    Result<double> number(std::string_view field) const;
    Result<bool> logical(std::string_view field) const;
    Result<std::string> date(std::string_view field) const;
    // The typed value (memo fields as Text); nullopt for a NULL value.
    Result<std::optional<Value>> value(std::string_view field) const;
    bool isNull(std::string_view field) const;
    bool deleted() const;

    // Puts into the buffer of the current row (or writes at once without buffering). Text for a
    // C field is cut on a whole Big5 character to the width; a number that does not fit is
    // Invalid. putString takes the text form a screen holds (digits for numbers, YYYYMMDD, T/F).
    Status put(std::string_view field, const Value& value);
    Status putText(std::string_view field, std::string_view bytes);
    Status putNumber(std::string_view field, double value);
    Status putLogical(std::string_view field, bool value);
    Status putDate(std::string_view field, std::string_view yyyymmdd);
    Status putString(std::string_view field, std::string_view text);
    Status putNull(std::string_view field);

    // Appends a blank row and makes it current (buffered, or written at once without buffering).
    Status appendBlank();
    // Writes the current row's buffered changes (row or table buffering).
    Status write();
    // Throws away the current row's buffered changes; an appended row is dropped and the handle
    // moves to the top.
    void revert();
    // Table buffering: writes every buffered row together.
    Status writeAll();
    // Throws away the buffered changes of row `recno`.
    void revertRow(uint32_t recno);
    void revertAll();
    bool hasChanges() const { return !m_changes.empty() || !m_appends.empty(); }
    // Record numbers of the buffered changed rows (appends not included).
    std::vector<uint32_t> changedRows() const;

    // Sets or clears the deletion mark of the current row (buffered like a put).
    Status markDeleted();
    Status recall();

    // Visible rows in the current order (written values, filter applied).
    uint32_t count() const;
    // The visible rows, in the current order, whose written value of field `field` holds `part`
    // at a whole-character position (Table::rowsContaining, then the filter; in a tag's order
    // the rows found are put in that order, which leaves out rows the tag does not hold);
    // NotFound for an unknown field.
    Result<std::vector<uint32_t>> rowsContaining(std::string_view field,
                                                 std::string_view part) const;
    // Calls `visit` for each visible row in the current order until it returns false.
    void scan(const std::function<bool(const RecordView& row, uint32_t recno)>& visit) const;

private:
    struct Pending {
        std::string original;  // the row as it was when buffering started ("" for an append)
        std::string bytes;
        std::map<int, std::string> memos;
    };

    int field(std::string_view name, Status* error) const;
    std::string_view currentBytes() const;
    Pending* pendingForCurrent();
    const Pending* pendingForCurrentConst() const;
    Result<Pending*> editCurrent();
    Status afterEdit();
    Status writeRows(std::vector<uint32_t> recnos, bool appends);
    Status leaveRow();
    bool visible(uint32_t recno) const;
    const TableOrder* currentOrder() const;
    // The rows in walking order: record order, or the tag's entries (reversed when descending).
    size_t seqSize() const;
    uint32_t seqAt(size_t i) const;
    // Position of the current row in the current order (lower bound when it has left the order).
    size_t orderPosition() const;
    void placeAt(uint32_t recno);
    void placeAtEnd();
    // The first visible row, without leaving the current one (nothing is written).
    void placeAtTop();
    void setNullBit(std::string& bytes, int field, bool null) const;
    bool nullBit(std::string_view bytes, int field) const;
    Result<bool> seekRange(size_t lo, size_t hi);

    std::shared_ptr<Table> m_table;
    std::string m_alias;
    Buffering m_buffering = Buffering::None;
    int m_order = -1;
    RowFilter m_filter;
    uint32_t m_recno = 0;  // 0: at the end (or on a buffered append)
    int m_append = -1;     // index into m_appends when on a buffered append
    bool m_bof = false;
    std::map<uint32_t, Pending> m_changes;
    std::vector<Pending> m_appends;
};

}  // namespace go::xbase
