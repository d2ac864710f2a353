/*
 * Picks the captions, sender texts and visibility of seven options from the association's kind and
 * name, and maps a category digit back to one of them.
 */
#include "correspondence/sender_categories.h"

#include "data/association_selector.h"

namespace go::correspondence {

CategoryGroup categoryGroupFor(const std::string& kind, const std::string& associationNameBig5) {
    CategoryGroup g;
    g.shown = !data::hidesSenderCategories(kind);
    const bool insurance = data::isInsuranceKind(kind);
    const std::string sixth =
        data::isChineseMedicineAssociation(associationNameBig5) ? "中保會" : "省公會";
    g.options = {
        {insurance ? "勞保局" : "上級衛生主管機關", 1, insurance ? "勞保局" : "", true},
        {insurance ? "健保局" : "上級公會", 2, insurance ? "健保局" : "", true},
        {"其　它", 3, "", true},
        {"衛生局", 1, "衛生局", !insurance},
        {"健保局", 1, "健保局", !insurance},
        {sixth, 2, sixth, !insurance},
        {"全聯會", 2, "全聯會", !insurance},
    };
    return g;
}

int optionForDigit(int dept) {
    // The results are 1-based places in the list built above, so moving an entry there means
    // changing these numbers too.
    if (dept == 1) return 4;
    if (dept == 2) return 7;
    return 3;
}

}  // namespace go::correspondence
