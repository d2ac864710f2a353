/*
 * Combines, thins and converts member collections as in-memory cursors, and runs the user's four
 * options on them. The set functions leave their arguments unchanged and return a new cursor,
 * matching cells by column name where the layouts may differ. An option asks for confirmation,
 * loads the table and computes the new cursor; saving and weeding out then store it before writing
 * the exports from that same cursor. The first refusal or failure ends an option, and failures
 * have been reported to the user by then.
 */
#include "members/member_collection.h"

#include <algorithm>
#include <map>
#include <set>

#include "members/member_exports.h"
#include "platform/expr/value.h"

namespace go::members {
namespace {

// A whole row as one comparable key; a NULL cell differs from every value.
std::string rowKey(const xbase::Cursor& c, size_t row) {
    // The \x01 before every cell keeps neighbours apart: "ab","c" and "a","bc" give different
    // keys. After it comes N for NULL, or a character made from the kind for a value, so NULL and
    // empty text differ too.
    std::string key;
    for (size_t i = 0; i < c.columns().size(); ++i) {
        const xbase::Cell& cell = c.cell(row, i);
        if (!cell) {
            key += "\x01N";
            continue;
        }
        key += '\x01';
        key += static_cast<char>('0' + static_cast<int>(cell->kind));
        key += cell->text;
        key += std::to_string(cell->number);
        key += cell->logical ? 'T' : 'F';
    }
    return key;
}

// A cursor without the column and a NULL cell both give empty text. Such rows sort first and count
// as one and the same member when collections are compared.
std::string indxOf(const xbase::Cursor& c, size_t row) {
    const int i = c.columnIndex("indx");
    if (i < 0) return {};
    const xbase::Cell& cell = c.cell(row, static_cast<size_t>(i));
    return cell ? cell->text : std::string();
}

// The cells of `row` of `from` for the columns of `to`, by name; empty where `from` lacks one.
std::vector<xbase::Cell> cellsFor(const xbase::Cursor& to, const xbase::Cursor& from, size_t row) {
    std::vector<xbase::Cell> cells;
    for (const xbase::CursorColumn& c : to.columns()) {
        const int i = from.columnIndex(c.name);
        xbase::Cell cell = i < 0 ? xbase::Cell() : from.cell(row, static_cast<size_t>(i));
        // NULL may stay only in a nullable column. For the others a scratch cursor with just this
        // column supplies the blank value that fits its type.
        if (!cell && !c.nullable) {
            xbase::Cursor blank("", {c});
            blank.appendBlank();
            cell = blank.cell(0, 0);
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

// Rows of `c` in the order of `order` (insertion indexes) as a new cursor of the same columns.
Result<xbase::Cursor> reordered(const xbase::Cursor& c, const std::vector<size_t>& order) {
    xbase::Cursor out(c.name(), c.columns());
    for (size_t r : order) {
        std::vector<xbase::Cell> cells;
        for (size_t i = 0; i < c.columns().size(); ++i) cells.push_back(c.cell(r, i));
        GO_TRY(out.appendRow(std::move(cells)));
    }
    // Appending moves the cursor's position, so the result is handed over standing on its first
    // row.
    out.goTop();
    return out;
}

}  // namespace

Result<xbase::Cursor> firstCollection(const xbase::Cursor& set) {
    // Later merges keep these columns, so the choice made here lasts: a set without a year can
    // then be added with NULL instead of a blank year.
    std::vector<xbase::CursorColumn> columns = set.columns();
    for (xbase::CursorColumn& c : columns)
        if (c.name == "year") c.nullable = true;
    xbase::Cursor out("muntmp", columns);
    for (size_t r = 0; r < set.rowCount(); ++r) GO_TRY(out.appendRow(cellsFor(out, set, r)));
    out.goTop();
    return out;
}

// Both inputs are first brought to the collection's columns, which makes their rows comparable;
// columns found only in `set` are dropped.
Result<xbase::Cursor> mergedCollection(const xbase::Cursor& collection, const xbase::Cursor& set) {
    xbase::Cursor all("muntmp", collection.columns());
    for (size_t r = 0; r < collection.rowCount(); ++r)
        GO_TRY(all.appendRow(cellsFor(all, collection, r)));
    for (size_t r = 0; r < set.rowCount(); ++r) GO_TRY(all.appendRow(cellsFor(all, set, r)));
    std::set<std::string> seen;
    std::vector<size_t> order;
    // insert() reports true only for a key not met before, so the first of several equal rows
    // stays. With indx 002, 001 in the collection and an equal 001 plus 003 in the set, rows 0, 1
    // and 3 remain and are sorted to 001, 002, 003. Rows of one member that differ in any column,
    // such as year, are both kept.
    for (size_t r = 0; r < all.rowCount(); ++r)
        if (seen.insert(rowKey(all, r)).second) order.push_back(r);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return indxOf(all, a) < indxOf(all, b); });
    return reordered(all, order);
}

// Only indx decides: one row of a member in `set` removes all of that member's rows, whatever
// their year.
Result<xbase::Cursor> collectionWithout(const xbase::Cursor& collection, const xbase::Cursor& set) {
    std::set<std::string> shown;
    for (size_t r = 0; r < set.rowCount(); ++r) shown.insert(indxOf(set, r));
    std::vector<size_t> order;
    for (size_t r = 0; r < collection.rowCount(); ++r)
        if (!shown.count(indxOf(collection, r))) order.push_back(r);
    return reordered(collection, order);
}

Result<xbase::Cursor> collectionResultSet(const xbase::Cursor& collection,
                                          const std::vector<MemberRow>& members) {
    // Three passes over the same list put year and rec last, wherever memberResultColumns() has
    // them.
    std::vector<xbase::CursorColumn> columns;
    for (const xbase::CursorColumn& c : memberResultColumns())
        if (c.name != "rec" && c.name != "year") columns.push_back(c);
    for (const xbase::CursorColumn& c : memberResultColumns())
        if (c.name == "year") columns.push_back(c);
    for (const xbase::CursorColumn& c : memberResultColumns())
        if (c.name == "rec") columns.push_back(c);

    // Two lookups over the current members: which indx a record holds now, and where an indx is
    // found. emplace() keeps the first record when an indx occurs twice.
    std::map<uint32_t, std::string> indxAt;
    std::map<std::string, uint32_t> recnoOf;
    for (const MemberRow& m : members) {
        auto it = m.values.find("indx");
        const std::string indx = it == m.values.end() ? std::string() : it->second;
        indxAt[m.recno] = indx;
        recnoOf.emplace(indx, m.recno);
    }

    // Sorts row numbers instead of rows; rows with equal indx keep their order in the collection.
    std::vector<size_t> order(collection.rowCount());
    for (size_t r = 0; r < order.size(); ++r) order[r] = r;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return indxOf(collection, a) < indxOf(collection, b);
    });
    xbase::Cursor set("temptst", columns);
    const int recColumn = set.columnIndex("rec");
    for (size_t r : order) {
        std::vector<xbase::Cell> cells = cellsFor(set, collection, r);
        xbase::Cell& rec = cells[static_cast<size_t>(recColumn)];
        // The stored number is trusted only while that record still holds the same indx. If a row
        // for 0005 stores 12 but record 12 now holds 0007, rec becomes the record where 0005 is
        // found, or 0 if there is none. A NULL rec is looked up as 0.
        const uint32_t stored = rec ? static_cast<uint32_t>(rec->number) : 0;
        const std::string indx = indxOf(collection, r);
        auto at = indxAt.find(stored);
        if (at == indxAt.end() || at->second != indx) {
            auto found = recnoOf.find(indx);
            rec = expr::numberValue(found == recnoOf.end() ? 0 : found->second);
        }
        GO_TRY(set.appendRow(std::move(cells)));
    }
    set.goTop();
    return set;
}

void CollectionActions::notFound() {
    m_dialogs.inform("＊　查無資料 !!!　＊", "找不到記錄", ui::Icon::None);
}

// Reports a failure to the user on the spot, so callers only have to return.
bool CollectionActions::ok(const Status& s) {
    if (s) return true;
    m_dialogs.inform(s.message(), ui::kProgramTitle, ui::Icon::Stop);
    return false;
}

bool CollectionActions::exportAll(const xbase::Cursor& collection) {
    return ok(m_tables.writeExports(collectionText(collection, m_categories),
                                    collectionCsv(collection, m_categories)));
}

// Unlike the other options this one loads before it asks, so the question is not put for an absent
// or empty collection. nullopt covers refusal, failure and no rows alike; the last two have
// already been reported.
std::optional<xbase::Cursor> CollectionActions::browse(const std::vector<MemberRow>& members) {
    Result<std::optional<xbase::Cursor>> loaded = m_tables.load();
    if (!ok(loaded.status())) return std::nullopt;
    if (!*loaded || (*loaded)->rowCount() == 0) {
        notFound();
        return std::nullopt;
    }
    if (!m_dialogs.askYesNo("＊　確定瀏覽暫存檔資料?　＊", "瀏覽暫存檔資料", ui::Icon::Question,
                            ui::Answer::No))
        return std::nullopt;
    Result<xbase::Cursor> set = collectionResultSet(**loaded, members);
    if (!ok(set.status())) return std::nullopt;
    return std::move(*set);
}

bool CollectionActions::save(const xbase::Cursor& set) {
    const char* kCaption = "儲存 ( 附加 ) 記錄";
    if (!m_dialogs.askYesNo("＊　確定儲存暫存檔資料?　＊", kCaption, ui::Icon::Question,
                            ui::Answer::No))
        return false;
    Result<std::optional<xbase::Cursor>> loaded = m_tables.load();
    if (!ok(loaded.status())) return false;
    // Only an absent table starts a new collection with the set's columns. A table without rows is
    // merged into and keeps its own columns.
    Result<xbase::Cursor> collection =
        *loaded ? mergedCollection(**loaded, set) : firstCollection(set);
    if (!ok(collection.status())) return false;
    // The exports are written only after the table is stored. When they fail, save() returns false
    // although the table already holds the new rows.
    if (!ok(m_tables.store(*collection)) || !exportAll(*collection)) return false;
    m_dialogs.inform("＊　資料儲存完成 !!!　＊", kCaption, ui::Icon::None);
    return true;
}

bool CollectionActions::discard() {
    if (!m_dialogs.askYesNo("＊　確定刪除全部暫存檔資料?　＊", "刪除記錄", ui::Icon::Question,
                            ui::Answer::No))
        return false;
    // The rows are not used; loading tells whether there is a table to delete, and a table that
    // cannot be read is not dropped.
    Result<std::optional<xbase::Cursor>> loaded = m_tables.load();
    if (!ok(loaded.status())) return false;
    if (!*loaded) {
        notFound();
        return false;
    }
    if (!ok(m_tables.drop())) return false;
    m_dialogs.inform("＊　資料刪除完成 !!!　＊", "刪除記錄", ui::Icon::None);
    return true;
}

bool CollectionActions::weedOut(const xbase::Cursor& set) {
    if (!m_dialogs.askYesNo("＊　確定剔除部分暫存檔資料?　＊", "剔除記錄", ui::Icon::Question,
                            ui::Answer::No))
        return false;
    Result<std::optional<xbase::Cursor>> loaded = m_tables.load();
    if (!ok(loaded.status())) return false;
    if (!*loaded) {
        notFound();
        return false;
    }
    // If every member is removed, a table without rows is stored, not deleted: browse() then
    // reports no data, while save() still merges into it.
    Result<xbase::Cursor> collection = collectionWithout(**loaded, set);
    if (!ok(collection.status())) return false;
    if (!ok(m_tables.store(*collection)) || !exportAll(*collection)) return false;
    m_dialogs.inform("＊　資料剔除完成 !!!　＊", "剔除記錄", ui::Icon::None);
    return true;
}

}  // namespace go::members
