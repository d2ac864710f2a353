/*
 * Joins the catalogue rows to their kinds by code and takes the first joined row as the current
 * association, so row order matters from start to finish.
 */
#include "data/association_selector.h"

#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"

namespace go::data {

std::vector<Tst1Row> buildTst1(const std::vector<KindRow>& kinds,
                               const std::vector<CatalogueRow>& catalogue,
                               const std::optional<std::string>& onlyKind) {
    std::vector<Tst1Row> out;
    // The catalogue is the outer loop so that its order carries over to the result. A row whose
    // kind is not found yields nothing, and a kind listed twice yields two rows.
    for (const auto& c : catalogue) {
        if (onlyKind && c.itemNo != *onlyKind) continue;
        for (const auto& k : kinds) {
            if (k.itemNo != c.itemNo) continue;
            Tst1Row r;
            r.display = text::trim(k.itemName) + "-->" + c.itemName;
            r.kindName = k.itemName;
            r.orvel = c.itemName;
            r.no = k.itemNo;
            r.db = c.dbfname;
            for (int i = 0; i < 4; ++i) r.money[i] = c.money[i];
            for (int i = 0; i < 6; ++i) r.detail[i] = c.detail[i];
            out.push_back(std::move(r));
        }
    }
    return out;
}

std::optional<Tst1Row> currentAssociation(const std::vector<Tst1Row>& tst1) {
    if (tst1.empty()) return std::nullopt;
    return tst1.front();
}

bool isChineseMedicineAssociation(const std::string& associationNameBig5) {
    // Encoded once, on the first call.
    static const std::string kPrefix = text::encodeFromUtf8("中醫師公會");
    return text::startsWith(associationNameBig5, kPrefix);
}

}  // namespace go::data
