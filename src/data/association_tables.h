#pragma once
// Creating an association's family of tables: six empty copies of templates, the member table's
// template chosen by the association kind (c<kind>_base), the others fixed (fee_base,
// income_base, outlay_base, docu_in_base, docu_out_base).

#include <string>

#include "platform/base/status.h"
#include "platform/xbase/engine.h"

namespace go::data {

// The code a new association gets in the data directory `dir`: the one after the highest code
// among the written, undeleted rows of citem1, of every kind (data/association_code.h).
Result<std::string> nextAssociationCodeIn(xbase::Engine& engine, const std::string& dir);

// The first file of the six tables of `code` that is already in `dir`, or empty when none is.
std::string associationFileInTheWay(xbase::Engine& engine, const std::string& dir,
                                    const std::string& code, const std::string& kind);

// Makes c<code>, f<code>, i<code>, o<code>, di<code> and do<code> in `dir`.
// Before anything is written: Invalid for a code or kind that is not two digits; NotFound naming
// the first missing template; Exists naming the first file of the six tables that is already
// there (nothing is overwritten, nothing is made). When a copy fails part way, the tables made
// by this call are removed again, so the family is made whole or not at all.
Status createAssociationTables(xbase::Engine& engine, const std::string& dir,
                               const std::string& code, const std::string& kind);

}  // namespace go::data
