/*
 * Turns stored rows of citem and citem1 into plain structs and hands both lists to buildTst1 for
 * joining. loadTst1 gathers the kinds first, then the catalogue, and an error in either read is
 * returned instead of a partial list.
 */
#include "data/catalogue_reader.h"

#include <cstdlib>

namespace go::data {
namespace {

std::string fieldText(const xbase::RecordView& row, std::string_view name) {
    const int i = row.fieldIndex(name);
    // A table without this column gives an empty text, not an error. The bytes are taken raw, with
    // no trimming here.
    return i < 0 ? std::string() : std::string(row.raw(i));
}

long fieldNumber(const xbase::RecordView& row, std::string_view name) {
    const std::string t = fieldText(row, name);
    // atol skips leading blanks and gives 0 for blank text, so an absent or empty amount counts as
    // 0.
    return std::atol(t.c_str());
}

KindRow kindOf(const xbase::RecordView& row) {
    return {fieldText(row, "item_no"), fieldText(row, "item_name")};
}

}  // namespace

std::vector<KindRow> readKinds(const xbase::Handle& h) {
    std::vector<KindRow> out;
    h.scan([&](const xbase::RecordView& row, uint32_t) {
        out.push_back(kindOf(row));
        return true;
    });
    return out;
}

Result<std::vector<Tst1Row>> loadTst1(xbase::Workspace& ws, const std::string& dir,
                                      const std::optional<std::string>& onlyKind) {
    // The kinds in the order of their tag when the table has it, the catalogue as stored.
    std::vector<KindRow> kinds;
    auto kindRow = [&](const xbase::RecordView& row, uint32_t) {
        kinds.push_back(kindOf(row));
        return true;
    };
    Status s = xbase::scanOnce(ws, dir, "citem", "citem", kindRow);
    // NotFound can mean a missing table or a missing tag. Only when the table is there is the read
    // tried again without the tag.
    if (s.code() == StatusCode::NotFound && ws.engine().tableExists(dir, "citem"))
        s = xbase::scanOnce(ws, dir, "citem", "", kindRow);  // no tag citem: stored order
    if (!s) return s;
    std::vector<CatalogueRow> rows;
    GO_TRY(xbase::scanOnce(ws, dir, "citem1", "", [&](const xbase::RecordView& row, uint32_t) {
        CatalogueRow c;
        c.itemNo = fieldText(row, "item_no");
        c.itemName = fieldText(row, "item_name");
        c.dbfname = fieldText(row, "dbfname");
        for (int i = 0; i < 4; ++i) c.money[i] = fieldNumber(row, "money" + std::to_string(i + 1));
        for (int i = 0; i < 6; ++i) c.detail[i] = fieldText(row, "detail" + std::to_string(i + 2));
        rows.push_back(std::move(c));
        return true;
    }));
    return buildTst1(kinds, rows, onlyKind);
}

}  // namespace go::data
