/*
 * Backs the catalogue screen with two xBase tables, citem for the kinds and citem1 for the
 * associations. open() brings both into the workspace and only then builds the object; the
 * destructor closes them again. Filtering acts on the association handle that the edit cycle also
 * uses, while the list of codes is read from the table beneath it.
 */
#include "utilities/engine_catalogue.h"

#include "data/association_tables.h"
#include "data/catalogue_reader.h"

namespace go::utilities {

Result<std::unique_ptr<EngineCatalogue>> EngineCatalogue::open(xbase::Workspace& ws,
                                                               const std::string& dir) {
    auto kinds = ws.use(dir, "citem", "citem");
    if (!kinds) return kinds.status();
    // The order is set only when the table has that tag; otherwise the table is used without it.
    if ((*kinds)->table().orderIndex("citem") >= 0) GO_TRY((*kinds)->setOrder("citem"));
    auto cat = ws.use(dir, "citem1", "citem1");
    if (!cat) {
        // Without citem1 the catalogue is of no use, so the kinds table opened above is not left
        // behind.
        ws.close("citem");
        return cat.status();
    }
    if ((*cat)->table().orderIndex("citem1") >= 0) GO_TRY((*cat)->setOrder("citem1"));
    GO_TRY((*cat)->setBuffering(xbase::Buffering::Table));
    return std::unique_ptr<EngineCatalogue>(new EngineCatalogue(ws, dir, **kinds, **cat));
}

EngineCatalogue::EngineCatalogue(xbase::Workspace& ws, std::string dir, xbase::Handle& kinds,
                                 xbase::Handle& catalogue)
    : m_ws(ws),
      m_dir(std::move(dir)),
      m_kinds(kinds),
      m_catalogue(catalogue),
      m_table(std::make_unique<forms::EngineMainTable>(catalogue)) {}

EngineCatalogue::~EngineCatalogue() {
    // The edit table works on the citem1 handle, so it goes before that table is closed.
    m_table.reset();
    m_ws.close("citem1");
    m_ws.close("citem");
}

std::vector<data::KindRow> EngineCatalogue::kinds() {
    return data::readKinds(m_kinds);
}

Status EngineCatalogue::filterKind(const std::string& itemNo) {
    // The filter keeps its own copy of the kind, as it is still used after this call returns. A
    // table without the item_no field shows no rows.
    m_catalogue.setFilter([itemNo](const xbase::RowView& row) {
        const int i = row.fieldIndex("item_no");
        return i >= 0 && row.raw(i) == itemNo;
    });
    // The current row may belong to the former kind, so the handle moves to the first row that
    // passes.
    return m_catalogue.goTop();
}

std::vector<std::string> EngineCatalogue::allCodes() {
    // Written rows of every kind: the table itself, not the filtered handle.
    std::vector<std::string> codes;
    const xbase::Table& t = m_catalogue.table();
    const int f = t.fieldIndex("dbfname");
    if (f < 0) return codes;
    // Record numbers start at 1 and run up to the count. Deleted rows are passed over, so their
    // codes do not count as used here.
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        if (t.deleted(r)) continue;
        codes.emplace_back(t.view(r).raw(f));
    }
    return codes;
}

bool EngineCatalogue::tablesInTheWay(const std::string& code, const std::string& kind) {
    // The helper names a file that is in the way; an empty result means the code can be used.
    return !data::associationFileInTheWay(m_ws.engine(), m_dir, code, kind).empty();
}

Status EngineCatalogue::createTables(const std::string& code, const std::string& kind) {
    return data::createAssociationTables(m_ws.engine(), m_dir, code, kind);
}

}  // namespace go::utilities
