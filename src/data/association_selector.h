#pragma once
// The hidden association selector `combo1` of the working screens: the cursor `tst1`, built by
// joining the kinds `citem` with the catalogue `citem1` on `item_no`, one row per association
// whose kind exists. Rows come in citem1's stored order, so the first stored catalogue row (the
// row the hot-key screen edits) is the working screens' current association.

#include <optional>
#include <string>
#include <vector>

namespace go::data {

struct KindRow {  // a row of citem
    std::string itemNo;
    std::string itemName;
};

struct CatalogueRow {  // a row of citem1, in stored order
    std::string itemNo;
    std::string itemName;
    std::string dbfname;
    long money[4] = {0, 0, 0, 0};  // money1-money4
    std::string detail[6];         // detail2-detail7
};

struct Tst1Row {
    std::string display;   // trimmed kind name + "-->" + association name
    std::string kindName;  // citem.item_name
    std::string orvel;     // citem1.item_name (the association name)
    std::string no;        // the kind code
    std::string db;        // the association code
    long money[4] = {0, 0, 0, 0};
    std::string detail[6];
};

// Builds tst1; with `onlyKind` set (the member screens: "01") only associations of that kind.
std::vector<Tst1Row> buildTst1(const std::vector<KindRow>& kinds,
                               const std::vector<CatalogueRow>& catalogue,
                               const std::optional<std::string>& onlyKind = std::nullopt);

// The current association of a screen: the first row of tst1, if any.
std::optional<Tst1Row> currentAssociation(const std::vector<Tst1Row>& tst1);

// The kind of an association decides parts of several screens.
inline bool personsAreMembers(const std::string& kind) {
    return kind == "01";
}
inline bool isInsuranceKind(const std::string& kind) {
    return kind == "04";
}
inline bool hidesSenderCategories(const std::string& kind) {
    return kind == "03";
}
// An association of Chinese-medicine physicians: its name begins with "中醫師公會" (Big5 bytes).
bool isChineseMedicineAssociation(const std::string& associationNameBig5);

}  // namespace go::data
