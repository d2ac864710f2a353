/*
 * Gives the catalogue screen its rows from two open handles, and reads the same tables once for
 * tst1. EngineCatalogue::open prepares the order and the buffering before it builds the object,
 * whose references to the handles last until the destructor closes them. filterKind narrows what
 * the citem1 handle shows, while allCodes reads its table directly and is not affected. loadTst1
 * needs no EngineCatalogue: it collects rows through scanOnce and hands them to buildTst1.
 */
#include "screens/engine_catalogue.h"

#include "data/association_tables.h"

namespace go::screens {
namespace {

std::string fieldText(const xbase::RecordView& row, std::string_view name) {
    const int i = row.fieldIndex(name);
    // A field the table lacks reads as empty text; otherwise the raw bytes are returned with no
    // trimming here.
    return i < 0 ? std::string() : std::string(row.raw(i));
}

long fieldNumber(const xbase::RecordView& row, std::string_view name) {
    const std::string t = fieldText(row, name);
    // atol gives 0 for a missing or blank field and stops at the first character that is not part
    // of a whole number, so 120.50 reads as 120.
    return std::atol(t.c_str());
}

std::vector<KindRow> readKinds(const xbase::Handle& h) {
    std::vector<KindRow> out;
    h.scan([&](const xbase::RecordView& row, uint32_t) {
        out.push_back({fieldText(row, "item_no"), fieldText(row, "item_name")});
        return true;
    });
    return out;
}

}  // namespace

Result<std::unique_ptr<EngineCatalogue>> EngineCatalogue::open(xbase::Workspace& ws,
                                                               const std::string& dir) {
    auto kinds = ws.use(dir, "citem", "citem");
    if (!kinds) return kinds.status();
    if ((*kinds)->table().orderIndex("citem") >= 0) GO_TRY((*kinds)->setOrder("citem"));
    auto cat = ws.use(dir, "citem1", "citem1");
    if (!cat) {
        // Lets go of the alias, which would otherwise be taken when open is tried again.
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
      m_table(std::make_unique<EngineMainTable>(catalogue)) {}

EngineCatalogue::~EngineCatalogue() {
    // m_table was built on the citem1 handle, so it goes before that handle is destroyed.
    m_table.reset();
    m_ws.close("citem1");
    m_ws.close("citem");
}

std::vector<KindRow> EngineCatalogue::kinds() {
    return readKinds(m_kinds);
}

void EngineCatalogue::filterKind(const std::string& itemNo) {
    // itemNo is captured by value because the filter is kept after this call returns. The match is
    // on the raw field bytes, so itemNo must have the field's full width.
    m_catalogue.setFilter([itemNo](const xbase::RowView& row) {
        const int i = row.fieldIndex("item_no");
        return i >= 0 && row.raw(i) == itemNo;
    });
    m_catalogue.goTop();
}

std::vector<std::string> EngineCatalogue::allCodes() {
    // Written rows of every kind: the table itself, not the filtered handle.
    std::vector<std::string> codes;
    const xbase::Table& t = m_catalogue.table();
    const int f = t.fieldIndex("dbfname");
    if (f < 0) return codes;
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        if (t.deleted(r)) continue;
        codes.emplace_back(t.view(r).raw(f));
    }
    return codes;
}

Status EngineCatalogue::createTables(const std::string& code, const std::string& kind) {
    return data::createAssociationTables(m_ws.engine(), m_dir, code, kind);
}

Result<std::vector<Tst1Row>> loadTst1(xbase::Workspace& ws, const std::string& dir,
                                      const std::optional<std::string>& onlyKind) {
    // The kinds in the order of their tag when the table has it, the catalogue as stored.
    std::vector<KindRow> kinds;
    auto kindRow = [&](const xbase::RecordView& row, uint32_t) {
        kinds.push_back({fieldText(row, "item_no"), fieldText(row, "item_name")});
        return true;
    };
    Status s = xbase::scanOnce(ws, dir, "citem", "citem", kindRow);
    // NotFound can mean a missing table or a missing tag, and tableExists tells them apart. With
    // the tag missing the first scan visited no row, so kinds is still empty and the second scan
    // adds no duplicates.
    if (s.code() == StatusCode::NotFound && ws.engine().tableExists(dir, "citem"))
        s = xbase::scanOnce(ws, dir, "citem", "", kindRow);  // no tag citem: stored order
    if (!s) return s;
    std::vector<CatalogueRow> rows;
    GO_TRY(xbase::scanOnce(ws, dir, "citem1", "", [&](const xbase::RecordView& row, uint32_t) {
        CatalogueRow c;
        c.itemNo = fieldText(row, "item_no");
        c.itemName = fieldText(row, "item_name");
        c.dbfname = fieldText(row, "dbfname");
        // Field numbers are offset from the arrays: money[0] to money[3] come from money1 to
        // money4, and detail[0] to detail[5] from detail2 to detail7.
        for (int i = 0; i < 4; ++i) c.money[i] = fieldNumber(row, "money" + std::to_string(i + 1));
        for (int i = 0; i < 6; ++i) c.detail[i] = fieldText(row, "detail" + std::to_string(i + 2));
        rows.push_back(std::move(c));
        return true;
    }));
    return buildTst1(kinds, rows, onlyKind);
}

}  // namespace go::screens
