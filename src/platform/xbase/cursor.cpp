/*
 * Keeps a result set in memory and lets callers walk it in a chosen order. Rows stay in `m_rows`
 * where they were added; `m_order` lists their indexes in the current order, and `m_pos` is a
 * place in that list, equal to its size at the end. A read by column name finds the column, then
 * goes through `m_order[m_pos]` to the row. Cells given by callers pass `fit` before they are
 * stored, and a new row is then placed in the order and made current. Changing the order rebuilds
 * the list and returns to the row that was current.
 */
#include "platform/xbase/cursor.h"

#include "platform/base/ascii.h"

#include <algorithm>
#include <numeric>

#include "platform/text/big5_text.h"
#include "platform/xbase/field_value.h"

namespace go::xbase {
namespace {

// Orders two cells of one column: NULL first, then by value.
int compareCells(const Cell& a, const Cell& b) {
    // Two NULLs compare equal, which lets a later sort column decide.
    if (!a || !b) return a ? 1 : (b ? -1 : 0);
    if (a->kind == Value::Kind::Number && b->kind == Value::Kind::Number)
        return a->number < b->number ? -1 : (a->number > b->number ? 1 : 0);
    if (a->kind == Value::Kind::Logical && b->kind == Value::Kind::Logical)
        return static_cast<int>(a->logical) - static_cast<int>(b->logical);
    // Dates are compared as text too, which works because YYYYMMDD sorts by time: "20240131" comes
    // before "20240201", and a blank date before both.
    const int c = a->text.compare(b->text);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

Cursor::Cursor(std::string name, std::vector<CursorColumn> columns)
    : m_name(std::move(name)), m_columns(std::move(columns)) {}

// Searches from the first column on, so of two columns with the same name the earlier one is
// found.
int Cursor::columnIndex(std::string_view name) const {
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (equalsIgnoringAsciiCase(m_columns[i].name, name)) return static_cast<int>(i);
    return -1;
}

std::vector<FieldDef> Cursor::fieldDefs() const {
    std::vector<FieldDef> out;
    for (const auto& c : m_columns) {
        FieldDef f;
        f.name = text::upperAscii(c.name);
        f.type = c.type;
        switch (c.type) {
            case 'N':
                // A width of 0 means none was given; the table field still needs one and gets 10.
                f.length = c.width ? c.width : 10;
                f.decimals = c.decimals;
                break;
            case 'L':
                f.length = 1;
                break;
            case 'D':
                f.length = 8;
                break;
            case 'M':
                f.length = 4;
                break;
            default:
                f.length = c.width ? c.width : 10;
        }
        if (c.nullable) f.flags = 0x02;
        out.push_back(std::move(f));
    }
    return out;
}

Result<Cell> Cursor::fit(size_t column, Cell v) const {
    const CursorColumn& c = m_columns[column];
    // The message is made only for a value that does not fit: this runs for every cell.
    auto refused = [&](const char* why) {
        return invalid(m_name + ": column " + c.name + ": " + why);
    };
    // NULL is settled before the switch, whose cases read the value without testing for it.
    if (!v) {
        if (!c.nullable) return refused("cannot hold NULL");
        return Cell();
    }
    using K = Value::Kind;
    switch (c.type) {
        case 'C':
            if (v->kind != K::Text) return refused("takes text");
            // A width of 0 leaves the text at its own length.
            if (c.width && v->text.size() != c.width) v->text = text::padRight(v->text, c.width);
            break;
        case 'M':
            if (v->kind != K::Text) return refused("takes text");
            break;
        case 'N':
            if (v->kind != K::Number) return refused("takes a number");
            break;
        case 'L':
            if (v->kind != K::Logical) return refused("takes true or false");
            break;
        case 'D':
            if (v->kind != K::Date && v->kind != K::Text) return refused("takes a date");
            // Text is accepted for a date but stored as kind Date, so later readers meet one kind
            // in the column. Empty text becomes eight blanks, the blank date.
            v->kind = K::Date;
            if (v->text.empty()) v->text = std::string(8, ' ');
            break;
        default:
            return refused("has an unknown type");
    }
    return Cell(std::move(*v));
}

Status Cursor::appendRow(std::vector<Cell> cells) {
    if (cells.size() != m_columns.size())
        return invalid(m_name + ": a row needs " + std::to_string(m_columns.size()) + " cells");
    // The whole row is fitted before it is stored, so one refused cell leaves the cursor as it
    // was.
    for (size_t i = 0; i < cells.size(); ++i) {
        auto fitted = fit(i, std::move(cells[i]));
        if (!fitted) return fitted.status();
        cells[i] = std::move(*fitted);
    }
    m_rows.push_back(std::move(cells));
    placeNewRow();
    return Status::ok();
}

void Cursor::appendBlank() {
    std::vector<Cell> row;
    for (const auto& c : m_columns) {
        if (c.nullable) {
            row.emplace_back();
            continue;
        }
        FieldDef f;
        f.type = c.type == 'M' ? 'C' : c.type;
        f.length = c.type == 'C' ? c.width : (c.type == 'D' ? 8 : (c.type == 'L' ? 1 : 10));
        // Decoding a blank table field gives the same empty value a blank record would. M has no
        // width of its own, so it is decoded as C and its text then emptied.
        Value v = decodeField(f, blankField(f));
        if (c.type == 'M') v.text.clear();
        row.emplace_back(std::move(v));
    }
    m_rows.push_back(std::move(row));
    placeNewRow();
}

Status Cursor::set(std::string_view column, Cell v) {
    const int c = columnIndex(column);
    if (c < 0) return notFound(m_name + ": no column " + std::string(column));
    if (eof()) return invalid(m_name + ": at the end, there is no current row");
    // Fitted before the old cell is touched, so a refused value leaves it in place.
    auto fitted = fit(static_cast<size_t>(c), std::move(v));
    if (!fitted) return fitted.status();
    m_rows[m_order[m_pos]][static_cast<size_t>(c)] = std::move(*fitted);
    return Status::ok();
}

// The columns and the order stay, so rows added afterwards are still sorted.
void Cursor::clear() {
    m_rows.clear();
    m_order.clear();
    m_pos = 0;
    m_bof = false;
}

void Cursor::placeNewRow() {
    // The row just added goes where the order puts it, after the rows equal to it, and becomes
    // the current row; the order is not sorted again, so building a result set row by row stays
    // linear.
    const size_t row = m_rows.size() - 1;
    // The end is right unless the new row sorts before the last one; rows arriving in order cost
    // one comparison. Otherwise upper_bound finds the place: a new 20 among 10, 20, 20, 30 goes to
    // index 3, after its equals.
    auto at = m_order.end();
    if (m_less && !m_order.empty() && m_less(m_rows[row], m_rows[m_order.back()])) {
        at = std::upper_bound(m_order.begin(), m_order.end(), row,
                              [&](size_t a, size_t b) { return m_less(m_rows[a], m_rows[b]); });
    }
    const auto placed = m_order.insert(at, row);  // may move the vector: measure from it after
    m_pos = static_cast<size_t>(placed - m_order.begin());
    m_bof = false;
}

void Cursor::resetOrder() {
    m_order.resize(m_rows.size());
    // Starting from insertion order makes the stable sort keep equal rows as they were added, and
    // gives plain insertion order when there is no `m_less`.
    std::iota(m_order.begin(), m_order.end(), size_t{0});
    if (m_less)
        std::stable_sort(m_order.begin(), m_order.end(),
                         [&](size_t a, size_t b) { return m_less(m_rows[a], m_rows[b]); });
}

void Cursor::setOrder(RowLess less) {
    // Must be read before the order is rebuilt, since `m_pos` means another row afterwards. At the
    // end there is no row to return to, and `m_pos` stays at the end because the row count is
    // unchanged.
    Result<size_t> row = currentRow();
    m_less = std::move(less);
    resetOrder();
    if (row) (void)gotoRow(*row);  // a new order holds the same rows
}

Status Cursor::orderBy(const std::vector<std::string>& columns, Direction direction) {
    std::vector<size_t> idx;
    for (const auto& name : columns) {
        // Names are resolved before anything changes, so an unknown column leaves the old order
        // standing.
        const int c = columnIndex(name);
        if (c < 0) return notFound(m_name + ": no column " + name);
        idx.push_back(static_cast<size_t>(c));
    }
    const bool descending = direction == Direction::Descending;
    // The function outlives this call, so it holds its own copy of the column indexes. Descending
    // turns the comparison round, which puts NULL last; rows equal in every column still follow
    // insertion order.
    setOrder([idx, descending](const std::vector<Cell>& a, const std::vector<Cell>& b) {
        for (size_t c : idx) {
            const int r = compareCells(a[c], b[c]);
            if (r != 0) return descending ? r > 0 : r < 0;
        }
        return false;
    });
    return Status::ok();
}

void Cursor::clearOrder() {
    setOrder(nullptr);
}

void Cursor::goTop() {
    m_pos = 0;
    m_bof = false;
}

void Cursor::goBottom() {
    // Without the test for no rows, size() - 1 would wrap to a huge number. Position 0 of an empty
    // cursor is already the end.
    m_pos = m_order.empty() ? 0 : m_order.size() - 1;
    m_bof = false;
}

// Going forward stops at the end, one past the last row. Going back beyond the first row stays on
// it and sets bof: from index 2, skip(-2) reaches the first row with bof false, skip(-3) the same
// row with bof true.
void Cursor::skip(int n) {
    m_bof = false;
    if (n >= 0) {
        m_pos = std::min(m_order.size(), m_pos + static_cast<size_t>(n));
        return;
    }
    // Widened before the sign is changed, because the lowest int has no positive counterpart.
    const size_t back = static_cast<size_t>(-static_cast<long long>(n));
    if (back > m_pos) {
        m_pos = 0;
        m_bof = true;
        return;
    }
    m_pos -= back;
}

Result<size_t> Cursor::currentRow() const {
    if (eof()) return invalid(m_name + ": at the end, there is no current row");
    return m_order[m_pos];
}

// Looks through the order for the row, so the cost grows with the row count. The position does not
// move if the row is not found.
Status Cursor::gotoRow(size_t row) {
    for (size_t i = 0; i < m_order.size(); ++i)
        if (m_order[i] == row) {
            m_pos = i;
            m_bof = false;
            return Status::ok();
        }
    return notFound(m_name + ": no row " + std::to_string(row));
}

// Two layers come back: a failed Result for a bad name or position, and an empty Cell inside a
// good Result for NULL.
Result<Cell> Cursor::value(std::string_view column) const {
    const int c = columnIndex(column);
    if (c < 0) return notFound(m_name + ": no column " + std::string(column));
    if (eof()) return invalid(m_name + ": at the end, there is no current row");
    return m_rows[m_order[m_pos]][static_cast<size_t>(c)];
}

Result<std::string> Cursor::text(std::string_view column) const {
    auto v = value(column);
    if (!v) return v.status();
    if (!*v) {
        // The column is known to exist here, as value() has just found it. NULL in a C column
        // reads as blanks of its full width; in other types, dates included, as an empty string.
        const CursorColumn& c = m_columns[static_cast<size_t>(columnIndex(column))];
        return c.type == 'C' ? std::string(c.width, ' ') : std::string();
    }
    if ((*v)->kind == Value::Kind::Number) return numberText((*v)->number);
    if ((*v)->kind == Value::Kind::Logical) return std::string((*v)->logical ? "T" : "F");
    return (*v)->text;
}

Result<double> Cursor::number(std::string_view column) const {
    auto v = value(column);
    if (!v) return v.status();
    // NULL is answered before the kind is checked, so 0 may stand for NULL; isNull tells them
    // apart.
    if (!*v) return 0.0;
    if ((*v)->kind != Value::Kind::Number)
        return invalid(m_name + ": column " + std::string(column) + " is not a number");
    return (*v)->number;
}

Result<bool> Cursor::logical(std::string_view column) const {
    auto v = value(column);
    if (!v) return v.status();
    if (!*v) return false;
    if ((*v)->kind != Value::Kind::Logical)
        return invalid(m_name + ": column " + std::string(column) + " is not logical");
    return (*v)->logical;
}

// False also for an unknown column or at the end, so false alone does not prove there is a value.
bool Cursor::isNull(std::string_view column) const {
    auto v = value(column);
    return v && !*v;
}

}  // namespace go::xbase
