#pragma once
// The rows a new data directory starts with: the association kinds (umbrella bodies), the
// catalogue with association 03 as its first row, the fifteen standard business categories and a
// few phrases. Text is Big5.

#include <string>
#include <vector>

#include "data/table_rows.h"

namespace go::setup {

// The setup is written in the data directory's own terms.
using namespace data;

// The association code that a new installation keeps its members under, whatever its kind, so
// that its tables are c03, f03, i03, ...; and the kind it has unless another is chosen.
inline constexpr const char* kFirstAssociationCode = "03";
inline constexpr const char* kFirstAssociationKind = "01";

// An association kind: its code and the name of its umbrella body (UTF-8).
struct AssociationKind {
    std::string code;
    std::string name;
    std::string members;  // what its associations are called after their city ("藥師公會")
};
const std::vector<AssociationKind>& associationKinds();
// The kind of that code, or nullptr.
const AssociationKind* findAssociationKind(const std::string& code);
// The name a first association of that kind gets when none is given (UTF-8): the kind's
// association of Taipei.
std::string defaultAssociationName(const std::string& kind);

TableRows kindRows();  // citem
// citem1: association 03 of the kind, with its name in Big5.
TableRows catalogueRows(const std::string& kind, const std::string& nameBig5);
TableRows categoryRows();  // bsep
TableRows phraseRows();    // sentence

}  // namespace go::setup
