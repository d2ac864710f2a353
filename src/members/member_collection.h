#pragma once
// The member collection muntmp ("資料暫存檔"): members gathered from several result sets, loaded
// back into a browse, thinned out, and exported to muntmp.txt and muntmp.csv after every change.
// The pure set operations come first; CollectionActions runs the four options with their
// questions and messages over a CollectionTables (the engine's in collection_tables.h).

#include <optional>
#include <string>
#include <vector>

#include "members/business_categories.h"
#include "members/member_result_set.h"
#include "platform/ui/dialogs.h"
#include "platform/xbase/cursor.h"

namespace go::members {

// A new collection: a copy of `set` in its order, with `year` accepting null.
Result<xbase::Cursor> firstCollection(const xbase::Cursor& set);
// `set` appended to `collection` by column name, rows equal in every column made one, ordered by
// indx (stable). The collection's columns stay.
Result<xbase::Cursor> mergedCollection(const xbase::Cursor& collection, const xbase::Cursor& set);
// The rows of `collection` whose indx is not among those of `set`, in their order.
Result<xbase::Cursor> collectionWithout(const xbase::Cursor& collection, const xbase::Cursor& set);

// The collection as a member result set, in indx order: the member columns, `year`, then `rec`.
// A stored record number that no longer holds that member (the table was packed) is replaced by
// the record number of the member with that indx among `members`, or 0 when there is none.
Result<xbase::Cursor> collectionResultSet(const xbase::Cursor& collection,
                                          const std::vector<MemberRow>& members);

// Where the collection lives.
class CollectionTables {
public:
    virtual ~CollectionTables() = default;
    // The collection table's rows in record order; nullopt when there is no collection table.
    virtual Result<std::optional<xbase::Cursor>> load() = 0;
    // Replaces the collection table by `collection`.
    virtual Status store(const xbase::Cursor& collection) = 0;
    // Deletes the collection table's files.
    virtual Status drop() = 0;
    // Replaces muntmp.txt and muntmp.csv.
    virtual Status writeExports(const std::string& text, const std::string& csv) = 0;
};

class CollectionActions {
public:
    CollectionActions(CollectionTables& tables, ui::Dialogs& dialogs,
                      std::vector<Category> categories)
        : m_tables(tables), m_dialogs(dialogs), m_categories(std::move(categories)) {}

    // 瀏覽: the collection as a result set when the user confirms; nullopt otherwise.
    std::optional<xbase::Cursor> browse(const std::vector<MemberRow>& members);
    // 儲存: adds `set` after the question; true when the collection was written.
    bool save(const xbase::Cursor& set);
    // 刪除: deletes the collection after the question.
    bool discard();
    // 剔除: removes the members of `set` after the question.
    bool weedOut(const xbase::Cursor& set);

private:
    bool exportAll(const xbase::Cursor& collection);
    bool ok(const Status& s);
    void notFound();

    CollectionTables& m_tables;
    ui::Dialogs& m_dialogs;
    std::vector<Category> m_categories;
};

}  // namespace go::members
