#pragma once
// The rows a new data directory starts with: the association kinds (umbrella bodies), the
// catalogue with association 03 of kind 01 as its first row, the fifteen standard business
// categories and a few phrases. Text is Big5.

#include <vector>

#include "data/table_rows.h"

namespace go::setup {

// The setup is written in the data directory's own terms.
using namespace data;

// The association code and kind that a new installation keeps its members under.
inline constexpr const char* kFirstAssociationCode = "03";
inline constexpr const char* kFirstAssociationKind = "01";

TableRows kindRows();       // citem
TableRows catalogueRows();  // citem1
TableRows categoryRows();   // bsep
TableRows phraseRows();     // sentence

}  // namespace go::setup
